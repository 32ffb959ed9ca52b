// The stepwise modification: a 4 ms budget per frame, an extra frame after a long last step, and
// nothing visible before ApplyModify.
#include <gtest/gtest.h>

#include "burrow_test_scene.h"

namespace burrow {
namespace {

using aftest::BurrowTestScene;
using aftest::ChunkAt;

// Runs one routine on the frame loop.
class RoutineHost final : public af::Behaviour {};

int VisibleRenderers(const BurrowSystem& system) {
    int n = 0;
    for (auto& [position, chunk] : system.chunks)
        for (auto& level : chunk->chunkLodGroup->chunks)
            n += level->meshRenderer->enabled() ? 1 : 0;
    return n;
}

struct AsyncFixture {
    BurrowTestScene scene;
    BurrowSystem* system = nullptr;
    RoutineHost* host = nullptr;
    af::RoutineId id;

    AsyncFixture() {
        system = &scene.AddPreparedTerrain({.resolution = 129, .size = 128});
        host = &scene.world.CreateObject("Host").AddComponent<RoutineHost>();
        // The frame after loading publishes the loaded hole map; the modification starts after it.
        scene.world.Step(0.02f);
    }
    // Each chunk operation "takes" `msPerChunk` on the system's stopwatch.
    void ChunkCost(double msPerChunk) {
        system->stopwatch.SetClock(
            [s = system, msPerChunk] { return msPerChunk * s->lastModification.chunksTouched; });
    }
    void Start(ModificationArea area) {
        id = host->StartRoutine(system->ModifyAsync(BrushType::Sphere, ActionType::Dig, 4, {}, 30.0f, 0,
                                                    false, 1, false, false, area));
    }
};

TEST(BurrowSystemAsync, TwelveChunksOfTwoMillisecondsTakeFourFramesOfThree) {
    AsyncFixture f;
    f.ChunkCost(2.0);
    // A big dig centred over chunks x 0..2, z 0..1, y 0..1.
    ModificationArea area{true, {0, 0, 0}, {2, 1, 1}, {48, 10, 32}};
    f.Start(area);
    std::vector<int> touched{f.system->lastModification.chunksTouched};
    while (f.host->IsRoutineRunning(f.id) && touched.size() < 10) {
        EXPECT_EQ(VisibleRenderers(*f.system), 0);
        f.scene.world.Step(0.02f);
        touched.push_back(f.system->lastModification.chunksTouched);
    }
    // 3 chunks per step (2, 4, then 6 > 4 ms ends the step); the fifth step only finds the end.
    EXPECT_EQ(touched, (std::vector<int>{3, 6, 9, 12, 12}));
    EXPECT_FALSE(f.host->IsRoutineRunning(f.id));
    EXPECT_EQ(f.system->builtChunks.size(), 12u);
    // Nothing shows and no hole is cut until the results are applied.
    EXPECT_EQ(VisibleRenderers(*f.system), 0);
    EXPECT_EQ(aftest::HoleCount(*f.system->Terrain->terrainData), 0);
    f.system->ApplyModify();
    EXPECT_GT(VisibleRenderers(*f.system), 0);
    f.scene.world.Step(0.02f);
    EXPECT_GT(aftest::HoleCount(*f.system->Terrain->terrainData), 0);
    EXPECT_TRUE(f.system->Terrain->terrainData->IsHole(48, 32)) << "the ground under the dig's centre opens";
    EXPECT_TRUE(f.system->builtChunks.empty());
}

TEST(BurrowSystemAsync, QuickWorkFinishesInItsFirstStep) {
    AsyncFixture f;
    f.ChunkCost(0.0);
    f.Start({true, {0, 0, 0}, {1, 0, 1}, {32, 10, 32}});
    EXPECT_FALSE(f.host->IsRoutineRunning(f.id));
    EXPECT_EQ(f.system->lastModification.chunksTouched, 4);
    EXPECT_EQ(f.system->lastModification.steps, 1);
}

TEST(BurrowSystemAsync, ALongLastStepWaitsOneMoreFrame) {
    AsyncFixture f;
    f.ChunkCost(1.5);  // two chunks: 3 ms, within the budget but more than 1 ms
    f.Start({true, {0, 0, 0}, {1, 0, 0}, {32, 10, 16}});
    EXPECT_EQ(f.system->lastModification.chunksTouched, 2);
    EXPECT_TRUE(f.host->IsRoutineRunning(f.id));
    f.scene.world.Step(0.02f);
    EXPECT_FALSE(f.host->IsRoutineRunning(f.id));
    EXPECT_EQ(f.system->lastModification.steps, 2);
}

TEST(BurrowSystemAsync, RangeIsClampedToTheTerrainColumns) {
    AsyncFixture f;
    f.ChunkCost(0.0);
    f.Start({true, {-2, 0, -1}, {0, 0, 0}, {1, 10, 1}});
    EXPECT_EQ(f.system->lastModification.chunksTouched, 1);
    EXPECT_NE(ChunkAt(*f.system, {0, 0, 0}), nullptr);
    EXPECT_EQ(f.system->chunks.size(), 1u);
}

TEST(BurrowSystemAsync, AModificationAfterAStoppedOneReachesEveryChunk) {
    AsyncFixture f;
    f.ChunkCost(5.0);  // one chunk per step
    f.Start({true, {0, 0, 0}, {2, 0, 0}, {48, 10, 16}});
    ASSERT_TRUE(f.host->IsRoutineRunning(f.id));
    ASSERT_EQ(f.system->builtChunks.size(), 1u);
    f.host->sceneObject().SetActive(false);  // stops the routine after its first chunk
    f.scene.world.Step(0.02f);
    ASSERT_FALSE(f.host->IsRoutineRunning(f.id));

    f.host->sceneObject().SetActive(true);
    f.ChunkCost(0.0);
    f.Start({true, {0, 0, 0}, {2, 0, 0}, {48, 10, 16}});
    EXPECT_FALSE(f.host->IsRoutineRunning(f.id));
    // The stopped one's chunk was shown first; the new one digs all three again.
    EXPECT_EQ(f.system->modificationsApplied, 1u);
    EXPECT_EQ(f.system->lastModification.chunksTouched, 3);
    EXPECT_EQ(f.system->builtChunks.size(), 3u);
}

TEST(BurrowSystemAsync, RoutineOutlivingItsSystemStopsQuietly) {
    AsyncFixture f;
    f.ChunkCost(5.0);  // one chunk per step
    f.Start({true, {0, 0, 0}, {2, 0, 0}, {48, 10, 16}});
    EXPECT_TRUE(f.host->IsRoutineRunning(f.id));
    f.scene.world.Destroy(f.system->sceneObject());
    f.scene.world.Step(0.02f);  // destroyed at the end of this frame
    f.scene.world.Step(0.02f);
    f.scene.world.Step(0.02f);
    EXPECT_FALSE(f.host->IsRoutineRunning(f.id));
}

}  // namespace
}  // namespace burrow
