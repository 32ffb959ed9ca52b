#pragma once
// Batched 2D drawing for the widget layer: textured, tinted triangles in screen pixels (origin
// bottom-left). Flat colours use a 1x1 white texture; text uses the glyph atlas, whose texels are
// white with coverage in alpha, so one shader serves both. Vertices go into a buffer that keeps its
// capacity, so a frame like the last one allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/shader.h"
#include "platform/sdl/streamed_vertices.h"

namespace af::sdl {

struct QuadVertex {
    float x, y;  // screen pixels
    float u, v;
    uint8_t r, g, b, a;
};

class QuadBatch {
public:
    bool Init(bool gles);
    void Release();

    // Starts a frame for a view of the given size; blending on, depth off.
    void Begin(int viewWidth, int viewHeight);
    // An axis-aligned quad; uv rectangle (u0, v0) at the bottom-left corner.
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color color,
              GLuint texture = 0);
    // One triangle (fan pieces of a radial fill).
    void Triangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, GLuint texture = 0);
    void Flush();
    void End() { Flush(); }

    GLuint whiteTexture() const { return white_; }
    int drawCalls() const { return drawCalls_; }

    static QuadVertex Vertex(float x, float y, float u, float v, Color c);

private:
    void UseTexture(GLuint texture);

    ShaderProgram program_;
    GLint viewLoc_ = -1;
    StreamedVertices stream_;
    GLuint white_ = 0;
    std::vector<QuadVertex> vertices_;
    GLuint texture_ = 0;
    int viewWidth_ = 1, viewHeight_ = 1;
    int drawCalls_ = 0;
};

}  // namespace af::sdl
