#pragma once
// Level-of-detail switcher: a group of renderers per level; one level is shown at a time, chosen by
// how tall the group appears on the screen.
//
//   auto& lod = go.AddComponent<LODGroup>();
//   lod.SetLODs({{0.6f, {fine}}, {0.25f, {medium}}, {0.0f, {coarse}}});
//   lod.RecalculateBounds();               // after the renderers' meshes change
//   int level = lod.SelectLevel(camera);   // the window backend draws only that level's renderers
//
// The screen-relative height is the group's world size divided by the height of the view at the
// group's distance: size x |largest scale axis| / (2 x distance x tan(fov / 2)), or size x scale /
// (2 x orthographic size); it is multiplied by the process-wide bias (1). Level i is shown while that
// height is at least its threshold, checking from level 0 down; below the last level's threshold the
// group is culled (a last threshold of 0 never culls). Renderers in no level are not affected.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"
#include "platform/mesh/mesh.h"
#include "platform/render/renderer.h"

namespace af {

class Camera;
class MeshFilter;
class MeshRenderer;

// Screen-relative height (0..1 fills the view; times the LOD bias) of something `worldSize` tall
// around `worldCenter`, by the rule above.
float ScreenRelativeHeight(const Camera& camera, Vector3 worldCenter, float worldSize);

// The mesh to draw for `renderer` through this camera: its filter's coarse mesh while the renderer's
// bounds are shorter on screen than the filter's threshold, else the filter's mesh. The shadow map
// and the view ask the same camera, so a caster's shadow always matches what is drawn.
const std::shared_ptr<Mesh>& DrawnMesh(const MeshFilter& filter, const MeshRenderer& renderer,
                                       const Camera& camera);

struct LOD {
    // Lower screen-relative height (0..1) down to which this level is shown.
    float screenRelativeTransitionHeight = 0;
    std::vector<Ref<Renderer>> renderers;
};

class LODGroup final : public Behaviour {
public:
    static float bias;  // > 1 keeps finer levels for longer

    // Thresholds should fall from level to level; a rising one is lowered to its predecessor's
    // (logged), so the choice stays well defined.
    void SetLODs(std::vector<LOD> lods);
    const std::vector<LOD>& GetLODs() const { return lods_; }
    int lodCount() const { return static_cast<int>(lods_.size()); }

    // Reference point (object-local) and size (object-local units, largest axis) of the group.
    Vector3 localReferencePoint{0, 0, 0};
    float size = 1;
    // Fits the reference point and size to the world bounds of every renderer with content.
    void RecalculateBounds();

    float GetScreenRelativeHeight(const Camera& camera) const;
    // The level to draw for this camera: 0..lodCount-1, or -1 (culled, or no levels). A forced level
    // wins while set.
    int SelectLevel(const Camera& camera) const;
    void ForceLOD(int index) { forced_ = index; }  // -1: choose by height again
    // Whether `r` should be drawn for this camera (renderers outside every level: always).
    bool ShowsRenderer(const Renderer& r, const Camera& camera) const;

private:
    std::vector<LOD> lods_;
    int forced_ = -1;
};

}  // namespace af
