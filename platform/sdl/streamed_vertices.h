#pragma once
// Textured, tinted triangles sent from the CPU each draw, shared by the widget batch and the particle
// pass: a vertex array of (position, uv, rgba bytes) over one buffer that keeps its capacity, so a
// frame like the last one allocates nothing on the GPU.
#include <cstddef>
#include <cstdint>

#include "platform/sdl/gl.h"

namespace af::sdl {

// Fragment stage of both users: the texture times the vertex colour.
extern const char* const kTexturedTintFragment;

// A colour channel 0..1 as a byte, clamped and rounded.
uint8_t ColorByte(float f);

class StreamedVertices {
public:
    // Attribute 0: `positionComponents` floats at offset 0; 1: two uv floats at `uvOffset`; 2: four
    // normalised colour bytes at `colorOffset`. Vertices are `stride` bytes apart.
    void Init(int positionComponents, size_t stride, size_t uvOffset, size_t colorOffset);
    void Release();
    bool valid() const { return vao_ != 0; }
    // Uploads `count` vertices and draws them as triangles with the current program and texture.
    void Draw(const void* vertices, size_t count);

private:
    GLuint vao_ = 0, vbo_ = 0;
    size_t stride_ = 0;
    size_t capacity_ = 0;
};

}  // namespace af::sdl
