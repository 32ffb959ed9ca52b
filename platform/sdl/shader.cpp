/*
 * Compiles a vertex and a fragment source, links them and keeps the program only if each step
 * worked. Build releases the old program first, so a failed rebuild leaves valid() false. A GL
 * context must be current, also when an object holding a program is destroyed.
 */
#include "platform/sdl/shader.h"

#include <string>

#include "platform/log/log.h"

namespace af::sdl {
namespace {

// Returns 0 on failure, which GL never uses as a shader name. The body is copied into a
// std::string because a string_view need not end in the null that glShaderSource expects here.
GLuint Compile(std::string_view name, GLenum type, std::string_view body, bool gles) {
    std::string src =
        gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    src.append(body);
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log::Get("render")->error("shader '{}' ({}) does not compile: {}", name,
                                  type == GL_VERTEX_SHADER ? "vertex" : "fragment", buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    Release();
}

void ShaderProgram::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

bool ShaderProgram::Build(std::string_view name, std::string_view vs, std::string_view fs, bool gles) {
    Release();
    GLuint v = Compile(name, GL_VERTEX_SHADER, vs, gles);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    GLuint f = Compile(name, GL_FRAGMENT_SHADER, fs, gles);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them and frees them together with the
    // program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        log::Get("render")->error("shader '{}' does not link: {}", name, buf);
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

}  // namespace af::sdl
