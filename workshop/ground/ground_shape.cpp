/*
 * Computes the yard as plain functions of position and writes them into a terrain in two passes.
 * The first samples GroundHeightAt at the grid points for the heights; the second works at cell
 * centres and mixes grass, soil, stone and dark earth into weights that add up to 1. Stones and
 * bumps both derive from the seed, so they stay put when the same shape is filled again.
 */
#include "workshop/ground/ground_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/random/random.h"

namespace af {
namespace {

// The mound's profile: a raised rim round the entry hole at full height, falling smoothly to the yard
// at the foot, and a bowl sinking into the hole inside the rim.
float MoundHeight(const GroundMound& m, float d) {
    if (d >= m.radius || m.radius <= 0) return 0.0f;
    // Capping the rim at 0.9 of the radius leaves the flank some width, so the division below
    // never meets zero. With the default mound, d = 0.45 is halfway down the flank and gives 0.17.
    const float rim = std::clamp(m.holeRadius, 0.0f, m.radius * 0.9f);
    if (d >= rim) return m.height * (1.0f - Mathf::SmoothStep(0, 1, (d - rim) / (m.radius - rim)));
    const float t = rim > 0 ? d / rim : 1.0f;
    // At the rim t is 1 and the result is the full height, so bowl and flank meet without a step.
    // With the defaults the centre lies at 0.34 - 0.12 = 0.22.
    return m.height - m.holeDepth * (1.0f - t * t);
}

// A few long, low waves with phases taken from the seed, so the yard is not a table top.
float Bumps(const GroundShape& s, Vector2 p) {
    if (s.bumpiness <= 0) return 0.0f;
    // The remainders keep the phases small, so even a huge seed leaves the sines precise. Seed 7
    // gives 2.59 and 3.71. The factors 0.6 and 0.4 add up to 1, which holds the result within plus
    // or minus bumpiness.
    const float a = static_cast<float>(s.seed % 97) * 0.37f;
    const float b = static_cast<float>(s.seed % 89) * 0.53f;
    return s.bumpiness * (0.6f * std::sin(p.x * 1.3f + a) * std::cos(p.y * 1.1f + b) +
                          0.4f * std::sin((p.x + p.y) * 2.3f + b));
}

// 0 inside the yard box, 1 a blend width outside it.
float OutsideYard(const GroundShape& s, Vector2 p) {
    // Each axis gives the distance past the box, or 0 within it, so corners fade in an arc. With
    // the defaults, a point 0.4 beyond one side is half grass.
    const float dx = std::max({s.yardMin.x - p.x, 0.0f, p.x - s.yardMax.x});
    const float dz = std::max({s.yardMin.y - p.y, 0.0f, p.y - s.yardMax.y});
    const float d = std::sqrt(dx * dx + dz * dz);
    return s.grassBlend > 0 ? Mathf::SmoothStep(0, 1, d / s.grassBlend) : (d > 0 ? 1.0f : 0.0f);
}

struct Stone {
    Vector2 centre;
    float radius;
};

std::vector<Stone> PlaceStones(const GroundShape& s) {
    Random random(s.seed);
    std::vector<Stone> stones;
    // A negative count becomes 0 here; cast directly to size_t it would ask for an enormous
    // reserve.
    stones.reserve(static_cast<size_t>(std::max(0, s.stones)));
    for (int i = 0; i < s.stones; ++i) {
        // Braces evaluate left to right, so x is drawn before z. Changing the number or order of
        // draws moves the patches.
        const Vector2 c{random.Range(s.yardMin.x, s.yardMax.x), random.Range(s.yardMin.y, s.yardMax.y)};
        stones.push_back({c, random.Range(0.05f, 0.16f)});
    }
    return stones;
}

}  // namespace

float GroundHeightAt(const GroundShape& shape, Vector2 p) {
    float h = shape.yardHeight + Bumps(shape, p);
    // Contributions add up, so overlapping mounds rise higher than either alone.
    for (const GroundMound& m : shape.mounds)
        h += MoundHeight(m, Vector2::Distance(p, m.centre));
    return h;
}

void FillGround(const GroundShape& shape, TerrainData& data) {
    // At least two samples per side keep res - 1 above zero for the cell sizes. Samples sit on
    // both edges: 129 of them over 16 units are 0.125 apart.
    const int res = std::max(2, shape.resolution);
    data.SetHeightmapResolution(res);
    data.SetSize(shape.size);
    const float cellX = shape.size.x / static_cast<float>(res - 1);
    const float cellZ = shape.size.z / static_cast<float>(res - 1);
    const float range = shape.size.y > 0 ? shape.size.y : 1.0f;
    Grid2D<float> heights(res, res);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) {
            const Vector2 p{shape.origin.x + cellX * static_cast<float>(x),
                            shape.origin.z + cellZ * static_cast<float>(z)};
            // Heights are stored as a fraction of the height range, so a yard at 1 in a range of 4
            // becomes 0.25. Anything outside the range is cut flat.
            heights.at(z, x) = Mathf::Clamp01(GroundHeightAt(shape, p) / range);
        }
    data.SetHeights(0, 0, heights);

    // Splat weights per cell, read at the cell's centre.
    const int cells = res - 1;
    data.SetAlphamapResolution(cells, kGroundLayerCount);
    const std::vector<Stone> stones = PlaceStones(shape);
    AlphamapBlock block(cells, cells, kGroundLayerCount);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const Vector2 p{shape.origin.x + cellX * (static_cast<float>(x) + 0.5f),
                            shape.origin.z + cellZ * (static_cast<float>(z) + 0.5f)};
            float grass = OutsideYard(shape, p);
            float dark = 0.0f;
            for (const GroundMound& m : shape.mounds) {
                const float d = Vector2::Distance(p, m.centre);
                // This also skips a mound of zero radius before the divisions by it.
                if (d >= m.radius) continue;
                // Fresh dark earth towards the crown, black in the hole; no grass on a mound.
                const float crown = 1.0f - Mathf::SmoothStep(0, 1, d / m.radius);
                const float hole = d < m.holeRadius * 1.3f ? 1.0f : 0.0f;
                dark = std::max({dark, 0.55f * crown, hole});
                grass *= d / m.radius;
            }
            float stone = 0.0f;
            for (const Stone& st : stones) {
                const float d = Vector2::Distance(p, st.centre);
                if (d < st.radius) stone = std::max(stone, 1.0f - d / st.radius * 0.5f);
            }
            stone *= (1.0f - grass) * (1.0f - dark);
            // Soil takes what the others leave, so the sum is never below 1 and the division is
            // defined. In a default mound out on the grass, at d = 0.14, grass is 0.2 and dark 1;
            // soil is 0, the sum 1.2 and dark earth ends at 0.83.
            const float soil = std::max(0.0f, 1.0f - grass - dark - stone);
            const float sum = grass + soil + stone + dark;
            block.at(z, x, kGroundGrass) = grass / sum;
            block.at(z, x, kGroundSoil) = soil / sum;
            block.at(z, x, kGroundStone) = stone / sum;
            block.at(z, x, kGroundDarkEarth) = dark / sum;
        }
    data.SetAlphamaps(0, 0, block);
}

}  // namespace af
