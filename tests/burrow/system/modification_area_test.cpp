// Which chunks a modification reaches, and what the synchronous form does with them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "burrow_test_scene.h"
#include "game_dig.h"

namespace burrow {
namespace {

using aftest::BurrowTestScene;
using aftest::ChunkAt;
using aftest::GameDig;
using aftest::LogCapture;

TEST(BurrowSystemArea, WorkedExampleReachesOneChunkAfterClamping) {
    // 32-cell chunks, one voxel column per unit, hole cells of one unit: CutMargin (2.1, 2.1, 2.1), so a
    // 0.7 brush reaches m = trunc(2.8) + 1 = 3 columns and t = 3 layers: columns x 37..43, z -2..4,
    // layers 7..13 widened to the terrain at 10 (9..11).
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain({.resolution = 129, .size = 128});
    const ModificationArea area = system.GetAreaToModify(ActionType::Dig, 4, {40.5f, 10.2f, 1.9f}, 0.7f);
    ASSERT_TRUE(area.NeedsModification);
    EXPECT_EQ(area.Min, Vector3i(1, 0, -1));
    EXPECT_EQ(area.Max, Vector3i(1, 0, 0));
    EXPECT_EQ(area.OperationTerrainPosition, af::Vector3(40.5f, 10.2f, 1.9f));

    ASSERT_TRUE(GameDig(system, {40.5f, 10.2f, 1.9f}));
    EXPECT_EQ(system.chunks.size(), 1u);
    EXPECT_NE(ChunkAt(system, {1, 0, 0}), nullptr);
    EXPECT_EQ(system.lastModification.chunksTouched, 1);
}

TEST(BurrowSystemArea, TerrainPositionIsSubtracted) {
    BurrowTestScene scene;
    BurrowSystem& system =
        scene.AddPreparedTerrain({.resolution = 129, .size = 128, .position = {100, -5, 200}});
    const ModificationArea area = system.GetAreaToModify(ActionType::Dig, 4, {140.5f, 5.2f, 201.9f}, 0.7f);
    ASSERT_TRUE(area.NeedsModification);
    EXPECT_EQ(area.Min, Vector3i(1, 0, -1));
    EXPECT_EQ(area.Max, Vector3i(1, 0, 0));
}

TEST(BurrowSystemArea, DigHighAboveStillReachesTheSurfaceChunks) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain({.resolution = 129, .size = 128});
    const ModificationArea area = system.GetAreaToModify(ActionType::Dig, 4, {40.5f, 60.0f, 40.5f}, 0.7f);
    ASSERT_TRUE(area.NeedsModification);
    // Layers from trunc(10) - 1 = 9 (chunk 0) up to 60 + 3 = 63 (chunk 1).
    EXPECT_EQ(area.Min.y, 0);
    EXPECT_EQ(area.Max.y, 1);

    ASSERT_TRUE(GameDig(system, {40.5f, 60.0f, 40.5f}));
    Chunk* surface = ChunkAt(system, {1, 0, 1});
    ASSERT_NE(surface, nullptr);
    // Nothing is dug so high up, but the columns under the brush are marked as cut out of the terrain.
    const VoxelChunk& store = surface->VoxelChunk()->store;
    const Vector3i local(40 - 32, 10, 40 - 32);
    EXPECT_EQ(store.voxelArray[size_t(VoxelIndex(local.x, local.y, local.z, store.sizeVox))].Alteration(),
              Voxel::OnSurface);
    EXPECT_EQ(aftest::HoleCount(*system.Terrain->terrainData), 0);
}

TEST(BurrowSystemArea, WhollyOutsideTheTerrainIsNotTouched) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain();
    struct Case {
        af::Vector3 point;
        bool touched;
    };
    const Case cases[] = {
        {{-50, 10, 10}, false},  // far to the left: max chunk x < 0
        {{10, 10, -50}, false},  // far behind
        {{500, 10, 10}, false},  // beyond the last chunk column
        {{-1, 10, 10}, true},    // the margin still reaches column 0
        {{63.5f, 10, 63.5f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(system.GetAreaToModify(ActionType::Dig, 4, c.point, 0.7f).NeedsModification, c.touched)
            << c.point.x << " " << c.point.z;
    }
    EXPECT_FALSE(GameDig(system, {-50, 10, 10}));
    EXPECT_TRUE(system.chunks.empty());
}

TEST(BurrowSystemArea, NegativeOpacityOnlyForPaint) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain();
    LogCapture log;
    EXPECT_FALSE(
        system.Modify(BrushType::Sphere, ActionType::Dig, -1, {20, 10, 20}, 0.7f, 0, false, 1, false, false));
    EXPECT_TRUE(log.Contains("Opacity can only be negative when action type is 'Paint'"));
    EXPECT_TRUE(system.chunks.empty());
    EXPECT_TRUE(system.Modify(BrushType::Sphere, ActionType::Paint, -1, {20, 10, 20}, 0.7f, 0, false, 1,
                              false, false));
    EXPECT_FALSE(system.chunks.empty());
}

TEST(BurrowSystemArea, SynchronousDigShowsMeshesAndCutsHolesAtTheEndOfTheFrame) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain();
    const af::TerrainData& data = *system.Terrain->terrainData;
    ASSERT_TRUE(GameDig(system, {20.0f, 9.8f, 20.0f}));
    Chunk* chunk = ChunkAt(system, {0, 0, 0});
    ASSERT_NE(chunk, nullptr);
    EXPECT_TRUE(chunk->HasVisualMesh());
    EXPECT_TRUE(chunk->nextVisualMeshes.empty());
    EXPECT_TRUE(system.builtChunks.empty());
    // The hole map changes when the frame ends, once.
    EXPECT_FALSE(data.IsHole(20, 20));
    const uint64_t revision = data.holesRevision();
    scene.world.Step(0.02f);
    EXPECT_TRUE(data.IsHole(20, 20));
    EXPECT_FALSE(data.IsHole(10, 10));
    EXPECT_EQ(data.holesRevision(), revision + 1);
}

// A stroke's point and size come from input and scene data: NaN, infinities or far-off values are
// ignored with a warning instead of reaching undefined float-to-int casts or an endless height scan;
// a brush wider than the terrain still reaches all of it.
TEST(BurrowSystemArea, NonFiniteOrFarOffStrokesAreIgnored) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain({.resolution = 129, .size = 128});
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::pair<af::Vector3, float> strokes[] = {
        {{nan, 10, 40}, 0.7f}, {{40, inf, 40}, 0.7f}, {{40, 10, -inf}, 0.7f},
        {{40, 10, 40}, nan},   {{40, 10, 40}, inf},   {{3e30f, 10, 40}, 0.7f},
    };
    for (const auto& [point, radius] : strokes) {
        LogCapture log;
        EXPECT_FALSE(system.GetAreaToModify(ActionType::Dig, 4, point, radius).NeedsModification) << radius;
        EXPECT_TRUE(log.Contains("is ignored")) << radius;
    }
    const ModificationArea wide = system.GetAreaToModify(ActionType::Dig, 4, {40, 10, 40}, 5e5f);
    ASSERT_TRUE(wide.NeedsModification);
    EXPECT_LE(wide.Min.x, 0);
    EXPECT_GE(wide.Max.x, system.TerrainChunkWidth());
}

// Saturating float-to-int: what a cast would make undefined gets the nearest int, NaN gets 0.
TEST(BurrowSystemArea, FloatToIntConversionsSaturate) {
    const std::pair<double, int32_t> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {std::nan(""), 0},
        {1e30, INT32_MAX},
        {-1e30, INT32_MIN},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
        {2147483647.0, INT32_MAX},
        {-2147483648.0, INT32_MIN},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(af::Mathf::SaturateToInt(value), expected) << value;
    EXPECT_EQ(af::Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(af::Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Vector3i(af::Vector3(std::nanf(""), 1e20f, -7.5f)), Vector3i(0, INT32_MAX, -7));
}

}  // namespace
}  // namespace burrow
