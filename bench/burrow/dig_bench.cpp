// Voxel kernel benchmarks. The argument is the worker thread count given to the job system.
//
//   BM_DigSphereChunk/1   the game's dig (Dig, Sphere, intensity 4, radius 0.7) on one default chunk
//                         over flat ground, centre 0.2 below the surface, repeated at the same point
//                         as while a finger is held down. Goal: <= 20 us median on one thread.
//   BM_DigSphereChunkFresh/1  the same dig on an untouched chunk each time (restoring it is not timed).
//   BM_SmoothChunk/1      a Smooth filter of radius 2 on a dug chunk (reads its 26 neighbours).
#include <benchmark/benchmark.h>

#include "flat_terrain_host.h"
#include "game_dig.h"
#include "platform/jobs/jobs.h"

namespace burrow::bench {
namespace {

constexpr af::Vector3 kDigPoint{16.0f, 9.8f, 16.0f};  // flat ground at 10

void BM_DigSphereChunk(benchmark::State& state) {
    af::jobs::SetThreadCount(static_cast<int>(state.range(0)));
    aftest::FlatTerrainHost sys(10.0f, 513, 512.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    for (auto _ : state) {
        aftest::GameDig(c, kDigPoint);
        benchmark::DoNotOptimize(c.voxelArray.data());
    }
    state.counters["voxels/s"] =
        benchmark::Counter(double(c.voxelArray.size()), benchmark::Counter::kIsIterationInvariantRate);
    af::jobs::SetThreadCount(0);
}
BENCHMARK(BM_DigSphereChunk)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DigSphereChunkFresh(benchmark::State& state) {
    af::jobs::SetThreadCount(static_cast<int>(state.range(0)));
    aftest::FlatTerrainHost sys(10.0f, 513, 512.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    const std::vector<Voxel> pristine = c.voxelArray;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(pristine.begin(), pristine.end(), c.voxelArray.begin());
        state.ResumeTiming();
        aftest::GameDig(c, kDigPoint);
        benchmark::DoNotOptimize(c.voxelArray.data());
    }
    af::jobs::SetThreadCount(0);
}
BENCHMARK(BM_DigSphereChunkFresh)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SmoothChunk(benchmark::State& state) {
    af::jobs::SetThreadCount(static_cast<int>(state.range(0)));
    aftest::FlatTerrainHost sys(10.0f, 513, 512.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    aftest::GameDig(c, kDigPoint, 3.0f);
    for (auto _ : state) {
        c.DoOperation(BrushType::Sphere, ActionType::Smooth, 0.5f, kDigPoint, 2.0f, 0, false, 0, false,
                      false);
        c.PrepareKernelOperation();
        benchmark::DoNotOptimize(c.voxelArray.data());
    }
    af::jobs::SetThreadCount(0);
}
BENCHMARK(BM_SmoothChunk)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace burrow::bench
