/*
 * Checks how terrain data is sampled for the voxel grid: heights and vertical normals at voxel
 * columns, blocks of texture-layer weights around a chunk, and conversions between map positions.
 * Most height checks use a tilted plane, so expected numbers can be worked out by hand or read
 * back from the terrain. The tests also fix what happens at the border: heights clamp to the last
 * sample, a grabbed alphamap block is filled with zeros, and a chunk's own block is cut to the
 * map.
 */
#include <gtest/gtest.h>

#include <memory>

#include "burrow/core/burrow_master.h"
#include "burrow/core/chunk_grid.h"
#include "burrow/generation/height_feeder.h"
#include "burrow/generation/terrain_sampling.h"
#include "burrow/generation/terrain_utils.h"

namespace burrow {
namespace {

// Heights are stored as fractions of the vertical size. With the default 65 samples the largest,
// 64 + 2 * 64 = 192, is 0.75 of 256 and so stays within range.
std::shared_ptr<af::TerrainData> Terrain(int res = 65, float size = 64.0f) {
    auto t = std::make_shared<af::TerrainData>();
    t->SetHeightmapResolution(res);
    t->SetSize({size, 64.0f, size});
    // Height (world units) = x + 2 z over the samples, so interpolation is easy to predict.
    for (int x = 0; x < res; ++x)
        for (int z = 0; z < res; ++z)
            t->SetHeight(x, z, float(x + 2 * z) / 256.0f);
    // The fractions survive this resize, so a vertical size of 256 cancels the division above:
    // sample (3, 7) reads 17 units.
    t->SetSize({size, 256.0f, size});
    return t;
}

TEST(TerrainHeightFeeder, ResolutionOneReadsSamplesExactly) {
    auto t = Terrain();
    const TerrainHeightFeeder feeder(t, 1);
    for (auto [x, z] : {std::pair{0, 0}, {3, 7}, {64, 1}, {10, 64}})
        EXPECT_EQ(feeder.GetHeight(x, z), t->GetHeight(x, z)) << x << "," << z;
    // Columns past the last sample (the last chunk's extra layers) clamp to the edge.
    EXPECT_EQ(feeder.GetHeight(65, 3), t->GetHeight(64, 3));
    EXPECT_EQ(feeder.GetHeight(66, 66), t->GetHeight(64, 64));
}

TEST(TerrainHeightFeeder, HigherResolutionIsBilinearBetweenSamples) {
    auto t = Terrain();
    const TerrainHeightFeeder feeder(t, 2);
    // With two voxel columns per sample, column 3 lies at sample 1.5, midway between heights 1 and
    // 2, and reads 1.5.
    EXPECT_FLOAT_EQ(feeder.GetHeight(3, 0), (t->GetHeight(1, 0) + t->GetHeight(2, 0)) * 0.5f);
    EXPECT_FLOAT_EQ(feeder.GetHeight(2, 2), t->GetHeight(1, 1));
    // Halfway on both axes, the four corners weigh a quarter each: (3 + 4 + 5 + 6) / 4 = 4.5.
    EXPECT_FLOAT_EQ(feeder.GetHeight(3, 3), 0.25f * (t->GetHeight(1, 1) + t->GetHeight(2, 1) +
                                                     t->GetHeight(1, 2) + t->GetHeight(2, 2)));
    const TerrainHeightFeeder four(t, 4);
    // Column 5 of four per sample is sample 1.25, so the nearer sample weighs three quarters.
    EXPECT_FLOAT_EQ(four.GetHeight(5, 0), 0.75f * t->GetHeight(1, 0) + 0.25f * t->GetHeight(2, 0));
}

TEST(TerrainHeightFeeder, VerticalNormalIsOneOnFlatGroundAndLessOnSlopes) {
    auto flat = std::make_shared<af::TerrainData>();
    flat->SetHeightmapResolution(33);
    flat->SetSize({32, 10, 32});
    const TerrainHeightFeeder f(flat, 2);
    EXPECT_EQ(f.GetVerticalNormal(0, 0), 1.0f);
    EXPECT_EQ(f.GetVerticalNormal(17, 40), 1.0f);
    auto slope = Terrain();
    const TerrainHeightFeeder s(slope, 1);
    // Height x + 2z: normal (-1, 1, -2) / sqrt(6).
    EXPECT_NEAR(s.GetVerticalNormal(20, 20), 1.0f / std::sqrt(6.0f), 1e-5f);
}

TEST(FeedHeights, FillsColumnsInColumnOrder) {
    auto t = Terrain();
    const TerrainHeightFeeder feeder(t, 1);
    std::vector<float> heights, normals;
    // The 34 columns a side start at x = 32 and are indexed x * 34 + z with x counted from the
    // start, so entry 2 * 34 + 5 is terrain column (34, 5).
    FeedHeights(feeder, 34, {32, 0, 0}, heights, normals);
    ASSERT_EQ(heights.size(), 34u * 34u);
    ASSERT_EQ(normals.size(), 34u * 34u);
    EXPECT_EQ(heights[size_t(2 * 34 + 5)], t->GetHeight(34, 5));
    EXPECT_EQ(heights[size_t(33 * 34 + 0)], t->GetHeight(64, 0));  // column 65 clamps to the edge
    EXPECT_GT(normals[0], 0.0f);
}

TEST(GrabAlphamaps, LaysOutColumnsThenRowsThenLayersAndZeroFillsOutside) {
    af::TerrainData t;
    t.SetAlphamapResolution(8, 2);
    af::AlphamapBlock b(8, 8, 2);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            b.at(r, c, 0) = float(c) / 10.0f;  // column u along x
            b.at(r, c, 1) = float(r) / 10.0f;  // row v along z
        }
    t.SetAlphamaps(0, 0, b);
    int layers = 0;
    // The end corner is exclusive: columns 6 to 9 and rows 5 to 6 are asked for, of which columns
    // 8 and 9 lie off the map. The layer count comes back through the last argument.
    const std::vector<float> a = GrabAlphamaps(t, {6, 5}, {10, 7}, layers);  // 4 wide, 2 high, half outside
    ASSERT_EQ(layers, 2);
    ASSERT_EQ(a.size(), 4u * 2u * 2u);
    // Two rows of two layers make four entries per column, so at(1, 1, 1) is entry 7.
    auto at = [&](int u, int v, int l) { return a[size_t((u * 2 + v) * 2 + l)]; };
    EXPECT_FLOAT_EQ(at(0, 0, 0), 0.6f);
    EXPECT_FLOAT_EQ(at(1, 1, 1), 0.6f);
    EXPECT_FLOAT_EQ(at(1, 0, 0), 0.7f);
    EXPECT_EQ(at(2, 0, 0), 0.0f);  // column 8 does not exist
    EXPECT_EQ(at(3, 1, 1), 0.0f);
    // A start before the map must not shift the data: column -1 still takes its own two zero
    // entries, ahead of column 0.
    const std::vector<float> before = GrabAlphamaps(t, {-1, 0}, {1, 1}, layers);
    EXPECT_EQ(before[0], 0.0f);                // u = 0 is column -1
    EXPECT_FLOAT_EQ(before[1 * 2 + 0], 0.0f);  // column 0, layer 0 = 0 / 10
    EXPECT_FLOAT_EQ(before[1 * 2 + 1], 0.0f);
}

TEST(FeedAlphamaps, BlockReachesOneBeforeAndThreeAfterClampedToTheMap) {
    auto t = Terrain(65, 64.0f);
    t->SetAlphamapResolution(64, 3);
    BurrowMaster m;
    const ChunkGrid g = ChunkGrid::Create(m, {}, t->heightmapScale(), t->heightmapResolution(), t->size(),
                                          t->holesResolution());
    ChunkAlphamaps origin;
    FeedAlphamaps(*t, g, g.ToTerrainRelativePosition({0, 0, 0}), origin);
    EXPECT_EQ(origin.alphamapArrayOrigin, Vector2i(0, 0));  // the -1 is clamped
    // The chunk covers cells 0 to 31 and three more follow, so the block ends before 35; the
    // clamped start leaves 35 cells rather than 36.
    EXPECT_EQ(origin.alphamapArraySize, Vector3i(35, 35, 3));
    EXPECT_EQ(origin.alphamapArray.size(), 35u * 35u * 3u);
    ChunkAlphamaps edge;
    FeedAlphamaps(*t, g, g.ToTerrainRelativePosition({1, 0, 1}), edge);
    // Chunk 1 starts at cell 32, so its block begins at 31. The end would be 67 but is cut to 64,
    // leaving 33 cells.
    EXPECT_EQ(edge.alphamapArrayOrigin, Vector2i(31, 31));
    EXPECT_EQ(edge.alphamapArraySize, Vector3i(64 - 31, 64 - 31, 3));  // ends at W and H
}

TEST(TerrainUtils, Conversions) {
    af::TerrainData t;
    t.SetHeightmapResolution(129);  // 128 hole cells
    t.SetSize({256, 50, 64});
    t.SetAlphamapResolution(64, 1);
    t.SetDetailResolution(256, 1);
    const af::Vector3 w = TerrainUtils::UVToWorldPosition(t, {0.5f, 0.2f, 0.25f});
    EXPECT_FLOAT_EQ(w.x, 128.0f);
    EXPECT_FLOAT_EQ(w.y, 10.0f);
    EXPECT_FLOAT_EQ(w.z, 16.0f);
    // The detail map is 256 / 64 = 4 times as fine, so 3 becomes 12 and 63 becomes 252.
    EXPECT_EQ(TerrainUtils::AlphamapPositionToDetailMapPosition(t, 3, 63), Vector2i(12, 252));
    // Each horizontal axis scales by its own size: 100 / 256 * 128 = 50, but 33 / 64 * 128 = 66.
    // Height is only truncated.
    EXPECT_EQ(TerrainUtils::TerrainRelativePositionToHolePosition(t, {100, 7.9f, 33}), Vector3i(50, 7, 66));
}

}  // namespace
}  // namespace burrow
