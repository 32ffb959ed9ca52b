/*
 * Lists a terrain in a shared registry while it is enabled, and turns world points into height
 * lookups on its data.
 */
#include "platform/terrain/terrain.h"

#include "platform/core/transform.h"

namespace af {

EnabledRegistry<Terrain>& Terrain::Registry() {
    static EnabledRegistry<Terrain> registry;
    return registry;
}

void Terrain::OnEnable() {
    Registry().Add(this);
}

void Terrain::OnDisable() {
    Registry().Remove(this);
}

Vector3 Terrain::GetPosition() const {
    return transform().position();
}

float Terrain::SampleHeight(Vector3 worldPosition) const {
    if (!terrainData) return 0.0f;
    const Vector3 local = worldPosition - GetPosition();
    const Vector3 size = terrainData->size();
    // With a width of 200, a local x of 50 gives u = 0.25. A zero-sized axis reads coordinate 0
    // instead of dividing by zero.
    const float u = size.x != 0.0f ? local.x / size.x : 0.0f;
    const float v = size.z != 0.0f ? local.z / size.z : 0.0f;
    return terrainData->GetInterpolatedHeight(u, v);
}

}  // namespace af
