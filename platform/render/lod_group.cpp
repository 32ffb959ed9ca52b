/*
 * Picks which level of a renderer group, or which of a filter's two meshes, suits a camera. Both
 * choices rest on ScreenRelativeHeight, so the bias shifts them together. SetLODs puts the
 * thresholds in falling order, which SelectLevel relies on when it takes the first level that
 * fits, and ShowsRenderer turns that level into a yes or no per renderer.
 */
#include "platform/render/lod_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace af {

float LODGroup::bias = 1.0f;

void LODGroup::SetLODs(std::vector<LOD> lods) {
    // Each level is compared with its already lowered predecessor, so 0.5, 0.7, 0.6 becomes 0.5,
    // 0.5, 0.5.
    for (size_t i = 1; i < lods.size(); ++i)
        if (lods[i].screenRelativeTransitionHeight > lods[i - 1].screenRelativeTransitionHeight) {
            log::Get("render")->warn("'{}': level {} threshold {} is above level {}'s; lowered", name(), i,
                                     lods[i].screenRelativeTransitionHeight, i - 1);
            lods[i].screenRelativeTransitionHeight = lods[i - 1].screenRelativeTransitionHeight;
        }
    lods_ = std::move(lods);
}

static float LargestAxis(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Null references and renderers without content are skipped; if none is left, the old point and
// size stay. The size is divided by the scale because GetScreenRelativeHeight multiplies it back:
// 4 world units at scale 2 are stored as 2.
void LODGroup::RecalculateBounds() {
    bool any = false;
    Bounds world;
    for (auto& lod : lods_)
        for (auto& ref : lod.renderers) {
            Renderer* r = ref.get();
            if (!r || !r->hasContent()) continue;
            Bounds b = r->bounds();
            if (!any)
                world = b;
            else
                world.Encapsulate(b);
            any = true;
        }
    if (!any) return;
    localReferencePoint = transform().InverseTransformPoint(world.center);
    float scale = LargestAxis(transform().lossyScale());
    size = LargestAxis(world.size()) / (scale > 1e-12f ? scale : 1.0f);
}

float ScreenRelativeHeight(const Camera& cam, Vector3 worldCenter, float worldSize) {
    float h;
    if (cam.orthographic()) {
        h = worldSize / (2.0f * cam.orthographicSize());
    } else {
        // Straight-line distance rather than view depth, so turning the camera on the spot does
        // not change the level. Size 2 at distance 10 with a 60 degree view gives about 0.17.
        float d = Vector3::Distance(cam.transform().position(), worldCenter);
        float half = std::tan(cam.fieldOfView() * Mathf::Deg2Rad * 0.5f);
        // At (or inside) the reference point the thing fills the screen.
        h = d * half > 1e-12f ? worldSize / (2.0f * d * half) : Mathf::Infinity;
    }
    return h * LODGroup::bias;
}

// Returns a reference to the filter's own pointer, so copy it if the filter may change or go away
// while the mesh is in use.
const std::shared_ptr<Mesh>& DrawnMesh(const MeshFilter& filter, const MeshRenderer& renderer,
                                       const Camera& cam) {
    if (!filter.coarseMesh()) return filter.sharedMesh();
    const Bounds b = renderer.bounds();
    const float h = ScreenRelativeHeight(cam, b.center, LargestAxis(b.size()));
    return h < filter.coarseBelow() ? filter.coarseMesh() : filter.sharedMesh();
}

float LODGroup::GetScreenRelativeHeight(const Camera& cam) const {
    return ScreenRelativeHeight(cam, transform().TransformPoint(localReferencePoint),
                                size * LargestAxis(transform().lossyScale()));
}

// A forced index past the end means the last level, and forcing also overrides culling. With
// thresholds 0.6, 0.25 and 0, a height of 0.3 selects level 1.
int LODGroup::SelectLevel(const Camera& cam) const {
    if (lods_.empty()) return -1;
    if (forced_ >= 0) return std::min(forced_, lodCount() - 1);
    float h = GetScreenRelativeHeight(cam);
    for (int i = 0; i < lodCount(); ++i)
        if (h >= lods_[i].screenRelativeTransitionHeight) return i;
    return -1;
}

bool LODGroup::ShowsRenderer(const Renderer& r, const Camera& cam) const {
    if (!isActiveAndEnabled()) return true;
    // -2 means not chosen yet, kept apart from -1 (culled), so the level is worked out at most
    // once and only for members. A renderer listed in several levels shows if any of them is the
    // chosen one.
    int level = -2;
    bool member = false;
    for (int i = 0; i < lodCount(); ++i)
        for (auto& ref : lods_[i].renderers)
            if (ref.get() == &r) {
                member = true;
                if (level == -2) level = SelectLevel(cam);
                if (level == i) return true;
            }
    return !member;
}

}  // namespace af
