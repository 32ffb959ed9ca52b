#include "platform/sdl/shadow_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace af::sdl {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
}
)";

constexpr const char* kFragment = R"(
void main() {
}
)";

// FNV-1a over raw bytes: what the map was drawn from, to tell when it must be drawn again.
void Mix(uint64_t& h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

}  // namespace

bool ShadowPass::Init(bool gles, int size) {
    Release();
    if (!program_.Build("shadow", kVertex, kFragment, gles)) return false;
    viewProj_ = program_.Uniform("uViewProj");
    model_ = program_.Uniform("uModel");
    size_ = std::clamp(size, 256, 4096);
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Compared in the sampler with linear filtering: each lookup is already a 2 x 2 soft test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::Get("render")->warn("shadow map {}x{} not available (0x{:x}); drawing without shadows", size_,
                                 size_, status);
        Release();
        return false;
    }
    signature_ = 0;
    return true;
}

void ShadowPass::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
    program_.Release();
    out_ = ShadowFrame{};
    signature_ = 0;
}

Matrix4x4 ShadowPass::FitLight(const Camera& cam, Vector3 lightDir, const Bounds& scene) {
    // The view slice the shadows cover: from the near plane to the shadow distance, or to the far end
    // of what there is to see when that is closer (a small scene gets sharper shadows).
    const Matrix4x4 view = cam.worldToCameraMatrix();
    float sceneFar = 0;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(i & 1 ? scene.max().x : scene.min().x, i & 2 ? scene.max().y : scene.min().y,
                             i & 4 ? scene.max().z : scene.min().z);
        sceneFar = std::max(sceneFar, view.MultiplyPoint3x4(corner).z);
    }
    const float nearD = cam.nearClipPlane();
    float farD = std::min({cam.farClipPlane(), distance_, sceneFar});
    farD = std::max(nearD + 0.5f, std::ceil(farD));  // whole units: a still scene keeps its box
    const Quaternion rot = Quaternion::LookRotation(
        lightDir, std::fabs(lightDir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    const Matrix4x4 toLight = Matrix4x4::Rotate(Quaternion::Inverse(rot));
    Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (float d : {nearD, farD})
        for (float vy : {0.0f, 1.0f})
            for (float vx : {0.0f, 1.0f}) {
                const Vector3 p = toLight.MultiplyPoint3x4(cam.ViewportToWorldPoint({vx, vy, d}));
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
    // Whole texels of a fixed grid: a still object always falls on the same texels.
    const float texel = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(size_);
    const float step = std::max(texel, 1e-4f) * 16.0f;
    lo.x = std::floor(lo.x / step) * step;
    lo.y = std::floor(lo.y / step) * step;
    hi.x = std::ceil(hi.x / step) * step;
    hi.y = std::ceil(hi.y / step) * step;
    // Casters between the light and the slice still throw their shadows into it.
    float nearZ = lo.z;
    for (const Caster& cs : casters_) {
        const Bounds b = cs.renderer->bounds();
        const Vector3 lc = toLight.MultiplyPoint3x4(b.center);
        const float reach = b.extents.magnitude();
        if (lc.x + reach < lo.x || lc.x - reach > hi.x || lc.y + reach < lo.y || lc.y - reach > hi.y)
            continue;
        nearZ = std::min(nearZ, lc.z - reach);
    }
    nearZ = std::max(nearZ, lo.z - 200.0f) - 1.0f;
    const float farZ = hi.z + 1.0f;
    out_.texelWorld = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(size_);
    // The filter's tap spacing: at least a texel, and about 5 cm in the world, for a soft edge
    // whatever the map's reach.
    out_.filterStep = std::max(1.0f / static_cast<float>(size_), 0.05f / std::max(hi.x - lo.x, hi.y - lo.y));
    return Matrix4x4::Orthographic(lo.x, hi.x, lo.y, hi.y, nearZ, farZ) * toLight;
}

const ShadowFrame& ShadowPass::Render(const std::vector<const MeshRenderer*>& renderers, const Bounds& scene,
                                      const Camera& cam, const Lighting& light, GpuMeshCache& meshes,
                                      int64_t frame) {
    drawn_ = 0;
    reused_ = false;
    if (!fbo_ || !light.shadows || (light.color.r + light.color.g + light.color.b) <= 0) {
        out_.texture = 0;
        return out_;
    }
    casters_.clear();
    for (const MeshRenderer* r : renderers) {
        if (r->shadowCastingMode == ShadowCastingMode::Off) continue;
        const auto m = r->sharedMaterial();
        if (m && (m->transparent || m->kind == MaterialKind::Unlit)) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter) continue;
        const GpuMesh* g = meshes.Get(DrawnMesh(*filter, *r, cam), frame);
        if (!g) continue;
        casters_.push_back({r, g, r->transform().localToWorldMatrix()});
    }
    const Matrix4x4 lightViewProj = FitLight(cam, light.direction.normalized(), scene);
    uint64_t sig = 1469598103934665603ull;
    Mix(sig, lightViewProj.data(), sizeof(float) * 16);
    for (const Caster& c : casters_) {
        Mix(sig, &c.renderer, sizeof c.renderer);
        Mix(sig, &c.gpu->vao, sizeof c.gpu->vao);
        Mix(sig, &c.gpu->revision, sizeof c.gpu->revision);
        Mix(sig, c.model.data(), sizeof(float) * 16);
    }
    // [-1, 1] clip space to [0, 1] texture coordinates and depth.
    Matrix4x4 bias = Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    bias.at(0, 3) = bias.at(1, 3) = bias.at(2, 3) = 0.5f;
    out_.worldToShadow = bias * lightViewProj;
    out_.texture = depth_;
    if (sig == signature_) {
        reused_ = true;
        return out_;
    }
    signature_ = sig;

    GLint previous = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Pushes caster depths back by a little more where surfaces are steep to the light: no acne,
    // and with the small receiver offset the shadows stay attached to their casters.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    program_.Use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, lightViewProj.data());
    for (const Caster& c : casters_) {
        glUniformMatrix4fv(model_, 1, GL_FALSE, c.model.data());
        glBindVertexArray(c.gpu->vao);
        glDrawElements(GL_TRIANGLES, c.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawn_;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return out_;
}

}  // namespace af::sdl
