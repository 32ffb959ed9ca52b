/*
 * Answers height and normal queries per voxel column by mapping columns onto heightmap samples;
 * without terrain data it reports flat ground at height 0.
 */
#include "burrow/generation/height_feeder.h"

#include <algorithm>

namespace burrow {

// Members initialise in declaration order, so toUVs reads the already clamped resolution and the
// moved-in terrainData. The clamp to 1 keeps resolutionInv finite.
TerrainHeightFeeder::TerrainHeightFeeder(std::shared_ptr<const af::TerrainData> data, int res)
    : terrainData(std::move(data)),
      resolution(std::max(1, res)),
      resolutionInv(1.0f / static_cast<float>(resolution)),
      toUVs(1.0f / static_cast<float>(resolution * (terrainData ? terrainData->heightmapResolution() : 1))) {}

float TerrainHeightFeeder::GetHeight(int x, int z) const {
    if (!terrainData) return 0.0f;
    const int r = resolution;
    if (r == 1) return terrainData->GetHeight(x, z);
    // With r = 4, column x = 6 lies between samples a = 1 and a + 1 = 2, at fx = 2 * 0.25 = 0.5.
    const int a = x / r, b = z / r;
    const float h00 = terrainData->GetHeight(a, b);
    const float h01 = terrainData->GetHeight(a, b + 1);
    const float h10 = terrainData->GetHeight(a + 1, b);
    const float h11 = terrainData->GetHeight(a + 1, b + 1);
    const float fx = static_cast<float>(x % r) * resolutionInv;
    const float fz = static_cast<float>(z % r) * resolutionInv;
    return fx * (h10 * (1.0f - fz) + h11 * fz) + (1.0f - fx) * (h00 * (1.0f - fz) + h01 * fz);
}

float TerrainHeightFeeder::GetVerticalNormal(int x, int z) const {
    if (!terrainData) return 1.0f;
    return terrainData->GetInterpolatedNormal(static_cast<float>(x) * toUVs, static_cast<float>(z) * toUVs).y;
}

}  // namespace burrow
