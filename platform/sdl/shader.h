#pragma once
// Shader programs from sources in the GLES 3.00 / GL 3.3 common subset. The #version line and the
// default precision are prepended here, so the sources start at their first declaration.
#include <string_view>

#include "platform/sdl/gl.h"

namespace af::sdl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // false (and the compiler's log under `name`) on a compile or link error.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               bool gles);
    void Release();
    bool valid() const { return program_ != 0; }
    GLuint id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace af::sdl
