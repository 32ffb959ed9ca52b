// The workshop yard's shape: mounds with their entry holes where the hills stand, flat yard between
// them, and splat weights that say soil, stone, grass or dark earth.
#include "workshop/ground/ground_shape.h"

#include <gtest/gtest.h>

namespace aftest {
namespace {

using namespace af;

GroundShape OneMound() {
    GroundShape s;
    s.resolution = 65;
    s.size = {8, 4, 8};
    s.origin = {-4, -1, -4};
    s.bumpiness = 0;  // exact heights to compare with
    s.mounds.push_back(
        {.centre = {1, 0.5f}, .radius = 0.7f, .height = 0.34f, .holeRadius = 0.2f, .holeDepth = 0.12f});
    return s;
}

TEST(GroundShape, MoundProfileFromYardToHole) {
    const GroundShape s = OneMound();
    const GroundMound& m = s.mounds[0];
    struct Case {
        float distance;
        float expected;
        const char* where;
    };
    const Case cases[] = {
        {0.0f, s.yardHeight + m.height - m.holeDepth, "the bottom of the entry hole"},
        {0.1f, s.yardHeight + m.height - m.holeDepth * 0.75f, "half way up the bowl"},
        {0.2f, s.yardHeight + m.height, "the rim"},
        {0.45f, s.yardHeight + m.height * 0.5f, "half way down the side"},
        {0.7f, s.yardHeight, "the mound's foot"},
        {2.0f, s.yardHeight, "the yard"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GroundHeightAt(s, {m.centre.x + c.distance, m.centre.y}), c.expected, 1e-4f) << c.where;
}

TEST(GroundShape, FilledTerrainMatchesTheShapeAndItsLayersAddUp) {
    const GroundShape s = OneMound();
    TerrainData data;
    FillGround(s, data);
    ASSERT_EQ(data.heightmapResolution(), 65);
    ASSERT_EQ(data.alphamapLayers(), kGroundLayerCount);
    // Sample (40, 36) is the mound centre: (-4 + 40 * 0.125, -4 + 36 * 0.125) = (1, 0.5).
    EXPECT_NEAR(data.GetHeight(40, 36), GroundHeightAt(s, {1, 0.5f}), 1e-3f);
    EXPECT_NEAR(data.GetHeight(0, 0), s.yardHeight, 1e-3f);
    for (int z = 0; z < data.holesResolution(); ++z)
        for (int x = 0; x < data.holesResolution(); ++x)
            ASSERT_FALSE(data.IsHole(x, z)) << "fresh ground has no holes";

    const AlphamapBlock all = data.GetAlphamaps(0, 0, 64, 64);
    for (int z = 0; z < 64; ++z)
        for (int x = 0; x < 64; ++x) {
            float sum = 0;
            for (int l = 0; l < kGroundLayerCount; ++l)
                sum += all.at(z, x, l);
            ASSERT_NEAR(sum, 1.0f, 1e-4f) << x << ", " << z;
        }
    // Cell (39, 35) holds the mound centre: the entry hole is dark earth; a far corner is grass; the
    // yard between the stones is soil.
    EXPECT_GT(all.at(35, 39, kGroundDarkEarth), 0.9f);
    EXPECT_GT(all.at(0, 0, kGroundGrass), 0.99f);
    int stone = 0, soil = 0;
    for (int z = 18; z < 48; ++z)
        for (int x = 8; x < 56; ++x) {
            stone += all.at(z, x, kGroundStone) > 0.5f;
            soil += all.at(z, x, kGroundSoil) > 0.5f;
        }
    EXPECT_GT(stone, 0) << "no stones in the yard";
    EXPECT_GT(soil, stone) << "the yard is mostly soil";
}

TEST(GroundShape, SameSeedSameGroundOtherSeedOtherStones) {
    GroundShape s = OneMound();
    TerrainData a, b, c;
    FillGround(s, a);
    FillGround(s, b);
    s.seed = 99;
    FillGround(s, c);
    const AlphamapBlock ma = a.GetAlphamaps(0, 0, 64, 64);
    EXPECT_EQ(ma.data, b.GetAlphamaps(0, 0, 64, 64).data);
    EXPECT_NE(ma.data, c.GetAlphamaps(0, 0, 64, 64).data);
}

}  // namespace
}  // namespace aftest
