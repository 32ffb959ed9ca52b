// Hole votes to terrain holes: the cell rules, batching once per frame, restoring, and the hole file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "burrow_test_scene.h"
#include "game_dig.h"

namespace burrow {
namespace {

namespace fs = std::filesystem;
using aftest::BurrowTestScene;
using aftest::LogCapture;
using aftest::TempFolder;

struct CutterFixture {
    explicit CutterFixture(int resolutionMult = 1, int resolution = 65, float size = 64)
        : scene(resolutionMult),
          system(scene.AddPreparedTerrain({.resolution = resolution, .size = size})),
          cutter(*dynamic_cast<TerrainCutter20193*>(system.cutter.get())),
          data(*system.Terrain->terrainData) {
        scene.world.Step(0.02f);  // the apply requested by loading
    }
    // Votes for the given voxel columns (x, z) of a chunk.
    std::vector<int> Votes(std::initializer_list<std::pair<int, int>> columns) const {
        std::vector<int> votes(size_t(cutter.sizeOfMesh) * size_t(cutter.sizeOfMesh), 0);
        for (auto [x, z] : columns)
            votes[size_t(x + z * cutter.sizeOfMesh)] = 3;
        return votes;
    }
    BurrowTestScene scene;
    BurrowSystem& system;
    TerrainCutter20193& cutter;
    af::TerrainData& data;
};

TEST(TerrainCutter, OnlyTheCurrentKindIsAccepted) {
    CutterFixture f;
    EXPECT_TRUE(TerrainCutter::IsGoodVersion(&f.cutter));
    EXPECT_FALSE(TerrainCutter::IsGoodVersion(nullptr));
    EXPECT_EQ(f.cutter.holesResolution, 64);
    EXPECT_EQ(f.cutter.sizeOfMeshHoles, 32);
}

TEST(TerrainCutter, WithOneColumnPerCellEachCellFollowsItsColumn) {
    CutterFixture f;
    // Chunk (1, 0, 0): voxel position (32, 0, 0), hole cells from column 32.
    f.cutter.Cut(f.Votes({{0, 0}, {5, 7}, {31, 31}}), {32, 0, 0}, {1, 0, 0});
    EXPECT_FALSE(f.data.IsHole(32, 0));  // published only at the end of the frame
    f.cutter.Apply(true);
    f.scene.world.Step(0.02f);
    EXPECT_TRUE(f.data.IsHole(32, 0));
    EXPECT_TRUE(f.data.IsHole(37, 7));
    EXPECT_TRUE(f.data.IsHole(63, 31));
    EXPECT_FALSE(f.data.IsHole(36, 7));
    EXPECT_FALSE(f.data.IsHole(5, 7));
    EXPECT_EQ(aftest::HoleCount(f.data), 3);
}

TEST(TerrainCutter, WithTwoColumnsPerCellAnyOfTheFourCuts) {
    // ResolutionMult 2: 64 voxel columns over 32 hole cells, 16 cells per chunk edge.
    CutterFixture f(2, 33, 32);
    ASSERT_EQ(f.cutter.voxResolution, 2);
    ASSERT_EQ(f.cutter.sizeOfMeshHoles, 16);
    f.cutter.Cut(f.Votes({{3, 0}, {4, 5}, {9, 9}}), {32, 0, 0}, {1, 0, 0});
    f.cutter.Apply(true);
    f.scene.world.Step(0.02f);
    // Cells (column x/2, row z/2) from column 16 of the hole map.
    EXPECT_TRUE(f.data.IsHole(16 + 1, 0));
    EXPECT_TRUE(f.data.IsHole(16 + 2, 2));
    EXPECT_TRUE(f.data.IsHole(16 + 4, 4));
    EXPECT_EQ(aftest::HoleCount(f.data), 3);
}

TEST(TerrainCutter, ManyCutsInAFramePublishOnceWithTheLastState) {
    CutterFixture f;
    const uint64_t revision = f.data.holesRevision();
    f.cutter.Cut(f.Votes({{1, 1}}), {0, 0, 0}, {0, 0, 0});
    f.cutter.Cut(f.Votes({{2, 2}}), {0, -32, 0}, {0, -1, 0});  // same columns, another layer: same rectangle
    f.cutter.Cut(f.Votes({{3, 3}}), {32, 0, 32}, {1, 0, 1});
    EXPECT_EQ(f.cutter.delayedHolesToApply.size(), 3u);
    EXPECT_EQ(f.cutter.delayedHolesToApply[0].Holes, f.cutter.delayedHolesToApply[1].Holes);
    f.cutter.Apply(true);
    f.cutter.Apply(true);
    f.scene.world.Step(0.02f);
    EXPECT_EQ(f.data.holesRevision(), revision + 1);
    EXPECT_TRUE(f.data.IsHole(1, 1));
    EXPECT_TRUE(f.data.IsHole(2, 2));
    EXPECT_TRUE(f.data.IsHole(35, 35));
    EXPECT_TRUE(f.cutter.delayedHolesToApply.empty());
    f.scene.world.Step(0.02f);  // nothing pending: no further publication
    EXPECT_EQ(f.data.holesRevision(), revision + 1);
}

TEST(TerrainCutter, UnCutRestoresOnlyVotedHoles) {
    CutterFixture f;
    f.cutter.Cut(f.Votes({{4, 4}, {5, 5}}), {0, 0, 0}, {0, 0, 0});
    f.cutter.Apply(true);
    f.scene.world.Step(0.02f);
    ASSERT_EQ(aftest::HoleCount(f.data), 2);
    // A reset over one cut cell and one never cut: the first comes back, the second stays surface.
    f.cutter.UnCut(f.Votes({{4, 4}, {9, 9}}), {0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(f.data.IsHole(4, 4));  // written at once
    EXPECT_TRUE(f.data.IsHole(5, 5));
    EXPECT_FALSE(f.data.IsHole(9, 9));
    EXPECT_TRUE(f.data.holesSyncPending());
    f.cutter.Apply(true);
    f.scene.world.Step(0.02f);
    EXPECT_FALSE(f.data.holesSyncPending());
}

TEST(TerrainCutter, ResetDigThroughTheSystemRestoresTheTerrain) {
    CutterFixture f;
    ASSERT_TRUE(aftest::GameDig(f.system, {20, 9.8f, 20}));
    f.scene.world.Step(0.02f);
    ASSERT_TRUE(f.data.IsHole(20, 20));
    ASSERT_TRUE(f.system.Modify(BrushType::Sphere, ActionType::Reset, 1, {20, 9.8f, 20}, 3, 0, false, 0,
                                false, false));
    f.scene.world.Step(0.02f);
    EXPECT_EQ(aftest::HoleCount(f.data), 0);
}

TEST(TerrainCutter, HoleFileIsOneByteACellColumnsFirst) {
    CutterFixture f(1, 513, 512);
    af::Grid2D<bool> holes(1, 2, false);  // row 3, columns 1 and 2
    f.data.SetHoles(1, 3, holes);
    TempFolder folder("holes");
    const std::string path = folder.path() + "/TransparencyMap.asset";
    ASSERT_TRUE(f.cutter.SaveTo(path));
    EXPECT_EQ(fs::file_size(path), 262144u);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto cell = [&](int x, int z) { return bytes[size_t(x) * 512 + size_t(z)]; };
    EXPECT_EQ(cell(1, 3), 0);
    EXPECT_EQ(cell(2, 3), 0);
    EXPECT_EQ(cell(3, 1), 1);
    EXPECT_EQ(cell(0, 0), 1);
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // Back into a clean map.
    f.data.SetHoles(0, 0, af::Grid2D<bool>(512, 512, true));
    ASSERT_TRUE(f.cutter.LoadFrom(path));
    EXPECT_TRUE(f.data.IsHole(1, 3));
    EXPECT_TRUE(f.data.IsHole(2, 3));
    EXPECT_FALSE(f.data.IsHole(3, 1));
    EXPECT_EQ(aftest::HoleCount(f.data), 2);
}

TEST(TerrainCutter, MissingOrShortHoleFileLeavesTheMap) {
    CutterFixture f;
    f.data.SetHoles(7, 7, af::Grid2D<bool>(1, 1, false));
    TempFolder folder("holes");
    EXPECT_TRUE(f.cutter.LoadFrom(folder.path() + "/none.asset"));
    EXPECT_TRUE(f.data.IsHole(7, 7));
    const std::string path = folder.path() + "/short.asset";
    std::ofstream(path, std::ios::binary) << std::string(100, '\0');
    LogCapture log;
    EXPECT_FALSE(f.cutter.LoadFrom(path));
    EXPECT_TRUE(log.Contains("fewer than 4096 bytes"));
    EXPECT_EQ(aftest::HoleCount(f.data), 1);
}

TEST(TerrainCutter, LongerHoleFileLeavesTheMap) {
    CutterFixture f;
    f.data.SetHoles(7, 7, af::Grid2D<bool>(1, 1, false));
    TempFolder folder("holes");
    // A map one byte longer than this terrain's: all holes, so reading it would open the whole map.
    const std::string path = folder.path() + "/long.asset";
    std::ofstream(path, std::ios::binary) << std::string(4097, '\0');
    LogCapture log;
    EXPECT_FALSE(f.cutter.LoadFrom(path));
    EXPECT_TRUE(log.Contains("more than 4096 bytes"));
    EXPECT_EQ(aftest::HoleCount(f.data), 1);
}

TEST(TerrainCutter, RefreshForgetsCachedRectangles) {
    CutterFixture f;
    f.cutter.GetCreateHoles({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(f.cutter.holesPerChunk.size(), 1u);
    // A hole written behind the cutter's back is seen after a refresh.
    f.data.SetHoles(2, 2, af::Grid2D<bool>(1, 1, false));
    f.cutter.Refresh();
    EXPECT_TRUE(f.cutter.holesPerChunk.empty());
    EXPECT_FALSE(f.cutter.GetCreateHoles({0, 0, 0}, {0, 0, 0}).at(2, 2));
}

}  // namespace
}  // namespace burrow
