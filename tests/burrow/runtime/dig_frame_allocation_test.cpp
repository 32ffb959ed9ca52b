// A dig held down through the runtime service allocates nothing per frame once its chunks are warm:
// the request queue, the routines, the chunk meshes and the collider's triangle data all reuse what
// the frames before them left. (A stroke moving on grows its meshes now and then; BM_RuntimeDig
// counts those allocations per dug frame.)
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "burrow/runtime/burrow_master_runtime.h"
#include "burrow_test_scene.h"
#include "platform/jobs/jobs.h"
#include "platform/physics/physics_world.h"

namespace aftest {
namespace {

struct HeldDig {
    HeldDig() {
        af::Terrain& terrain = scene.AddTerrain({.resolution = 129, .size = 128});
        system = &scene.AddSystem(terrain, "site");
        runtime = &scene.world.CreateObject("BurrowRuntime").AddComponent<BurrowMasterRuntime>();
        // Every chunk counts as instant, so each request is applied in the frame that drains it.
        system->stopwatch.SetClock([] { return 0.0; });
        scene.world.Step(0.02f);
    }
    // One frame of a finger held on the screen; the allocations of the frame (and of the collider
    // rebuild the next physics step makes), or -1 when the frame did not apply a dig.
    long Frame(af::Vector3 point) {
        const uint64_t applied = system->modificationsApplied;
        runtime->ModifyAsyncBuffured(point, BrushType::Sphere, ActionType::Dig, 1, 4.0f, 0.7f, false, false,
                                     0, false, false);
        long allocations = 0;
        {
            AllocationCounter counted;
            scene.world.Step(0.02f);
            scene.world.System<af::PhysicsWorld>().SyncTransforms();
            allocations = counted.anyThread();
        }
        return system->modificationsApplied > applied ? allocations : -1;
    }
    BurrowTestScene scene;
    BurrowSystem* system = nullptr;
    BurrowMasterRuntime* runtime = nullptr;
};

TEST(DigFrameAllocations, AHeldDigAllocatesNothingOnceItsChunksAreWarm) {
    if (kSanitizerBuild) GTEST_SKIP() << "the sanitizer runtimes allocate under the jobs and the frames";
    for (int threads : {1, 2}) {
        af::jobs::SetThreadCount(threads);
        HeldDig dig;
        // Across a chunk border, so two chunks' meshes and colliders are rebuilt every frame.
        const af::Vector3 spot{40.0f, 9.6f, 31.8f};
        for (int frame = 0; frame < 8; ++frame)
            ASSERT_GE(dig.Frame(spot), 0) << "warm-up frame " << frame;
        for (int frame = 0; frame < 8; ++frame)
            EXPECT_EQ(dig.Frame(spot), 0) << "frame " << frame << ", " << threads << " threads";
    }
    af::jobs::SetThreadCount(0);
}

}  // namespace
}  // namespace aftest
