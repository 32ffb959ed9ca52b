#pragma once
// Particles drawn as camera-facing quads after the opaque and transparent surfaces: depth-tested
// against them but not writing depth, alpha blended, back to front across every system the camera
// sees. A particle's colour multiplies its system's material colour; the quad shows the material's
// main texture, or a soft round dot when there is no material or it names no texture. Vertex and sort buffers
// keep their capacity, so a frame like the last one allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/shader.h"
#include "platform/sdl/streamed_vertices.h"
#include "platform/sdl/texture_cache.h"

namespace af {
class World;
class Camera;
}  // namespace af

namespace af::sdl {

class ParticlePass {
public:
    ~ParticlePass() { Release(); }
    bool Init(bool gles);
    void Release();
    // Draws into the bound target with the camera's viewport already set.
    void Draw(World& world, const Camera& camera, TextureCache& textures);
    // Particles drawn for the last camera.
    int drawnParticles() const { return drawn_; }

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        uint8_t r, g, b, a;
    };
    struct Item {
        float depth;  // along the camera's forward axis
        Vector3 center;
        float size;
        Color color;
        GLuint texture;
        int order;  // position in the walk, for equal depths
    };
    void Flush(GLuint texture);

    ShaderProgram program_;
    GLint viewProjLoc_ = -1;
    StreamedVertices stream_;
    GLuint dot_ = 0;
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    int drawn_ = 0;
};

}  // namespace af::sdl
