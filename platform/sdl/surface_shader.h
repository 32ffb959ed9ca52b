#pragma once
// The one 3D shader family: lit or unlit colour x texture x vertex colour, and the splat blend that
// terrain and dug voxel meshes share. Splat weights come from the vertex: colour = layers 0-3,
// texture channel 1 = layers 4-7 (what the voxel mesher writes; the terrain pass writes the same
// from the splat map), and every layer is sampled at texture channel 0 (the terrain-normalised
// coordinate) times the layer's tiling. So a dug surface and the terrain around it look alike.
#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "platform/sdl/shader.h"

namespace af::sdl {

inline constexpr int kSplatLayers = 8;

enum class SurfaceMode { Lit = 0, Unlit = 1, Splat = 2 };

struct Lighting {
    Vector3 direction{-0.3f, -0.8f, 0.5f};  // where the light travels (world), normalised on use
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    Color ambient{0.42f, 0.44f, 0.48f, 1.0f};
};

class SurfaceShader {
public:
    bool Init(bool gles);
    void Release() { program_.Release(); }
    void Use() const { program_.Use(); }

    void SetFrame(const Matrix4x4& viewProjection, const Lighting& light) const;
    void SetModel(const Matrix4x4& model) const;
    void SetMode(SurfaceMode mode, Color color, bool vertexColors) const;
    // Texture 0 on unit 0 (0: none).
    void SetMainTexture(GLuint texture) const;
    // Layer i colour, tiling and texture (0: none) on unit 1 + i.
    void SetLayer(int i, Color color, Vector2 tiling, GLuint texture) const;
    void SetLayerCount(int n) const;

private:
    ShaderProgram program_;
    GLint viewProj_ = -1, model_ = -1, normalMat_ = -1, mode_ = -1, color_ = -1, vertexColors_ = -1;
    GLint hasMain_ = -1, lightDir_ = -1, lightColor_ = -1, ambient_ = -1, layerCount_ = -1;
    GLint layerColor_[kSplatLayers] = {}, layerTiling_[kSplatLayers] = {}, layerHasTex_ = -1;
    mutable int layerTexMask_ = 0;
};

}  // namespace af::sdl
