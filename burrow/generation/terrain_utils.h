#pragma once
// Conversions between the terrain's normalised, splat, detail and hole-map coordinates.
#include "burrow/core/vector2i.h"
#include "burrow/core/vector3i.h"
#include "platform/terrain/terrain_data.h"

namespace burrow::TerrainUtils {

// (size.x * uv.x, size.y * uv.y, size.z * uv.z): a terrain-relative position.
inline af::Vector3 UVToWorldPosition(const af::TerrainData& terrainData, af::Vector3 uv) {
    const af::Vector3 s = terrainData.size();
    return {s.x * uv.x, s.y * uv.y, s.z * uv.z};
}

// Alphamap sample (x, y) to the detail-map cell over it (integer arithmetic).
inline Vector2i AlphamapPositionToDetailMapPosition(const af::TerrainData& terrainData, int x, int y) {
    const int aw = terrainData.alphamapWidth(), ah = terrainData.alphamapHeight();
    if (aw <= 0 || ah <= 0) return {};
    return {x * terrainData.detailWidth() / aw, y * terrainData.detailHeight() / ah};
}

// Terrain-relative position to (hole column, layer, hole row), each truncated toward zero.
inline Vector3i TerrainRelativePositionToHolePosition(const af::TerrainData& terrainData, af::Vector3 p) {
    const af::Vector3 s = terrainData.size();
    const float res = static_cast<float>(terrainData.holesResolution());
    return Vector3i(p.x / s.x * res, p.y, p.z / s.z * res);
}

}  // namespace burrow::TerrainUtils
