#include "platform/sdl/scene_pass.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"

namespace af::sdl {

bool ScenePass::Init(bool gles, int shadowMapSize) {
    if (!shader_.Init(gles) || !particles_.Init(gles)) return false;
    // Without a shadow map the view is still drawn, only unshadowed.
    if (shadowMapSize > 0) shadows_.Init(gles, shadowMapSize);
    return true;
}

void ScenePass::Release() {
    terrain_.Release();
    shadows_.Release();
    particles_.Release();
    meshes_.Release();
    shader_.Release();
}

void ScenePass::Draw(World& world, int width, int height, const Lighting& light, TextureCache& textures,
                     int64_t frame) {
    drawn_ = 0;
    drawnParticles_ = 0;
    // The world's cameras by depth, ties in enabling order. An insertion sort into reused storage:
    // a handful of cameras, and std::stable_sort would take a heap buffer every frame.
    cameras_.clear();
    for (Camera* cam : Camera::EnabledCameras()) {
        if (&cam->world() != &world || cam->destroying() || cam->sceneObject().destroying()) continue;
        cameras_.push_back(cam);
        for (size_t i = cameras_.size() - 1; i > 0 && cameras_[i - 1]->depth() > cam->depth(); --i)
            std::swap(cameras_[i - 1], cameras_[i]);
    }
    terrain_.Prepare(world, meshes_, frame);
    for (const Camera* cam : cameras_)
        if (cam->isActiveAndEnabled()) DrawCamera(world, *cam, width, height, light, textures, frame);
    meshes_.Collect(frame);
}

void ScenePass::DrawCamera(World& world, const Camera& cam, int width, int height, const Lighting& light,
                           TextureCache& textures, int64_t frame) {
    // What this camera sees, once for the shadow map and the view.
    visible_.clear();
    for (const Renderer* r : Renderer::Registry().items()) {
        const auto* mr = dynamic_cast<const MeshRenderer*>(r);
        if (!mr || !EnabledRegistry<Renderer>::IsListedIn(*r, world)) continue;
        if (!mr->isActiveAndEnabled() || !mr->hasContent()) continue;
        if (!cam.cullingMask.Contains(mr->sceneObject().layer())) continue;
        if (const LODGroup* lod = mr->sceneObject().GetComponentInParent<LODGroup>())
            if (!lod->ShowsRenderer(*mr, cam)) continue;
        visible_.push_back(mr);
    }
    Bounds scene;
    const bool any = terrain_.Bounds(world, cam, scene);
    for (size_t i = 0; i < visible_.size(); ++i) {
        if (any || i > 0)
            scene.Encapsulate(visible_[i]->bounds());
        else
            scene = visible_[i]->bounds();
    }
    const ShadowFrame& shadow = shadows_.Render(visible_, scene, cam, light, meshes_, frame);

    const Rect r = cam.pixelRect();
    const int x0 = std::clamp(static_cast<int>(r.x), 0, width),
              y0 = std::clamp(static_cast<int>(r.y), 0, height);
    const int w = std::clamp(static_cast<int>(r.width + 0.5f), 0, width - x0);
    const int h = std::clamp(static_cast<int>(r.height + 0.5f), 0, height - y0);
    if (w <= 0 || h <= 0) return;
    glViewport(x0, y0, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, w, h);
    GLbitfield clear = 0;
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Depth:
            clear = GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Dug pockets are seen from inside and outside: no face culling.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    shader_.Use();
    const Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    shader_.SetFrame(viewProj, cam.transform().position(), light, shadow);

    transparent_.clear();
    opaque_.clear();
    const Matrix4x4 view = cam.worldToCameraMatrix();
    for (const MeshRenderer* mr : visible_) {
        if (mr->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
        const auto m = mr->sharedMaterial();
        const Vector3 c = view.MultiplyPoint3x4(mr->bounds().center);
        auto& list = m && m->transparent ? transparent_ : opaque_;
        list.push_back({mr, c.z, static_cast<int>(list.size())});
    }
    // Opaque surfaces near to far: what a nearer one covers fails the depth test before it is shaded,
    // which is most of a software rasteriser's frame in a furnished room. Equal depths keep the walk's
    // order, so the picture does not depend on the sort.
    std::sort(opaque_.begin(), opaque_.end(), [](const SortedDraw& a, const SortedDraw& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (const SortedDraw& o : opaque_)
        DrawRenderer(*o.renderer, cam, textures, frame);
    terrain_.Draw(world, cam, shader_, textures);
    if (!transparent_.empty()) {
        // Far to near; equal depths keep enabling order (std::stable_sort would take a heap buffer).
        std::sort(transparent_.begin(), transparent_.end(), [](const SortedDraw& a, const SortedDraw& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
        });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        shader_.Use();
        for (const SortedDraw& t : transparent_)
            DrawRenderer(*t.renderer, cam, textures, frame);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    particles_.Draw(world, cam, textures);
    drawnParticles_ += particles_.drawnParticles();
    glBindVertexArray(0);
}

void ScenePass::DrawRenderer(const MeshRenderer& r, const Camera& cam, TextureCache& textures,
                             int64_t frame) {
    const MeshFilter* filter = r.GetComponent<MeshFilter>();
    if (!filter) return;
    const GpuMesh* g = meshes_.Get(DrawnMesh(*filter, r, cam), frame);
    if (!g) return;
    const auto m = r.sharedMaterial();
    const Material fallback;
    const Material& mat = m ? *m : fallback;
    switch (mat.kind) {
        case MaterialKind::Splat:
            shader_.SetMode(SurfaceMode::Splat, mat.color(), false);
            BindSplatLayers(mat.splatLayers(), shader_, textures);
            // A mesh dug into a terrain wears the terrain's look at its original ground level.
            shader_.SetTerrain(terrain_.SurfaceOf(r.sceneObject().GetComponentInParent<Terrain>()),
                               UsesDefaultLayers(mat.splatLayers()));
            break;
        case MaterialKind::Unlit:
        case MaterialKind::Standard:
            shader_.SetMode(mat.kind == MaterialKind::Unlit ? SurfaceMode::Unlit : SurfaceMode::Lit,
                            mat.color(), mat.vertexColors && g->hasColors);
            shader_.SetMainTexture(textures.Get(mat.mainTexture()).id);
            shader_.SetSpecular(mat.kind == MaterialKind::Standard ? &mat : nullptr);
            break;
    }
    shader_.SetModel(r.transform().localToWorldMatrix());
    shader_.SetReceiveShadows(r.receiveShadows);
    SetDefaultAttributes(*g);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawn_;
}

}  // namespace af::sdl
