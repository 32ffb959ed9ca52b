/*
 * Turns a world's particles into one depth-sorted run of camera-facing triangles. Init builds the
 * shader, the vertex stream and a fallback dot texture, and comes before Draw, which returns early
 * while the stream is not valid. Draw gathers items_ from the particle systems, sorts them, and
 * expands each into six entries of vertices_. Flush submits those whenever the texture changes and
 * once more at the end. Init, Draw and Release all call GL, so its context must be current.
 */
#include "platform/sdl/particle_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"

namespace af::sdl {
namespace {

// Corners arrive already placed in world space, so one view-projection matrix serves every system
// and no model matrix is needed.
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

// White texels whose alpha is 1 over the inner half of the radius and falls to 0 at the rim.
constexpr int kDotSize = 32;

}  // namespace

bool ParticlePass::Init(bool gles) {
    if (!program_.Build("particles", kVertex, kTexturedTintFragment, gles)) return false;
    viewProjLoc_ = program_.Uniform("uViewProj");
    // glUniform1i writes to the program in use, so Use() comes first. Unit 0 matches the
    // GL_TEXTURE0 that Flush binds to.
    program_.Use();
    glUniform1i(program_.Uniform("uTex"), 0);

    // Init passes offsets for uv and colour but none for the position, so x must stay the first
    // member of Vertex.
    static_assert(offsetof(Vertex, x) == 0);
    stream_.Init(3, sizeof(Vertex), offsetof(Vertex, u), offsetof(Vertex, r));

    std::vector<uint8_t> dot(kDotSize * kDotSize * 4);
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            // Texel centres mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so the
            // dot is symmetric.
            const float dx = (x + 0.5f) / kDotSize * 2 - 1, dy = (y + 0.5f) / kDotSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            uint8_t* t = &dot[(y * kDotSize + x) * 4];
            t[0] = t[1] = t[2] = 255;
            // At r = 0.75 this is 0.5. Inside r = 0.5 it exceeds 1 and in the corners it is
            // negative, so the shape relies on ColorByte limiting its input.
            t[3] = ColorByte((1.0f - r) * 2.0f);
        }
    glGenTextures(1, &dot_);
    glBindTexture(GL_TEXTURE_2D, dot_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kDotSize, kDotSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, dot.data());
    // There is one mip level, and GL's default minifying filter expects a full chain; without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void ParticlePass::Release() {
    program_.Release();
    stream_.Release();
    if (dot_) glDeleteTextures(1, &dot_);
    dot_ = 0;
}

void ParticlePass::Draw(World& world, const Camera& camera, TextureCache& textures) {
    // Reset before the early returns, so a camera that draws nothing reports 0 and not the
    // previous camera's count.
    drawn_ = 0;
    if (!stream_.valid()) return;
    items_.clear();
    const Matrix4x4 view = camera.worldToCameraMatrix();
    for (const ParticleSystem* ps : ParticleSystem::Registry().items()) {
        if (!EnabledRegistry<ParticleSystem>::IsListedIn(*ps, world)) continue;
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        if (!camera.cullingMask.Contains(ps->sceneObject().layer())) continue;
        const Material* m = ps->material.get();
        const Color tint = m ? m->color() : Color::white();
        GLuint tex = m ? textures.Get(m->mainTexture()).id : 0;
        if (tex == 0) tex = dot_;
        for (const Particle& p : ps->particles()) {
            const Vector3 c = ps->WorldPosition(p);
            const float depth = view.MultiplyPoint3x4(c).z;
            // Depth is positive in front of the camera; centres at or behind it are dropped, as
            // are particles without a size.
            if (depth <= 0.0f || p.size <= 0.0f) continue;
            items_.push_back({depth, c, p.size, p.color * tint, tex, static_cast<int>(items_.size())});
        }
    }
    if (items_.empty()) return;
    // Far to near, so nearer particles blend over farther ones whichever system they belong to; equal
    // depths keep the walk's order (std::stable_sort would take a heap buffer every frame).
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Depths 5, 3, 5 walked in that order come out as items 0, 2, 1.
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so coverage adds up: 0.5 over an opaque 1 stays 0.5 + 0.5 = 1,
    // where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    const Matrix4x4 viewProj = camera.projectionMatrix() * view;
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, viewProj.data());

    const Vector3 right = camera.transform().right(), up = camera.transform().up();
    vertices_.clear();
    GLuint texture = items_.front().texture;
    for (const Item& it : items_) {
        // Waiting vertices belong to the old texture, so they go out before the switch. Sorted
        // textures A, A, B, A take three draws; grouping them by texture would break the depth
        // order.
        if (it.texture != texture) {
            Flush(texture);
            texture = it.texture;
        }
        const Vector3 r = right * (it.size * 0.5f), u = up * (it.size * 0.5f);
        const uint8_t cr = ColorByte(it.color.r), cg = ColorByte(it.color.g), cb = ColorByte(it.color.b),
                      ca = ColorByte(it.color.a);
        auto vertex = [&](Vector3 p, float tu, float tv) {
            return Vertex{p.x, p.y, p.z, tu, tv, cr, cg, cb, ca};
        };
        const Vertex a = vertex(it.center - r - u, 0, 0), b = vertex(it.center + r - u, 1, 0);
        const Vertex c = vertex(it.center + r + u, 1, 1), d = vertex(it.center - r + u, 0, 1);
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
        ++drawn_;
    }
    Flush(texture);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ParticlePass::Flush(GLuint texture) {
    if (vertices_.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    stream_.Draw(vertices_.data(), vertices_.size());
    vertices_.clear();
}

}  // namespace af::sdl
