#pragma once
// The 3D view: for every enabled camera (lowest depth first) render the key light's shadow map for
// what the camera sees, clear as the camera asks, then draw the opaque mesh renderers, the terrains,
// the transparent mesh renderers and the particles with the key light and the hemisphere ambient. A
// renderer draws when it is active and enabled, has content, sits on a layer the camera sees and is
// the shown level of its level-of-detail group (if any); it casts a shadow under the same conditions
// unless its shadow mode is off or it is transparent or unlit.
#include <cstdint>
#include <vector>

#include "platform/sdl/gpu_mesh_cache.h"
#include "platform/sdl/particle_pass.h"
#include "platform/sdl/shadow_pass.h"
#include "platform/sdl/surface_shader.h"
#include "platform/sdl/terrain_pass.h"
#include "platform/sdl/texture_cache.h"

namespace af {
class World;
class Camera;
class MeshRenderer;
class Renderer;
}  // namespace af

namespace af::sdl {

class ScenePass {
public:
    // `shadowMapSize` 0: no shadows.
    bool Init(bool gles, int shadowMapSize = 1024);
    void Release();
    // Draws into the bound target of size width x height (the game's screen).
    void Draw(World& world, int width, int height, const Lighting& light, TextureCache& textures,
              int64_t frame);

    int drawnRenderers() const { return drawn_; }
    // Particles drawn over every camera of the last frame.
    int drawnParticles() const { return drawnParticles_; }
    GpuMeshCache& meshes() { return meshes_; }
    const ShadowPass& shadows() const { return shadows_; }

private:
    void DrawCamera(World& world, const Camera& camera, int width, int height, const Lighting& light,
                    TextureCache& textures, int64_t frame);
    void DrawRenderer(const MeshRenderer& r, const Camera& cam, TextureCache& textures, int64_t frame);

    SurfaceShader shader_;
    ShadowPass shadows_;
    GpuMeshCache meshes_;
    TerrainPass terrain_;
    ParticlePass particles_;
    struct SortedDraw {
        const MeshRenderer* renderer;
        float depth;
        int order;  // position in the walk, for equal depths
    };
    std::vector<SortedDraw> transparent_;
    std::vector<SortedDraw> opaque_;  // near to far, so hidden fragments fail the depth test unshaded
    std::vector<const MeshRenderer*> visible_;  // what the camera sees (storage reused)
    std::vector<const Camera*> cameras_;        // this frame's, by depth (storage reused)
    int drawn_ = 0;
    int drawnParticles_ = 0;
};

}  // namespace af::sdl
