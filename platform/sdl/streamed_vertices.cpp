/*
 * Keeps one vertex array and one growing buffer for triangles that are rebuilt on the CPU. Init
 * records the layout, Draw uploads and draws, and Release returns the object to its empty state,
 * where Draw does nothing.
 */
#include "platform/sdl/streamed_vertices.h"

#include <algorithm>

namespace af::sdl {

const char* const kTexturedTintFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 outColor;
void main() {
    outColor = texture(uTex, vUv) * vColor;
}
)";

// Clamping comes first so the cast cannot overflow; adding 0.5 rounds, so 0.5 gives 128.
uint8_t ColorByte(float f) {
    return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void StreamedVertices::Init(int positionComponents, size_t stride, size_t uvOffset, size_t colorOffset) {
    stride_ = stride;
    const auto s = static_cast<GLsizei>(stride);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the pointer calls, since each one records the buffer bound at that
    // moment.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionComponents, GL_FLOAT, GL_FALSE, s, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(uvOffset));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, reinterpret_cast<void*>(colorOffset));
    glBindVertexArray(0);
}

void StreamedVertices::Release() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vbo_ = vao_ = 0;
    capacity_ = 0;
}

void StreamedVertices::Draw(const void* vertices, size_t count) {
    if (!vao_ || count == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = count * stride_;
    if (bytes > capacity_) {
        // At least doubles, so slow growth does not reallocate every frame: 2880 bytes against a
        // capacity of 2400 allocates 4800.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace af::sdl
