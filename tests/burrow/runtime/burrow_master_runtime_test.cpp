// The runtime digging service: the request queue, single flight, refusals, and one frame to a result.
#include <gtest/gtest.h>

#include <filesystem>

#include "burrow/runtime/burrow_master_runtime.h"
#include "burrow_test_scene.h"

namespace burrow {
namespace {

namespace fs = std::filesystem;
using aftest::BurrowTestScene;
using aftest::ChunkAt;
using aftest::LogCapture;
using aftest::TerrainSetup;

// Sets up one 128-unit terrain with its system and the digging service. Tests either queue work
// through Request and let world.Step carry it out, or call Modify, which finishes before it
// returns. The two pointers refer to objects living in the scene, so they are valid as long as the
// fixture is.
struct RuntimeFixture {
    explicit RuntimeFixture(bool enablePersistence = false) {
        af::Terrain& terrain = scene.AddTerrain({.resolution = 129, .size = 128});
        system = &scene.AddSystem(terrain, "site");
        runtime = &scene.world.CreateObject("BurrowRuntime").AddComponent<BurrowMasterRuntime>();
        // Set before the first step, so that the choice is in place when Start prepares the
        // terrains.
        runtime->SetEnablePersistence(enablePersistence);
        scene.world.Step(0.02f);  // Start prepares the terrains
    }
    // The result says whether the queue had room, not whether the dig can be done: a smooth with
    // the wrong brush is still accepted and is refused when its turn comes.
    bool Request(af::Vector3 p, BrushType brush = BrushType::Sphere, ActionType action = ActionType::Dig) {
        return runtime->ModifyAsyncBuffured(p, brush, action, 1, 4.0f, 0.7f, false, false, 0, false, false);
    }
    BurrowTestScene scene;
    BurrowSystem* system = nullptr;
    BurrowMasterRuntime* runtime = nullptr;
};

TEST(BurrowMasterRuntime, PreparesTheTerrainsWhenItStarts) {
    RuntimeFixture f;
    EXPECT_TRUE(f.system->IsInitialized());
    ASSERT_EQ(f.runtime->burrowSystems.size(), 1u);
    EXPECT_EQ(f.runtime->burrowSystems[0].get(), f.system);
    EXPECT_TRUE(f.system->disablePersistence);
}

TEST(BurrowMasterRuntime, BufferAcceptsUpToItsSize) {
    RuntimeFixture f;
    EXPECT_EQ(f.runtime->BufferSize(), 1);
    EXPECT_TRUE(f.Request({20, 9.8f, 20}));
    EXPECT_FALSE(f.Request({21, 9.8f, 20}));
    EXPECT_EQ(f.runtime->Buffer().size(), 1u);
    // Sizes below one are raised to one, so the queue can always take a request.
    for (int size : {0, -3}) {
        f.runtime->SetBufferSize(size);
        EXPECT_EQ(f.runtime->BufferSize(), 1) << size;
    }
    // No frame has run, so the first request is still waiting. A size of 3 leaves room for two
    // more, and the third is turned away.
    f.runtime->SetBufferSize(3);
    EXPECT_TRUE(f.Request({22, 9.8f, 20}));
    EXPECT_TRUE(f.Request({23, 9.8f, 20}));
    EXPECT_FALSE(f.Request({24, 9.8f, 20}));
}

TEST(BurrowMasterRuntime, GameBrushIsShownTheFrameItWasRequested) {
    RuntimeFixture f;
    // The work is measured with a clock that says each chunk is instant.
    f.system->stopwatch.SetClock([] { return 0.0; });
    const af::TerrainData& data = *f.system->Terrain->terrainData;
    ASSERT_TRUE(f.Request({40, 9.8f, 40}));
    // Queuing starts nothing by itself; the work begins inside the next Step.
    EXPECT_FALSE(f.runtime->IsRunningAsync());
    f.scene.world.Step(0.02f);
    EXPECT_EQ(f.system->modificationsApplied, 1u);
    EXPECT_FALSE(f.runtime->IsRunningAsync());
    EXPECT_TRUE(f.runtime->Buffer().empty());
    // Chunks are 32 units wide, so x and z of 40 fall in chunk 1, as 40 / 32 is 1 and a remainder.
    EXPECT_TRUE(ChunkAt(*f.system, {1, 0, 1})->HasVisualMesh());
    // 129 samples over 128 units put one hole cell on each unit, so world position 40 is cell 40.
    EXPECT_TRUE(data.IsHole(40, 40));
}

TEST(BurrowMasterRuntime, OneModificationAtATimeOnePerFrame) {
    RuntimeFixture f;
    // Time moves only when a chunk is dug: the clock reads 5 after one chunk and 10 after two.
    // That uses up a frame's allowance per chunk and makes the frame count below independent of
    // the machine's speed.
    f.system->stopwatch.SetClock([s = f.system] { return 5.0 * s->lastModification.chunksTouched; });
    f.runtime->SetBufferSize(3);
    // Over the corner of four chunks: one chunk per step.
    ASSERT_TRUE(f.Request({32, 9.8f, 32}));
    ASSERT_TRUE(f.Request({33, 9.8f, 32}));
    f.scene.world.Step(0.02f);
    EXPECT_TRUE(f.runtime->IsRunningAsync());
    // The running request has already left the buffer, so the one counted here is the second.
    EXPECT_EQ(f.runtime->Buffer().size(), 1u);
    LogCapture log;
    f.runtime->Modify({10, 9.8f, 10}, BrushType::Sphere, ActionType::Dig, 1, 4, 0.7f, false, false, 0, false,
                      false);
    EXPECT_TRUE(log.Contains("Cannot Modify as asynchronous modification is already in progress"));
    // The refused call must not have dug. This voxel lies beside its centre, in a chunk the
    // running dig also touches.
    EXPECT_EQ(ChunkAt(*f.system, {0, 0, 0})
                  ->VoxelChunk()
                  ->store.voxelArray[size_t(VoxelIndex(10, 10, 10, 34))]
                  .Alteration(),
              Voxel::Unaltered);
    EXPECT_FALSE(f.runtime->PersistAll());
    EXPECT_TRUE(log.Contains("Cannot Persist as asynchronous modification is already in progress"));
    int frames = 1;
    // The limit of 20 frames turns a dig that never ends into a failure instead of an endless
    // loop.
    while (f.system->modificationsApplied < 2 && frames < 20) {
        f.scene.world.Step(0.02f);
        ++frames;
    }
    EXPECT_EQ(f.system->modificationsApplied, 2u);
    EXPECT_FALSE(f.runtime->IsRunningAsync());
    // Four chunks, one per frame, and the results in the frame after; the second request starts in that
    // same frame, at its end, and takes as long.
    EXPECT_EQ(frames, 9);
}

TEST(BurrowMasterRuntime, ADigStoppedPartWayShowsWhatItDugAndFreesTheService) {
    RuntimeFixture f;
    f.system->stopwatch.SetClock([s = f.system] { return 5.0 * s->lastModification.chunksTouched; });
    // Over the corner of four chunks: one chunk per frame, so the dig is still running after a frame.
    ASSERT_TRUE(f.Request({32, 9.8f, 32}));
    f.scene.world.Step(0.02f);
    ASSERT_TRUE(f.runtime->IsRunningAsync());
    // Remember the chunks now, because the stop below empties builtChunks and there would be no
    // list left to check.
    std::vector<Chunk*> dug;
    for (auto& [position, chunk] : f.system->builtChunks)
        dug.push_back(chunk.get());
    ASSERT_FALSE(dug.empty());

    // Hiding the service's object stops its routines.
    f.runtime->sceneObject().SetActive(false);
    f.scene.world.Step(0.02f);
    EXPECT_FALSE(f.runtime->IsRunningAsync());
    // A dig stopped part way still counts as applied, since its finished chunks are put on show.
    EXPECT_EQ(f.system->modificationsApplied, 1u);
    EXPECT_TRUE(f.system->builtChunks.empty());
    bool anyShown = false;
    for (Chunk* chunk : dug)
        anyShown = anyShown || chunk->HasVisualMesh();
    EXPECT_TRUE(anyShown) << "the dug chunks' new surfaces are shown";

    // Back in the scene, the next request runs to its end.
    f.runtime->sceneObject().SetActive(true);
    // The count already stands at 1 from the stopped dig, so reaching 2 means this request
    // completed.
    ASSERT_TRUE(f.Request({32, 9.8f, 32}));
    for (int frame = 0; frame < 20 && f.system->modificationsApplied < 2; ++frame)
        f.scene.world.Step(0.02f);
    EXPECT_EQ(f.system->modificationsApplied, 2u);
    EXPECT_FALSE(f.runtime->IsRunningAsync());
}

TEST(BurrowMasterRuntime, SmoothNeedsTheSphereBrush) {
    RuntimeFixture f;
    LogCapture log;
    f.runtime->Modify({40, 9.8f, 40}, BrushType::HalfSphere, ActionType::Smooth, 0, 1, 2, false, false, 0,
                      false, false);
    EXPECT_TRUE(log.Contains("Smooth action only supports Sphere brush"));
    // The refusal comes before chunks are created, so a bad call leaves no empty chunk behind.
    EXPECT_TRUE(f.system->chunks.empty());

    // Starts the capture afresh. Otherwise the message from the direct call above would still be
    // found, and the next check for its absence would fail.
    af::log::StartCapture();
    EXPECT_TRUE(f.Request({40, 9.8f, 40}, BrushType::HalfSphere, ActionType::Smooth));
    EXPECT_FALSE(log.Contains("Smooth action only supports Sphere brush"));
    // The brush is checked when the queued request starts, so the message appears in this frame
    // and the service is free again at its end.
    f.scene.world.Step(0.02f);
    EXPECT_TRUE(log.Contains("Smooth action only supports Sphere brush"));
    EXPECT_FALSE(f.runtime->IsRunningAsync());
    EXPECT_TRUE(f.system->chunks.empty());
}

TEST(BurrowMasterRuntime, ARequestOffEveryTerrainEndsInItsFirstStep) {
    RuntimeFixture f;
    // The terrain covers x from 0 to 128, so -500 misses it. The queue accepts the request anyway,
    // as it does not look at positions.
    ASSERT_TRUE(f.Request({-500, 9.8f, 40}));
    f.scene.world.Step(0.02f);
    EXPECT_FALSE(f.runtime->IsRunningAsync());
    EXPECT_TRUE(f.system->chunks.empty());
    EXPECT_EQ(f.system->modificationsApplied, 0u);
    // The buffer holds one request, so being accepted here shows that the failed one no longer
    // takes up the place.
    EXPECT_TRUE(f.Request({40, 9.8f, 40}));
}

TEST(BurrowMasterRuntime, SynchronousModifyAndTrees) {
    RuntimeFixture f;
    af::TerrainData& data = *f.system->Terrain->terrainData;
    af::TreeInstance near, far;
    // Tree positions are fractions of the terrain size. This one stands at x 40.2, within reach of
    // the dig at 40, while the other is 20 units off along both x and z, far outside a brush of
    // size 4.
    near.position = {40.2f / 128, 10.0f / 64, 40.0f / 128};
    far.position = {60.0f / 128, 10.0f / 64, 60.0f / 128};
    data.SetTreeInstances({near, far});
    // The eighth argument is true here, unlike in the other digs, and turns on the clearing of
    // trees.
    f.runtime->Modify({40, 9.8f, 40}, BrushType::Sphere, ActionType::Dig, 1, 4, 0.7f, false, true, 0, false,
                      false);
    EXPECT_EQ(f.system->modificationsApplied, 1u);
    // A cleared tree is scaled to zero and keeps its place in the list, so index 1 is still the
    // far tree.
    EXPECT_EQ(data.GetTreeInstance(0).widthScale, 0.0f);
    EXPECT_EQ(data.GetTreeInstance(0).heightScale, 0.0f);
    EXPECT_EQ(data.GetTreeInstance(1).widthScale, 1.0f);
}

TEST(BurrowMasterRuntime, PersistAllAndDeleteAllPersistedData) {
    RuntimeFixture f(/*enablePersistence=*/true);
    f.runtime->Modify({40, 9.8f, 40}, BrushType::Sphere, ActionType::Dig, 1, 4, 0.7f, false, false, 0, false,
                      false);
    ASSERT_TRUE(f.runtime->PersistAll());
    const std::string folder = f.scene.dataDir() + "/BurrowData/site";
    // The file name carries the chunk position: a dig at x and z 40 lands in chunk 1, 0, 1.
    EXPECT_TRUE(fs::exists(folder + "/Chunk_1_0_1.vox3"));
    f.runtime->DeleteAllPersistedData();
    // The terrain's whole folder goes, not just the files in it.
    EXPECT_FALSE(fs::exists(folder));
}

TEST(BurrowMasterRuntime, PathPrefixIsCheckedThenGivenToEveryTerrain) {
    RuntimeFixture f(true);
    // This terrain joins after the service has started, so the prefix has to reach systems that
    // Start did not see.
    BurrowSystem& second = f.scene.AddPreparedTerrain({.position = {500, 0, 0}, .guid = "other"}, true);
    EXPECT_TRUE(f.runtime->SetPersistenceDataPathPrefix("player-1"));
    EXPECT_EQ(f.system->PersistenceSubPath(), "player-1");
    EXPECT_EQ(second.PersistenceSubPath(), "player-1");
    // The prefix becomes a folder between BurrowData and the terrain's guid.
    EXPECT_EQ(second.Folders().PersistentRuntimePathData(), f.scene.dataDir() + "/BurrowData/player-1/other");
    LogCapture log;
    // Both a path that climbs out with dots and an absolute one are refused. The check comes
    // before the prefix is handed out, so both terrains keep player-1.
    EXPECT_FALSE(f.runtime->SetPersistenceDataPathPrefix("../../escape"));
    EXPECT_FALSE(f.runtime->SetPersistenceDataPathPrefix("/etc"));
    EXPECT_TRUE(log.Contains("Refused persistence path prefix"));
    EXPECT_EQ(f.system->PersistenceSubPath(), "player-1");
    EXPECT_EQ(second.PersistenceSubPath(), "player-1");
}

TEST(BurrowMasterRuntime, SetupRuntimeTerrain) {
    // Built by hand rather than with the fixture, because the first half needs a scene where no
    // terrain has a system yet.
    BurrowTestScene scene;
    auto& runtime = scene.world.CreateObject("BurrowRuntime").AddComponent<BurrowMasterRuntime>();
    scene.world.Step(0.02f);
    af::Terrain& lonely = scene.AddTerrain({.name = "Made in play"});
    {
        LogCapture log;
        // With no prepared terrain to take settings from, the call logs and leaves the terrain
        // without a system.
        runtime.SetupRuntimeTerrain(lonely);
        EXPECT_TRUE(
            log.Contains("SetupRuntimeTerrain needs at least one terrain to be already setup with Burrow."));
        EXPECT_EQ(BurrowSystem::GetBurrowSystemOf(&lonely), nullptr);
    }
    BurrowSystem& first = scene.AddPreparedTerrain({.position = {-200, 0, 0}});
    // One material on the first system, so the count checked below shows that the new system
    // received it.
    first.Materials = {std::make_shared<af::Material>("Dirt")};
    runtime.SetupRuntimeTerrain(lonely);
    BurrowSystem* made = BurrowSystem::GetBurrowSystemOf(&lonely);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sceneObject().name(), "Burrow");
    EXPECT_TRUE(made->IsInitialized());
    EXPECT_FALSE(made->disablePersistence);
    ASSERT_EQ(made->Materials.size(), 1u);
    // Both systems are listed, although the first was also added after the service started.
    EXPECT_EQ(runtime.burrowSystems.size(), 2u);
    // This point lies on the new terrain. The dig must reach the new system at once and leave the
    // first, which is placed 200 units away, without chunks.
    runtime.Modify({20, 9.8f, 20}, BrushType::Sphere, ActionType::Dig, 1, 4, 0.7f, false, false, 0, false,
                   false);
    EXPECT_NE(ChunkAt(*made, {0, 0, 0}), nullptr);
    EXPECT_TRUE(first.chunks.empty());
}

}  // namespace
}  // namespace burrow
