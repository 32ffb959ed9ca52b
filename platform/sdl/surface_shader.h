#pragma once
// The one 3D shader family: lit or unlit colour x texture x vertex colour, and the splat blend that
// terrain and dug voxel meshes share.
//
// Light: colours (material, vertex, texture) are sRGB; they are turned linear, lit by one warm key
// light (shadowed through the shadow map) and a sky-to-ground hemisphere ambient, and written back as
// sRGB. With the key light off and both ambients white a surface shows its colour exactly.
// Metals: a material with "_Metallic", "_Glossiness" or "_SpecColor" gets a Blinn-Phong highlight
// and a faint reflection of the sky; materials without them keep the plain diffuse look.
//
// Splat weights come from the vertex: colour = layers 0-3, texture channel 1 = layers 4-7 (what the
// voxel mesher writes; the terrain pass writes the same from the splat map). Layer textures are laid
// in world space (top-down on flat ground, from the sides on steep walls), so a dug surface and the
// terrain around it line up texel for texel. A splat mesh that belongs to a terrain also reads the
// terrain's height and splat maps: near the original ground level it shows the terrain's own layers,
// so a dig's rim and the uncut ground around it are one surface; deeper down the dug earth darkens
// into deeper layers (see SetTerrain).
#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "platform/sdl/shader.h"

namespace af {
class Material;
}

namespace af::sdl {

inline constexpr int kSplatLayers = 8;

// Texture units: 0 main texture, 1..8 splat layers, then these.
inline constexpr int kShadowUnit = 9;
inline constexpr int kTerrainHeightUnit = 10;
inline constexpr int kTerrainControl0Unit = 11;
inline constexpr int kTerrainControl1Unit = 12;

enum class SurfaceMode { Lit = 0, Unlit = 1, Splat = 2 };

// Colours are sRGB values as a designer picks them; the shader works on their linear values.
struct Lighting {
    // Where the key light travels (world), normalised on use: from the upper left, about 50 degrees
    // above the horizon, a little from in front of a camera looking along +z.
    Vector3 direction{0.49f, -0.77f, 0.41f};
    Color color{0.94f, 0.85f, 0.70f, 1.0f};          // warm, slightly yellow
    Color ambient{0.64f, 0.70f, 0.80f, 1.0f};        // from the sky (surfaces facing up)
    Color groundAmbient{0.52f, 0.48f, 0.44f, 1.0f};  // bounced from the ground (facing down)
    bool shadows = true;
};

// What SetFrame needs of the shadow map (from ShadowPass); texture 0: no shadows this frame.
struct ShadowFrame {
    GLuint texture = 0;
    Matrix4x4 worldToShadow;  // world -> [0, 1]^3 shadow-map coordinates
    float texelWorld = 0;     // a shadow texel's size in world units (receiver offset)
    float filterStep = 0;     // distance between the soft filter's taps, in map coordinates
};

// A terrain's surface as the splat shader reads it for the meshes dug into it.
struct TerrainSurface {
    GLuint height = 0;    // R16F, heights / size.y, one texel per heightmap sample
    GLuint control0 = 0;  // RGBA8 layers 0-3, one texel per splat-map sample
    GLuint control1 = 0;  // RGBA8 layers 4-7
    Vector3 origin;       // the terrain's world position
    Vector3 size;         // its world size
    int heightResolution = 0;
    int controlResolution = 0;
};

class SurfaceShader {
public:
    bool Init(bool gles);
    void Release();
    // Uses the program of the last SetMode (each mode is its own program; SetMode switches).
    void Use() const;

    void SetFrame(const Matrix4x4& viewProjection, Vector3 cameraPosition, const Lighting& light,
                  const ShadowFrame& shadow) const;
    // Per draw: SetMode first (it picks the program), then the rest.
    void SetMode(SurfaceMode mode, Color color, bool vertexColors) const;
    void SetModel(const Matrix4x4& model) const;
    // The highlight and sky reflection of `m` (off for a material without the metal properties).
    void SetSpecular(const Material* m) const;
    void SetReceiveShadows(bool on) const;
    // Texture 0 on unit 0 (0: none).
    void SetMainTexture(GLuint texture) const;
    // Layer i colour, tiling and texture (0: none) on unit 1 + i. A layer texture repeats every
    // 4 / tiling world units.
    void SetLayer(int i, Color color, Vector2 tiling, GLuint texture) const;
    // Call before SetLayer: the layer count picks the splat program.
    void SetLayerCount(int n) const;
    // The terrain a splat mesh is dug into (null: none). `strata` turns on the deeper earth colours of
    // the default layers below the original ground.
    void SetTerrain(const TerrainSurface* terrain, bool strata) const;

private:
    // Indexed by SurfaceMode, and the splat program for more than four layers.
    static constexpr int kSplat8 = 3;
    static constexpr int kVariants = 4;
    struct Locations {
        GLint viewProj = -1, model = -1, normalMat = -1, color = -1, vertexColors = -1, hasMain = -1;
        GLint cameraPos = -1, lightDir = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1;
        GLint shadowOn = -1, worldToShadow = -1, shadowStep = -1, shadowOffset = -1, receive = -1;
        GLint specOn = -1, metallic = -1, gloss = -1, specColor = -1;
        GLint layerCount = -1, layerHasTex = -1, terrainOn = -1, strata = -1;
        GLint terrainOrigin = -1, terrainSize = -1, terrainRes = -1;
        GLint layerColor[kSplatLayers] = {}, layerTiling[kSplatLayers] = {};
    };
    const Locations& L() const { return loc_[current_]; }

    ShaderProgram programs_[kVariants];
    Locations loc_[kVariants];
    mutable int current_ = 0;
    mutable int layerTexMask_[kVariants] = {};
    mutable Color modeColor_;
    mutable bool shadowsOn_ = false;
};

}  // namespace af::sdl
