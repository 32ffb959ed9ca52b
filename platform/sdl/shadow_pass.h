#pragma once
// The key light's shadow map: one depth texture seen from the light, fitted around the part of the
// camera's view that is closer than `distance`, drawn from the mesh renderers that cast shadows.
//
//   ShadowPass shadows;  shadows.Init(gles, 1024);
//   const ShadowFrame& f = shadows.Render(casters, camera, light, meshes, frame);  // per camera
//   surfaceShader.SetFrame(viewProj, eye, light, f);
//
// The fitted box holds the view slice (up to the shadow distance or the far end of the scene),
// snapped to a grid of whole texels, so still objects' shadows keep their texels. When neither the box nor
// any caster changed since the last render (same renderers, matrices and mesh revisions) the map is kept as
// it is: a still scene costs no shadow drawing. Afterwards the framebuffer and viewport that were bound
// before are bound again.
#include <cstdint>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "platform/sdl/gpu_mesh_cache.h"
#include "platform/sdl/shader.h"
#include "platform/sdl/surface_shader.h"

namespace af {
class Camera;
class MeshRenderer;
}  // namespace af

namespace af::sdl {

class ShadowPass {
public:
    ~ShadowPass() { Release(); }
    // false when the driver has no depth texture to render into (then shadows stay off).
    bool Init(bool gles, int size);
    void Release();
    bool valid() const { return fbo_ != 0; }

    // How far from the camera shadows are drawn (world units; clipped to the camera's far plane).
    void SetDistance(float d) { distance_ = d > 1 ? d : 1; }

    // `casters` are the renderers drawn this frame (the pass skips those that cast no shadow or are
    // transparent); `scene` is a box around everything drawn (casters and terrains). Returns the map
    // for SurfaceShader::SetFrame; texture 0 when shadows are off.
    const ShadowFrame& Render(const std::vector<const MeshRenderer*>& casters, const Bounds& scene,
                              const Camera& camera, const Lighting& light, GpuMeshCache& meshes,
                              int64_t frame);

    int size() const { return size_; }
    // Casters drawn by the last Render, and whether it kept the map from before instead.
    int drawnCasters() const { return drawn_; }
    bool reused() const { return reused_; }

private:
    struct Caster {
        const MeshRenderer* renderer;
        const GpuMesh* gpu;
        Matrix4x4 model;
    };
    Matrix4x4 FitLight(const Camera& camera, Vector3 lightDir, const Bounds& scene);

    ShaderProgram program_;
    GLint viewProj_ = -1, model_ = -1;
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
    float distance_ = 45;
    std::vector<Caster> casters_;
    ShadowFrame out_;
    uint64_t signature_ = 0;
    int drawn_ = 0;
    bool reused_ = false;
};

}  // namespace af::sdl
