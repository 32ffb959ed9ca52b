#pragma once
// The workshop's dig site as numbers: flat yard ground with a few ant-hill mounds, each with an entry
// hole in its top, and where soil, stones, grass and dark hole earth show. Pure: fills a terrain's
// height and splat maps, draws nothing.
//
//   GroundShape shape;
//   shape.resolution = 129; shape.size = {16, 4, 16}; shape.origin = {-8, -1, -7.5f};
//   shape.mounds.push_back({.centre = {-1.5f, 0.3f}});
//   af::TerrainData data;
//   FillGround(shape, data);   // heights, holes reset, four splat layers
//
// Splat layers follow the renderer's default terrain look: 0 grass, 1 soil (what a dig paints),
// 2 stone, 3 dark earth (mound crowns and entry holes).
#include <cstdint>
#include <vector>

#include "platform/math/vector.h"
#include "platform/terrain/terrain_data.h"

namespace af {

enum GroundLayer : int { kGroundGrass = 0, kGroundSoil = 1, kGroundStone = 2, kGroundDarkEarth = 3 };
inline constexpr int kGroundLayerCount = 4;

struct GroundMound {
    Vector2 centre;           // world x, z
    float radius = 0.7f;      // where the mound meets the yard
    float height = 0.34f;     // the rim round the hole, above the yard
    float holeRadius = 0.2f;  // the entry hole inside the rim
    float holeDepth = 0.12f;  // how far the hole sinks below the rim
};

struct GroundShape {
    int resolution = 129;     // height samples per side (>= 2)
    Vector3 size{16, 4, 16};  // world width, height range, length
    Vector3 origin;           // world position of the terrain's corner
    float yardHeight = 1.0f;  // the yard's surface above the corner, world units
    Vector2 yardMin{-3, -2};  // world x, z box of bare soil; grass grows outside it
    Vector2 yardMax{3, 2.5f};
    float grassBlend = 0.8f;  // width of the soil-to-grass fade
    float bumpiness = 0.02f;  // gentle unevenness of the yard, world units
    std::vector<GroundMound> mounds;
    uint64_t seed = 1;  // places the stones and the bumps
    int stones = 40;    // stone patches in the yard
};

// Surface height above the corner at world (x, z), without the stones' bumps' randomness: the yard,
// the bumps and the mounds with their holes.
float GroundHeightAt(const GroundShape& shape, Vector2 worldXZ);

// Writes heights and splat weights; resets the hole map. A resolution below 2 is taken as 2.
void FillGround(const GroundShape& shape, TerrainData& data);

}  // namespace af
