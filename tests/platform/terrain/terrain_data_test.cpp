/*
 * Checks how a terrain's heights, holes, splat weights, detail counts and trees are written, read
 * back and clipped at the map's edge. The tests start from MakeTerrain, which by default gives 9
 * samples over 16 units, so samples lie 2 units apart. SetHeight takes a fraction of the size's y,
 * while GetHeight answers in world units. Blocks are indexed row (z) first, but the setters and
 * getters that place them take x first.
 */
#include "platform/terrain/terrain_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace af {
namespace {

TerrainData MakeTerrain(int res = 9, Vector3 size = {16, 10, 16}) {
    TerrainData t;
    t.SetHeightmapResolution(res);
    t.SetSize(size);
    return t;
}

TEST(TerrainData, HeightsInWorldUnitsAndClampedPastTheEdge) {
    TerrainData t = MakeTerrain();
    t.SetHeight(8, 3, 0.5f);
    t.SetHeight(2, 8, 0.25f);
    EXPECT_FLOAT_EQ(t.GetHeight(8, 3), 5.0f);
    EXPECT_FLOAT_EQ(t.GetHeight(9, 3), 5.0f);  // one past the last sample
    EXPECT_FLOAT_EQ(t.GetHeight(500, 3), 5.0f);
    EXPECT_FLOAT_EQ(t.GetHeight(2, 9), 2.5f);
    EXPECT_FLOAT_EQ(t.GetHeight(-1, -1), 0.0f);
    const Vector3 s = t.heightmapScale();
    EXPECT_FLOAT_EQ(s.x, 2.0f);
    EXPECT_FLOAT_EQ(s.y, 10.0f);
    EXPECT_FLOAT_EQ(s.z, 2.0f);
    // Holes belong to the cells between samples, so 9 samples a side give 8 cells.
    EXPECT_EQ(t.holesResolution(), 8);
}

TEST(TerrainData, InterpolatedHeightIsBilinear) {
    TerrainData t = MakeTerrain(3, {2, 10, 2});
    t.SetHeight(1, 0, 0.4f);  // h(1,0) = 4
    // Three samples span the width, so u = 0.25 is sample 0.5, halfway between 0 and 4; moving v
    // to 0.25 as well halves that 2 to 1.
    EXPECT_FLOAT_EQ(t.GetInterpolatedHeight(0.25f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(t.GetInterpolatedHeight(0.25f, 0.25f), 1.0f);
    EXPECT_FLOAT_EQ(t.GetInterpolatedHeight(0.5f, 0.0f), 4.0f);
}

TEST(TerrainData, NormalsFlatAndSloped) {
    TerrainData flat = MakeTerrain();
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            flat.SetHeight(i, j, 0.3f);
    for (float u : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f}) {
        const Vector3 n = flat.GetInterpolatedNormal(u, 1.0f - u);
        EXPECT_EQ(n.y, 1.0f);
        EXPECT_EQ(n.x, 0.0f);
    }
    // A ramp rising 1 unit per unit along x: normal (-1, 1, 0) / sqrt(2).
    TerrainData ramp = MakeTerrain(9, {16, 16, 16});
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            ramp.SetHeight(i, j, i * 2.0f / 16.0f);
    // The height i * 2 / 16 times the size's y of 16 is 2i, reached at x = 2i, hence the slope of
    // 1.
    const Vector3 n = ramp.GetInterpolatedNormal(0.4f, 0.6f);
    EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);
}

TEST(TerrainData, AlphamapRectanglesClipToTheMap) {
    TerrainData t = MakeTerrain();
    t.SetAlphamapResolution(4, 2);
    AlphamapBlock b(1, 2, 2);
    b.at(0, 0, 1) = 0.75f;
    b.at(0, 1, 1) = 0.5f;
    t.SetAlphamaps(2, 3, b);  // row 3, columns 2 and 3
    const AlphamapBlock all = t.GetAlphamaps(0, 0, 4, 4);
    EXPECT_EQ(all.rows, 4);
    EXPECT_EQ(all.cols, 4);
    EXPECT_FLOAT_EQ(all.at(3, 2, 1), 0.75f);
    EXPECT_FLOAT_EQ(all.at(3, 3, 1), 0.5f);
    EXPECT_FLOAT_EQ(all.at(0, 0, 0), 1.0f);  // fresh maps show layer 0
    // Asking for 5 x 5 from column 3, row 2 of a 4 x 4 map leaves 1 column and 2 rows, so row 1 of
    // the result is map row 3.
    const AlphamapBlock edge = t.GetAlphamaps(3, 2, 5, 5);
    EXPECT_EQ(edge.cols, 1);
    EXPECT_EQ(edge.rows, 2);
    EXPECT_FLOAT_EQ(edge.at(1, 0, 1), 0.5f);
    // A rectangle wholly outside the map gives an empty block.
    EXPECT_EQ(t.GetAlphamaps(7, 7, 2, 2).data.size(), 0u);
}

TEST(TerrainData, HolesWriteNowOrDeferredThenSync) {
    TerrainData t = MakeTerrain();
    EXPECT_FALSE(t.IsHole(0, 0));
    const uint64_t r0 = t.holesRevision();
    Grid2D<bool> cut(2, 3, false);  // 2 rows (z) x 3 columns (x) of holes
    // False marks a hole. The block covers x 1 to 3 and z 4 to 5, so (4, 5) is just past it.
    t.SetHolesDelayLOD(1, 4, cut);
    EXPECT_TRUE(t.IsHole(3, 5));
    EXPECT_FALSE(t.IsHole(4, 5));
    EXPECT_TRUE(t.holesSyncPending());
    EXPECT_EQ(t.holesRevision(), r0);  // not published yet
    t.SyncHoles();
    EXPECT_FALSE(t.holesSyncPending());
    EXPECT_GT(t.holesRevision(), r0);
    const Grid2D<bool> back = t.GetHoles(0, 4, 8, 2);
    EXPECT_EQ(back.cols, 8);
    // Row 1 of this block is z = 5, and its columns equal x because it starts at 0.
    EXPECT_FALSE(back.at(1, 3));
    EXPECT_TRUE(back.at(1, 4));
    t.SetHoles(1, 4, Grid2D<bool>(2, 3, true));
    EXPECT_FALSE(t.IsHole(3, 5));
    EXPECT_FALSE(t.holesSyncPending());
}

TEST(TerrainData, DetailLayersAndTrees) {
    TerrainData t = MakeTerrain();
    t.SetDetailResolution(8, 2);
    Grid2D<int> g(1, 2, 3);
    t.SetDetailLayer(6, 7, 1, g);
    // Only x 6 and 7 of row 7 lie inside the 8 x 8 map, so the 4 x 4 request shrinks to 1 x 2.
    const Grid2D<int> read = t.GetDetailLayer(6, 7, 4, 4, 1);
    EXPECT_EQ(read.rows, 1);
    EXPECT_EQ(read.cols, 2);
    EXPECT_EQ(read.at(0, 1), 3);
    EXPECT_EQ(t.GetDetailLayer(0, 0, 8, 8, 0).at(7, 7), 0);
    // A layer that does not exist reads as an empty grid, unlike layer 0, which exists and reads
    // as zeros.
    EXPECT_EQ(t.GetDetailLayer(0, 0, 8, 8, 5).data.size(), 0u);

    TreeInstance tree;
    tree.position = {0.5f, 0, 0.25f};
    t.SetTreeInstances({tree, tree});
    tree.widthScale = 0;
    t.SetTreeInstance(1, tree);
    EXPECT_EQ(t.treeInstanceCount(), 2);
    EXPECT_EQ(t.GetTreeInstance(1).widthScale, 0.0f);
    EXPECT_EQ(t.GetTreeInstance(0).widthScale, 1.0f);
}

}  // namespace
}  // namespace af
