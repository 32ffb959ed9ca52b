/*
 * Holds the height-field data behind a collider, taken from an explicit call or from the object's
 * Terrain on Awake, and answers hole and bounds queries straight from it, with the object's
 * position as the terrain corner.
 */
#include "platform/physics/terrain_collider.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/terrain/terrain.h"

namespace af {

void TerrainCollider::SetTerrainData(std::shared_ptr<TerrainData> data) {
    data_ = std::move(data);
    ShapeChanged();
}

void TerrainCollider::Awake() {
    if (!data_)
        if (auto* t = GetComponent<Terrain>(); t && t->terrainData) SetTerrainData(t->terrainData);
}

bool TerrainCollider::IsHoleAt(Vector3 world) const {
    if (!data_) return false;
    Vector3 local = world - transform().position();
    Vector3 s = data_->heightmapScale();
    if (s.x <= 0 || s.z <= 0) return false;
    // floor, not a plain cast, keeps points just before the corner out of cell 0: local.x of -0.5
    // with a scale of 2 gives cell -1, where a cast would give 0.
    int x = static_cast<int>(std::floor(local.x / s.x));
    int z = static_cast<int>(std::floor(local.z / s.z));
    return data_->IsHole(x, z);
}

Bounds TerrainCollider::bounds() const {
    Bounds b;
    Vector3 corner = transform().position();
    if (!data_) {
        b.center = corner;
        return b;
    }
    const int res = data_->heightmapResolution();
    float lo = data_->GetHeight(0, 0), hi = lo;
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) {
            float h = data_->GetHeight(x, z);
            lo = std::fmin(lo, h);
            hi = std::fmax(hi, h);
        }
    Vector3 size = data_->size();
    b.SetMinMax(corner + Vector3(0, lo, 0), corner + Vector3(size.x, hi, size.z));
    return b;
}

}  // namespace af
