#include "platform/sdl/particle_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"

namespace af::sdl {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 outColor;
void main() {
    outColor = texture(uTex, vUv) * vColor;
}
)";

// White texels whose alpha is 1 over the inner half of the radius and falls to 0 at the rim.
constexpr int kDotSize = 32;

uint8_t ToByte(float f) {
    return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

bool ParticlePass::Init(bool gles) {
    if (!program_.Build("particles", kVertex, kFragment, gles)) return false;
    viewProjLoc_ = program_.Uniform("uViewProj");
    program_.Use();
    glUniform1i(program_.Uniform("uTex"), 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    for (GLuint a = 3; a <= 4; ++a)
        glDisableVertexAttribArray(a);
    glBindVertexArray(0);

    std::vector<uint8_t> dot(kDotSize * kDotSize * 4);
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (x + 0.5f) / kDotSize * 2 - 1, dy = (y + 0.5f) / kDotSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            uint8_t* t = &dot[(y * kDotSize + x) * 4];
            t[0] = t[1] = t[2] = 255;
            t[3] = ToByte((1.0f - r) * 2.0f);
        }
    glGenTextures(1, &dot_);
    glBindTexture(GL_TEXTURE_2D, dot_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kDotSize, kDotSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, dot.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void ParticlePass::Release() {
    program_.Release();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (dot_) glDeleteTextures(1, &dot_);
    vbo_ = vao_ = dot_ = 0;
    vboCapacity_ = 0;
}

void ParticlePass::Draw(World& world, const Camera& camera, TextureCache& textures) {
    drawn_ = 0;
    if (!vao_) return;
    items_.clear();
    const Matrix4x4 view = camera.worldToCameraMatrix();
    for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        if (!camera.cullingMask.Contains(ps->gameObject().layer())) continue;
        const Material* m = ps->material.get();
        const Color tint = m ? m->color() : Color::white();
        GLuint tex = m ? textures.Get(m->mainTexture()).id : 0;
        if (tex == 0) tex = dot_;
        for (const Particle& p : ps->particles()) {
            const Vector3 c = ps->WorldPosition(p);
            const float depth = view.MultiplyPoint3x4(c).z;
            if (depth <= 0.0f || p.size <= 0.0f) continue;
            items_.push_back({depth, c, p.size, p.color * tint, tex});
        }
    }
    if (items_.empty()) return;
    // Far to near, so nearer particles blend over farther ones whichever system they belong to.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    const Matrix4x4 viewProj = camera.projectionMatrix() * view;
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, viewProj.data());

    const Vector3 right = camera.transform().right(), up = camera.transform().up();
    vertices_.clear();
    GLuint texture = items_.front().texture;
    for (const Item& it : items_) {
        if (it.texture != texture) {
            Flush(texture);
            texture = it.texture;
        }
        const Vector3 r = right * (it.size * 0.5f), u = up * (it.size * 0.5f);
        const uint8_t cr = ToByte(it.color.r), cg = ToByte(it.color.g), cb = ToByte(it.color.b),
                      ca = ToByte(it.color.a);
        auto vertex = [&](Vector3 p, float tu, float tv) {
            return Vertex{p.x, p.y, p.z, tu, tv, cr, cg, cb, ca};
        };
        const Vertex a = vertex(it.center - r - u, 0, 0), b = vertex(it.center + r - u, 1, 0);
        const Vertex c = vertex(it.center + r + u, 1, 1), d = vertex(it.center - r + u, 0, 1);
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
        ++drawn_;
    }
    Flush(texture);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ParticlePass::Flush(GLuint texture) {
    if (vertices_.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > vboCapacity_) {
        vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

}  // namespace af::sdl
