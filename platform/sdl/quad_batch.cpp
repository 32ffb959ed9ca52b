/*
 * Collects tinted 2D triangles and submits them in call order, one GL draw for each run that
 * shares a texture. Begin resets the frame, Quad and Triangle append to vertices_ through
 * UseTexture, and Flush or End sends what is waiting. Init must have succeeded first, since it
 * makes the shader, the stream and the white texture that stands in for texture 0.
 */
#include "platform/sdl/quad_batch.h"

#include <algorithm>
#include <cstddef>

namespace af::sdl {
namespace {

// Maps pixels to clip space: in a view 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uView;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uView * 2.0 - 1.0, 0.0, 1.0);
}
)";

}  // namespace

QuadVertex QuadBatch::Vertex(float x, float y, float u, float v, Color c) {
    return {x, y, u, v, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

bool QuadBatch::Init(bool gles) {
    if (!program_.Build("quad", kVertex, kTexturedTintFragment, gles)) return false;
    viewLoc_ = program_.Uniform("uView");
    program_.Use();
    glUniform1i(program_.Uniform("uTex"), 0);

    static_assert(offsetof(QuadVertex, x) == 0);
    stream_.Init(2, sizeof(QuadVertex), offsetof(QuadVertex, u), offsetof(QuadVertex, r));

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    vertices_.reserve(6 * 1024);
    return true;
}

void QuadBatch::Release() {
    program_.Release();
    stream_.Release();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

void QuadBatch::Begin(int viewWidth, int viewHeight) {
    // The shader divides by the view size, so a zero-sized window is treated as one pixel.
    viewWidth_ = std::max(viewWidth, 1);
    viewHeight_ = std::max(viewHeight, 1);
    vertices_.clear();
    // No real texture has the name 0, so the first UseTexture of the frame always sets one; its
    // Flush finds nothing to draw.
    texture_ = 0;
    drawCalls_ = 0;
}

void QuadBatch::UseTexture(GLuint texture) {
    if (texture == 0) texture = white_;
    if (texture != texture_) {
        // Flush binds texture_, so it must run before the new name is stored, or the waiting
        // triangles would get the wrong picture.
        Flush();
        texture_ = texture;
    }
}

void QuadBatch::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     Color color, GLuint texture) {
    UseTexture(texture);
    const QuadVertex a = Vertex(x0, y0, u0, v0, color);
    const QuadVertex b = Vertex(x1, y0, u1, v0, color);
    const QuadVertex c = Vertex(x1, y1, u1, v1, color);
    const QuadVertex d = Vertex(x0, y1, u0, v1, color);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void QuadBatch::Triangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, GLuint texture) {
    UseTexture(texture);
    vertices_.insert(vertices_.end(), {a, b, c});
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    // Program, view size, blending and texture are set on every flush, so other GL drawing may
    // happen between two batches.
    program_.Use();
    glUniform2f(viewLoc_, static_cast<float>(viewWidth_), static_cast<float>(viewHeight_));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_ : white_);
    stream_.Draw(vertices_.data(), vertices_.size());
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace af::sdl
