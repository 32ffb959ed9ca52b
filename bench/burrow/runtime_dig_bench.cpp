// The game's dig through the runtime service, frame by frame, as a finger held on the screen makes it.
//
//   BM_RuntimeDig/<threads>  a 512 x 512 terrain (ResolutionMult 1, 32-cell chunks), one
//                            ModifyAsyncBuffured request per frame with the game's brush (Sphere, Dig,
//                            opacity 4, size 0.7, texture 1) along a stroke that runs across chunk borders,
//                            sinking slowly. One iteration is one frame: the request, the world's step
//                            and the physics catching up with the new collision meshes (the rebuild the
//                            next physics step would do). Counters per applied dig: frames from the
//                            request to ApplyModify (mean and worst), chunks touched, level triangles,
//                            voxel, mesh and collider milliseconds; the heap allocations of a frame
//                            that applies a dig; the busiest frame and the 99th percentile frame, of
//                            all frames and of the "steady" ones whose dig created no chunk.
// Goals on 2 threads: applied on the same or the next frame (frames_to_apply_max <= 1), busiest frame
// <= 1 ms, p99 <= 0.5 ms, at most 5 allocations per dug frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "allocation_counter.h"
#include "burrow/runtime/burrow_master_runtime.h"
#include "burrow/system/burrow_master_component.h"
#include "burrow/system/burrow_system.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/jobs/jobs.h"
#include "platform/physics/physics_world.h"
#include "platform/terrain/terrain.h"

namespace burrow::bench {
namespace {

constexpr float kGround = 10.0f;

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// 0.25 units per frame along x, rows just below the chunk border z = 32k, sinking half a unit a row.
af::Vector3 StrokePoint(long frame) {
    constexpr long perRow = 1800;  // 450 units
    const long row = (frame / perRow) % 14;
    const float along = float(frame % perRow) * 0.25f;
    const float depth = 0.2f + 0.5f * float((frame / perRow) / 14 % 8);
    return {30.0f + along, kGround - depth, 31.5f + 32.0f * float(row)};
}

struct DigSite {
    af::World world;
    af::PhysicsWorld* physics = nullptr;
    BurrowSystem* system = nullptr;
    BurrowMasterRuntime* runtime = nullptr;

    DigSite() {
        physics = &world.System<af::PhysicsWorld>();
        world.CreateObject("BurrowMaster").AddComponent<BurrowMasterComponent>();
        af::Terrain& terrain = world.CreateObject("Terrain").AddComponent<af::Terrain>();
        terrain.terrainData = std::make_shared<af::TerrainData>();
        terrain.terrainData->SetHeightmapResolution(513);
        terrain.terrainData->SetSize({512, 64, 512});
        terrain.terrainData->SetAlphamapResolution(512, 4);
        for (int x = 0; x < 513; ++x)
            for (int z = 0; z < 513; ++z)
                terrain.terrainData->SetHeight(x, z, kGround / 64.0f);
        system = &world.CreateObject("Burrow", &terrain.transform()).AddComponent<BurrowSystem>();
        system->guid = "bench";
        runtime = &world.CreateObject("BurrowRuntime").AddComponent<BurrowMasterRuntime>();
        runtime->PrepareTerrains();
        world.Step(0.02f);
    }
};

void BM_RuntimeDig(benchmark::State& state) {
    af::jobs::SetThreadCount(static_cast<int>(state.range(0)));
    DigSite site;
    std::deque<long> requested;
    long frame = 0;
    double digs = 0, waitedSum = 0, waitedMax = 0, chunks = 0, tris0 = 0, tris1 = 0, tris2 = 0;
    double voxelMs = 0, meshMs = 0, colliderMs = 0, colliderMax = 0, busiest = 0;
    bool applied = false;
    double allocations = 0, allocationsMax = 0;  // heap allocations of the frames that applied a dig
    std::vector<double> frameMs;
    frameMs.reserve(size_t(state.max_iterations));
    // Frames whose dig created no chunk: the steady cost of a finger held on ground already opened.
    bool created = false;
    double busiestSteady = 0;
    std::vector<double> steadyMs;
    steadyMs.reserve(size_t(state.max_iterations));
    site.system->onModificationApplied = [&](BurrowSystem& s) {
        const double waited = requested.empty() ? 0 : double(frame - requested.front());
        if (!requested.empty()) requested.pop_front();
        const ModificationStats& m = s.lastModification;
        digs += 1;
        waitedSum += waited;
        waitedMax = std::max(waitedMax, waited);
        chunks += m.chunksTouched;
        tris0 += m.triangles[0];
        tris1 += m.triangles[1];
        tris2 += m.triangles[2];
        voxelMs += m.voxelMilliseconds;
        meshMs += m.meshMilliseconds;
        created = created || m.chunksCreated > 0;
        applied = true;
    };
    for (auto _ : state) {
        const double start = NowMs();
        if (site.runtime->ModifyAsyncBuffured(StrokePoint(frame), BrushType::Sphere, ActionType::Dig, 1, 4.0f,
                                              0.7f, false, false, 0, false, false))
            requested.push_back(frame);
        applied = false;
        created = false;
        std::optional<aftest::AllocationCounter> counted;  // the frame's own work, not the bookkeeping
        counted.emplace();
        site.world.Step(0.02f);
        if (applied) {
            // What the next physics step would rebuild: the collision shapes of the new meshes.
            const double c0 = NowMs();
            site.physics->SyncTransforms();
            const double c = NowMs() - c0;
            colliderMs += c;
            colliderMax = std::max(colliderMax, c);
            const double a = double(counted->anyThread());
            allocations += a;
            allocationsMax = std::max(allocationsMax, a);
        }
        counted.reset();
        frameMs.push_back(NowMs() - start);
        busiest = std::max(busiest, frameMs.back());
        if (!created) {
            steadyMs.push_back(frameMs.back());
            busiestSteady = std::max(busiestSteady, frameMs.back());
        }
        ++frame;
    }
    site.system->onModificationApplied = nullptr;
    const double n = std::max(digs, 1.0);
    state.counters["digs"] = digs;
    state.counters["frames_to_apply"] = waitedSum / n;
    state.counters["frames_to_apply_max"] = waitedMax;
    state.counters["chunks"] = chunks / n;
    state.counters["tris_l0"] = tris0 / n;
    state.counters["tris_l1"] = tris1 / n;
    state.counters["tris_l2"] = tris2 / n;
    state.counters["voxel_ms"] = voxelMs / n;
    state.counters["mesh_ms"] = meshMs / n;
    state.counters["collider_ms"] = colliderMs / n;
    state.counters["collider_ms_max"] = colliderMax;
    state.counters["busiest_frame_ms"] = busiest;
    state.counters["allocs_per_dug_frame"] = allocations / n;
    state.counters["allocs_per_dug_frame_max"] = allocationsMax;
    // The machine is shared: the 99th percentile tells the dig's own worst frames from scheduling noise.
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) state.counters["p99_frame_ms"] = frameMs[frameMs.size() * 99 / 100];
    std::sort(steadyMs.begin(), steadyMs.end());
    state.counters["busiest_steady_frame_ms"] = busiestSteady;
    if (!steadyMs.empty()) state.counters["p99_steady_frame_ms"] = steadyMs[steadyMs.size() * 99 / 100];
    af::jobs::SetThreadCount(0);
}
BENCHMARK(BM_RuntimeDig)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3000);

}  // namespace
}  // namespace burrow::bench
