// The scene objects of a chunk: names, layout, levels of detail, the collider level and mesh swaps.
#include <gtest/gtest.h>

#include "burrow_test_scene.h"
#include "game_dig.h"

namespace burrow {
namespace {

using aftest::BurrowTestScene;
using aftest::ChunkAt;
using aftest::GameDig;
using aftest::LogCapture;

TEST(ChunkObjects, LayoutNamesAndLift) {
    BurrowTestScene scene;
    // Layer and tag are set before the dig creates the chunk; the checks below find them on the
    // objects made from then on.
    scene.master->SetLayer(9);
    scene.master->SetChunksTag(std::string("Ground"));
    BurrowSystem& system = scene.AddPreparedTerrain({.resolution = 129, .size = 128});
    // 40 / 32 = 1.25 and 70 / 32 = 2.19, so the dig lands in chunk (1, 0, 2).
    ASSERT_TRUE(GameDig(system, {40.0f, 9.8f, 70.0f}));
    Chunk* chunk = ChunkAt(system, {1, 0, 2});
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->sceneObject().name(), "Chunk_1_0_2");
    EXPECT_EQ(chunk->transform().parent(), &system.transform());
    EXPECT_EQ(chunk->sceneObject().layer(), 9);
    // Only the transform carries the 0.001 lift. WorldPosition and VoxelPosition leave it out, so
    // voxel arithmetic stays on exact multiples of 32.
    EXPECT_EQ(chunk->transform().localPosition(), af::Vector3(32, 0.001f, 64));
    EXPECT_EQ(chunk->WorldPosition(), af::Vector3(32, 0, 64));
    EXPECT_EQ(chunk->VoxelPosition(), Vector3i(32, 0, 64));

    ASSERT_NE(chunk->VoxelChunk(), nullptr);
    EXPECT_EQ(chunk->VoxelChunk()->sceneObject().name(), "VoxelChunk");
    ChunkLODGroup& group = *chunk->chunkLodGroup;
    EXPECT_EQ(group.sceneObject().name(), "ChunkLODGroup_1_0_2");
    EXPECT_EQ(group.sceneObject().tag(), "Ground");
    ASSERT_EQ(group.LODCount(), 3);
    ASSERT_TRUE(group.lodGroup);
    EXPECT_EQ(group.lodGroup->lodCount(), 3);
    EXPECT_FLOAT_EQ(group.lodGroup->GetLODs()[0].screenRelativeTransitionHeight, 0.1f);
    EXPECT_FLOAT_EQ(group.lodGroup->GetLODs()[1].screenRelativeTransitionHeight, 0.05f);
    // The heights fall from level to level, and a last threshold of 0 leaves no screen size below
    // it that would belong to no level.
    EXPECT_FLOAT_EQ(group.lodGroup->GetLODs()[2].screenRelativeTransitionHeight, 0.0f);
    for (int i = 0; i < 3; ++i) {
        ChunkObject& level = *group.chunks[size_t(i)];
        EXPECT_EQ(level.sceneObject().name(), "ChunkObject_1_0_2");
        EXPECT_EQ(level.transform().parent(), &group.transform());
        EXPECT_EQ(level.hasCollider, i == 0);
        // Levels other than the collider level have no collider component at all, so code that
        // walks the levels must expect a null meshCollider.
        EXPECT_EQ(bool(level.meshCollider), i == 0);
        EXPECT_EQ(level.sceneObject().layer(), 9);
    }
    // A level's index is not its LOD value: index 0 gives 1 and index 2 gives 4.
    EXPECT_EQ(ChunkLODGroup::IndexToLod(0), 1);
    EXPECT_EQ(ChunkLODGroup::IndexToLod(2), 4);
}

TEST(ChunkObjects, LevelsShowTheirMeshesAndTheColliderLevelCollides) {
    BurrowTestScene scene;
    // Moves the collider off the finest level, so that a collider wrongly tied to index 0 would
    // show up below.
    scene.master->SetColliderLodIndex(1);
    BurrowSystem& system = scene.AddPreparedTerrain();
    ASSERT_TRUE(GameDig(system, {20.0f, 9.8f, 20.0f}));
    ChunkLODGroup& group = *ChunkAt(system, {0, 0, 0})->chunkLodGroup;
    for (int i = 0; i < 3; ++i) {
        ChunkObject& level = *group.chunks[size_t(i)];
        ASSERT_TRUE(level.Mesh()) << i;
        EXPECT_GT(level.Mesh()->triangleCount(), 0);
        EXPECT_TRUE(level.meshRenderer->enabled());
        // The renderer has to point at the very mesh the level reports, not at a copy with equal
        // contents.
        EXPECT_EQ(level.meshRenderer->mesh(), level.Mesh().get());
        EXPECT_EQ(level.hasCollider, i == 1);
    }
    // Finer levels have more triangles; the collider carries level 1's own mesh.
    EXPECT_GT(group.chunks[0]->Mesh()->triangleCount(), group.chunks[1]->Mesh()->triangleCount());
    ChunkObject& colliderLevel = *group.chunks[1];
    EXPECT_TRUE(colliderLevel.meshCollider->enabled());
    EXPECT_EQ(colliderLevel.meshCollider->sharedMesh().get(), colliderLevel.Mesh().get());
    // Navigation keeps using level 0 even though the collider sits on level 1; the two choices are
    // independent.
    EXPECT_EQ(group.GetMeshForNavigation().get(), group.chunks[0]->Mesh().get());
}

TEST(ChunkObjects, WithoutLevelsOneLevelCarriesTheCollider) {
    BurrowTestScene scene(1, /*createLODs=*/false);
    // Index 2 does not exist when there is a single level. The collider must then land on level 0
    // rather than vanish.
    scene.master->SetColliderLodIndex(2);
    BurrowSystem& system = scene.AddPreparedTerrain();
    ASSERT_TRUE(GameDig(system, {20.0f, 9.8f, 20.0f}));
    ChunkLODGroup& group = *ChunkAt(system, {0, 0, 0})->chunkLodGroup;
    EXPECT_EQ(group.LODCount(), 1);
    EXPECT_FALSE(group.lodGroup);
    ASSERT_TRUE(group.chunks[0]->meshCollider);
    EXPECT_TRUE(group.chunks[0]->meshCollider->enabled());
    EXPECT_EQ(group.chunks[0]->meshCollider->sharedMesh().get(), group.chunks[0]->Mesh().get());
}

TEST(ChunkObjects, UntouchedChunkShowsNothing) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain({.resolution = 129, .size = 128});
    Chunk* chunk = nullptr;
    // The return value tells whether the chunk was already there: false for the call that creates
    // it, true for the next. Both calls hand the chunk back through the second argument.
    EXPECT_FALSE(system.GetOrCreateChunk({2, 0, 2}, chunk));
    EXPECT_TRUE(system.GetOrCreateChunk({2, 0, 2}, chunk));
    chunk->RebuildMeshes();
    EXPECT_FALSE(chunk->HasVisualMesh());
    for (auto& level : chunk->chunkLodGroup->chunks) {
        EXPECT_FALSE(level->Mesh());
        EXPECT_FALSE(level->meshRenderer->enabled());
    }
    // The collider component exists on level 0 but stays disabled, since there is no mesh to
    // collide with.
    EXPECT_FALSE(chunk->chunkLodGroup->chunks[0]->meshCollider->enabled());
}

TEST(ChunkObjects, MeshesAreRecycledOnceNothingHoldsThem) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain();
    // Raw pointers on purpose: they are only compared for identity, and a shared_ptr here would
    // count as a holder and prevent the reuse being tested.
    std::vector<const af::Mesh*> seen;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(GameDig(system, {20.5f + 0.3f * float(i), 9.8f, 20.5f}));
        seen.push_back(ChunkAt(system, {0, 0, 0})->chunkLodGroup->chunks[2]->Mesh().get());
    }
    // Two meshes alternate per level once warmed up.
    EXPECT_EQ(seen[2], seen[0]);
    // A rebuild fills the mesh that is not on show and swaps it in, so the one shown two digs ago
    // comes back: digs 0 and 2 share a mesh, as do digs 1 and 3.
    EXPECT_EQ(seen[3], seen[1]);
    EXPECT_NE(seen[0], seen[1]);
    // A mesh still held elsewhere (a navigation source, say) is never refilled under its reader.
    std::shared_ptr<af::Mesh> held = ChunkAt(system, {0, 0, 0})->chunkLodGroup->chunks[2]->Mesh();
    const int triangles = held->triangleCount();
    // Four more digs are enough for a two-mesh rotation to come round to the held mesh twice. An
    // unchanged triangle count and a different current mesh show that it was passed over.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(GameDig(system, {22.5f + 0.3f * float(i), 9.8f, 20.5f}));
    EXPECT_EQ(held->triangleCount(), triangles);
    EXPECT_NE(ChunkAt(system, {0, 0, 0})->chunkLodGroup->chunks[2]->Mesh(), held);
}

TEST(ChunkObjects, MissingVoxelStoreIsRepairedWithAMessage) {
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddPreparedTerrain();
    ASSERT_TRUE(GameDig(system, {20.0f, 9.8f, 20.0f}));
    Chunk* chunk = ChunkAt(system, {0, 0, 0});
    scene.world.Destroy(chunk->VoxelChunk()->sceneObject());
    scene.world.Step(0.02f);
    // The chunk outlives its voxel child. The lookup then gives null and the chunk counts as not
    // loaded, which is the state LazyLoad has to repair.
    ASSERT_EQ(chunk->VoxelChunk(), nullptr);
    EXPECT_FALSE(chunk->IsLoaded());
    // Capturing starts just before LazyLoad, so the message can only come from the repair.
    LogCapture log;
    chunk->LazyLoad();
    EXPECT_TRUE(
        log.Contains("VoxelChunk component is missing from Chunk children. Chunk Chunk_0_0_0 is in "
                     "incoherent state. Creating a new VoxelChunk to fix this..."));
    EXPECT_TRUE(chunk->IsLoaded());
}

}  // namespace
}  // namespace burrow
