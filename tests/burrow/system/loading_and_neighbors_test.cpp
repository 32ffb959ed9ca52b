// Binding to the terrain, reloading, bounds, and terrains side by side.
#include <gtest/gtest.h>

#include "burrow_test_scene.h"
#include "game_dig.h"

namespace burrow {
namespace {

using aftest::BurrowTestScene;
using aftest::ChunkAt;
using aftest::GameDig;
using aftest::LogCapture;
using aftest::TerrainSetup;

TEST(BurrowSystemSetUp, NeedsATerrainParentAndTheSettings) {
    {
        // The inner block ends this scene, and the master it brings, before the second case
        // starts.
        BurrowTestScene scene;
        auto& loose = scene.world.CreateObject("Loose").AddComponent<BurrowSystem>();
        LogCapture log;
        loose.PreInit(false);
        EXPECT_TRUE(log.Contains("BurrowSystem component can only be added as a child of a terrain."));
        EXPECT_FALSE(loose.IsInitialized());
    }
    // A plain world, because BurrowTestScene would supply the master whose absence is tested here.
    // The terrain parent and its data are in place, so the master is what PreInit finds lacking.
    af::World world;
    af::Terrain& terrain = world.CreateObject("Terrain").AddComponent<af::Terrain>();
    terrain.terrainData = std::make_shared<af::TerrainData>();
    terrain.terrainData->SetHeightmapResolution(65);
    auto& system = world.CreateObject("Burrow", &terrain.transform()).AddComponent<BurrowSystem>();
    LogCapture log;
    system.PreInit(false);
    EXPECT_TRUE(log.Contains("A BurrowMaster is required in the scene."));
    EXPECT_FALSE(system.IsInitialized());
}

TEST(BurrowSystemSetUp, InitComputesTheScalesAndResetsTheTransforms) {
    BurrowTestScene scene(2);
    af::Terrain& terrain = scene.AddTerrain({.resolution = 65, .size = 128});
    // Scale and offset are set away from their defaults before Prepare; otherwise the reset checks
    // at the end would pass without any reset.
    terrain.transform().SetLocalScale({2, 2, 2});
    BurrowSystem& system = scene.AddSystem(terrain, "g");
    system.transform().SetLocalPosition({3, 4, 5});
    scene.Prepare(system);
    EXPECT_TRUE(system.IsInitialized());
    EXPECT_EQ(system.HeightmapScale(), af::Vector3(1, 0.5f, 1));  // (128 / 64) / 2, y = 1 / 2
    // One hole cell spans 128 / 64 = 2 units in x and z. Unlike the heightmap scale it is not
    // divided by the two voxels per unit.
    EXPECT_EQ(system.HoleMapScale(), af::Vector3(2, 1, 2));
    EXPECT_EQ(system.CutMargin(), af::Vector3(4.2f, 2.1f, 4.2f));
    // Integer arithmetic: 130 / 32 = 4, minus 1 gives 3. That is the index of the last chunk
    // column, not the number of columns.
    EXPECT_EQ(system.TerrainChunkWidth(), 65 * 2 / 32 - 1);
    EXPECT_EQ(terrain.transform().localScale(), af::Vector3(1, 1, 1));
    EXPECT_EQ(system.transform().localPosition(), af::Vector3(0, 0, 0));
    EXPECT_TRUE(TerrainCutter::IsGoodVersion(system.cutter.get()));
}

TEST(BurrowSystemSetUp, HolesWithTwoColumnsPerCellThroughADig) {
    BurrowTestScene scene(2);
    BurrowSystem& system = scene.AddPreparedTerrain({.resolution = 33, .size = 32});
    ASSERT_TRUE(GameDig(system, {10, 9.8f, 10}));  // voxel column (20, 20) in half-unit columns
    // Cuts reach the terrain's hole data during a frame, so the map is read only after one has
    // run.
    scene.world.Step(0.02f);
    const af::TerrainData& data = *system.Terrain->terrainData;
    // The dug column votes for columns 19..20 on each axis: hole cells 9 and 10.
    EXPECT_TRUE(data.IsHole(9, 9));
    EXPECT_TRUE(data.IsHole(10, 10));
    // Two cells on each axis make 2 x 2 = 4 holes. With two voxel columns per cell, 19 / 2 = 9 and
    // 20 / 2 = 10.
    EXPECT_EQ(aftest::HoleCount(data), 4);
}

TEST(BurrowSystemReload, LoadVoxelsKeepsChunkObjectsRebuildRecreatesThem) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain({.guid = "r"}, true);
    ASSERT_TRUE(GameDig(system, {20, 9.8f, 20}));
    // The dig has to be on disk first, since the full rebuild below makes the chunk again from its
    // file.
    ASSERT_TRUE(system.PersistAtRuntime());
    // A Ref turns false once its object is destroyed, which the rebuild check relies on. A raw
    // pointer would dangle there.
    const af::Ref<Chunk> before = ChunkAt(system, {0, 0, 0});

    system.Reload(LoadType::Minimal_and_LoadVoxels);
    // The lighter reload fills the existing chunk again, so references held elsewhere stay valid.
    EXPECT_EQ(ChunkAt(system, {0, 0, 0}), before.get());
    EXPECT_TRUE(before->HasVisualMesh());

    system.Reload(LoadType::Minimal_and_LoadVoxels_and_RebuildMeshes);
    EXPECT_FALSE(before);  // destroyed (at once outside a frame) and made again from its file
    Chunk* after = ChunkAt(system, {0, 0, 0});
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->HasVisualMesh());
    scene.world.Step(0.02f);
    int named = 0;
    // Counts the children by name after a frame, to catch an old chunk object left beside its
    // replacement.
    for (af::Transform* child : system.transform().children())
        named += child->sceneObject().name() == "Chunk_0_0_0" ? 1 : 0;
    EXPECT_EQ(named, 1);
}

TEST(BurrowSystemReload, ChunkOfAnotherSystemIsReported) {
    BurrowTestScene scene;
    BurrowSystem& a = scene.AddPreparedTerrain({.guid = "a"});
    BurrowSystem& b = scene.AddPreparedTerrain({.position = {200, 0, 0}, .guid = "b"});
    ASSERT_TRUE(GameDig(b, {220, 9.8f, 20}));
    // Puts a chunk that belongs to b among a's children, where a's reload comes across it and
    // finds references to the wrong system.
    ChunkAt(b, {0, 0, 0})->transform().SetParent(&a.transform());
    LogCapture log;
    a.Reload(LoadType::Minimal);
    EXPECT_TRUE(log.Contains("Chunk is badly defined. Missing/wrong cutter and/or burrow reference."));
}

TEST(BurrowSystemBounds, StartAtTheOriginAndGrowWithChunks) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain({.resolution = 129, .size = 128});
    ASSERT_TRUE(GameDig(system, {70, 9.8f, 100}));  // chunk (2, 0, 3)
    const af::Bounds b = system.Bounds();
    // The running bounds start at the terrain's origin and are extended by each new chunk, so they
    // cover 0..96 in x although the only chunk spans 64..96.
    EXPECT_EQ(b.min(), af::Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), af::Vector3(96, 32, 128));
    // Recomputing drops the origin: what remains is the box of chunk (2, 0, 3), from (64, 0, 96)
    // to (96, 32, 128).
    system.ComputeBounds();  // from the chunks alone
    EXPECT_EQ(system.Bounds().min(), af::Vector3(64, 0, 96));
    EXPECT_EQ(system.Bounds().max(), af::Vector3(96, 32, 128));
}

// Nine terrains of 64 units in a 3 x 3 block; the centre one asks who owns chunks around it.
struct Block {
    BurrowTestScene scene;
    // Pointers into the scene, which owns the objects. Entries stay null for corners that were
    // left out.
    BurrowSystem* systems[3][3] = {};  // [x][z]
    af::Terrain* terrains[3][3] = {};

    explicit Block(bool withCorners = true) {
        for (int x = 0; x < 3; ++x)
            for (int z = 0; z < 3; ++z) {
                // Without corners only the cells with x or z equal to 1 remain, a plus of five
                // terrains.
                if (!withCorners && x != 1 && z != 1) continue;
                std::string guid = "t00";
                // The name encodes the grid position: x = 2, z = 0 gives "t20".
                guid[1] = char('0' + x);
                guid[2] = char('0' + z);
                terrains[x][z] =
                    &scene.AddTerrain({.position = {64.0f * float(x), 0, 64.0f * float(z)}, .name = guid});
                systems[x][z] = &scene.Prepare(scene.AddSystem(*terrains[x][z], guid));
            }
        // Linking needs a second pass, because a terrain's right and top neighbours do not exist
        // yet when it is created.
        for (int x = 0; x < 3; ++x)
            for (int z = 0; z < 3; ++z) {
                if (!terrains[x][z]) continue;
                // Gives null outside the grid as well as for a corner left out, so both end up as
                // a missing link.
                auto at = [&](int i, int j) -> af::Terrain* {
                    return i < 0 || j < 0 || i > 2 || j > 2 ? nullptr : terrains[i][j];
                };
                // The order is left, top, right, bottom, with top towards +z.
                terrains[x][z]->SetNeighbors(at(x - 1, z), at(x, z + 1), at(x + 1, z), at(x, z - 1));
            }
    }
};

TEST(BurrowSystemNeighbors, OwnerOfEveryChunkAroundATerrain) {
    Block block;
    BurrowSystem& centre = *block.systems[1][1];
    // The coordinates below depend on this: chunk columns 0 and 1 belong to the centre, -1 lies to
    // the left or below, and 2 to the right or above.
    ASSERT_EQ(centre.TerrainChunkWidth(), 1);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            // dx = 1, dz = -1 gives chunk (2, 0, -1), owned by systems[2][0]. For a zero offset x
            // uses column 1 and z column 0, so both inner edges are covered.
            const Vector3i cp(dx < 0 ? -1 : dx == 0 ? 1 : 2, 0, dz < 0 ? -1 : dz == 0 ? 0 : 2);
            EXPECT_EQ(centre.GetNeighborSystemAt(cp), block.systems[1 + dx][1 + dz]) << cp.ToString();
        }
    EXPECT_EQ(BurrowSystem::GetBurrowSystemOf(block.terrains[2][0]), block.systems[2][0]);
    EXPECT_EQ(BurrowSystem::GetBurrowSystemOf(nullptr), nullptr);
}

TEST(BurrowSystemNeighbors, CornersFallBackToTheOtherPath) {
    Block block(/*withCorners=*/false);
    BurrowSystem& centre = *block.systems[1][1];
    // Both side neighbours exist, but neither has a link on to the corner, so the search ends in
    // null.
    EXPECT_EQ(centre.GetNeighborSystemAt({-1, 0, -1}), nullptr);
    // Give the bottom neighbour a left link only: the corner is found through it.
    block.terrains[1][1]->leftNeighbor = nullptr;
    af::Terrain& corner = block.scene.AddTerrain({.position = {0, 0, 0}, .name = "corner"});
    BurrowSystem& cornerSystem = block.scene.Prepare(block.scene.AddSystem(corner, "corner"));
    block.terrains[1][0]->leftNeighbor = &corner;
    // The centre's left link was cut, so the way left and then down is closed; only down and then
    // left leads to the corner.
    EXPECT_EQ(centre.GetNeighborSystemAt({-1, 0, -1}), &cornerSystem);
    // Straight to the left there is no second route. The left system still exists, but without the
    // link it is not found.
    EXPECT_EQ(centre.GetNeighborSystemAt({-1, 0, 0}), nullptr);
}

TEST(BurrowSystemNeighbors, FiltersReadAcrossTheTerrainBorder) {
    Block block;
    BurrowSystem& left = *block.systems[0][1];
    BurrowSystem& right = *block.systems[1][1];
    // A pit right at the border x = 64, dug on both sides.
    GameDig(left, {64, 8, 80}, 3);
    // The same pit is local (64, 8, 16) for the left terrain and (0, 8, 16) for the right one, so
    // it touches chunk (1, 0, 0) there and (0, 0, 0) here.
    GameDig(right, {64, 8, 80}, 3);
    Chunk* edge = ChunkAt(right, {0, 0, 0});
    ASSERT_NE(edge, nullptr);
    const VoxelChunk& store = edge->VoxelChunk()->store;
    ASSERT_NE(ChunkAt(left, {1, 0, 0}), nullptr);
    // The right terrain's chunk at x = -1 is the left terrain's chunk 1.
    const std::span<const Voxel> across = VoxelChunk::LoadVoxelsView(right, {-1, 0, 0});
    // Equal addresses show that the neighbour's voxels are viewed in place, not copied. Such a
    // span is valid only as long as that chunk keeps its array.
    EXPECT_EQ(across.data(), ChunkAt(left, {1, 0, 0})->VoxelChunk()->store.voxelArray.data());
    EXPECT_EQ(store.voxelArray.size(), across.size());
    // Without a neighbour there the border reads as a missing chunk.
    EXPECT_TRUE(VoxelChunk::LoadVoxelsView(*block.systems[0][1], {-1, 0, 0}).empty());
}

}  // namespace
}  // namespace burrow

namespace burrow {
namespace {

TEST(BurrowSystemFilters, SmoothAcrossChunksForgetsItsSnapshotsWhenApplied) {
    aftest::BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain({.resolution = 129, .size = 128});
    // x = 32 is the border between chunk columns 0 and 1, so the pit and the smoothing over it
    // involve both.
    ASSERT_TRUE(GameDig(system, {32, 8, 40}, 3));
    // A copy, since smoothing changes the chunk's voxels; a reference would compare the array with
    // itself.
    const std::vector<Voxel> before = aftest::ChunkAt(system, {1, 0, 1})->VoxelChunk()->store.voxelArray;
    ASSERT_TRUE(
        system.Modify(BrushType::Sphere, ActionType::Smooth, 1, {32, 8, 40}, 2, 0, false, 0, false, false));
    // Smoothing belongs to the actions that need an apply step, and the snapshot check below
    // depends on that step having run.
    EXPECT_TRUE(system.kernelActionNeedsApply);
    bool changed = false;
    const std::vector<Voxel>& after = aftest::ChunkAt(system, {1, 0, 1})->VoxelChunk()->store.voxelArray;
    for (size_t i = 0; i < after.size() && !changed; ++i)
        changed = after[i].Value != before[i].Value;
    EXPECT_TRUE(changed);
    // Checked on every chunk, not just the two at the border: a snapshot left behind would hold
    // voxels from before this smoothing.
    for (auto& [cp, chunk] : system.chunks)
        EXPECT_TRUE(chunk->VoxelChunk()->store.voxelArrayBeforeSmooth.empty()) << cp.ToString();
}

}  // namespace
}  // namespace burrow
