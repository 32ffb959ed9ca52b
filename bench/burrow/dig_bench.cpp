// Voxel kernel benchmarks. The argument is the worker thread count given to the job system.
//
//   BM_DigSphereChunk/1   the game's dig (Dig, Sphere, intensity 4, radius 0.7) on one default chunk
//                         over flat ground, centre 0.2 below the surface, repeated at the same point
//                         as while a finger is held down. Goal: <= 20 us median on one thread.
//   BM_DigSphereChunkFresh/1  the same dig on an untouched chunk each time (restoring it is not timed).
//   BM_SmoothChunk/1      a Smooth filter of radius 2 on a dug chunk (reads its 26 neighbours).
//   BM_ChunkCopyFloor     one read and one write of a chunk's voxel array: the memory traffic no dig can
//                         avoid. The kernels are printed as multiples of it after the runs
//                         ("kernel/floor dig (threads 1): 1.8x ..."); goals: dig <= 2x, generation
//                         <= 1.5x, Smooth <= 10x.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench_ratios.h"
#include "flat_terrain_host.h"
#include "game_dig.h"
#include "platform/jobs/jobs.h"

namespace burrow::bench {
namespace {

constexpr af::Vector3 kDigPoint{16.0f, 9.8f, 16.0f};  // flat ground at 10

void BM_DigSphereChunk(benchmark::State& state) {
    af::jobs::SetThreadCount(static_cast<int>(state.range(0)));
    aftest::FlatTerrainHost sys(10.0f, 513, 512.0f);
    // The cutter only counts: a copy of every call's votes would grow without end over a run and
    // time the allocator instead of the kernel.
    sys.cutter.record = false;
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
    // The cutter only counts: a copy of every call's votes would grow without end over a run and
    // time the allocator instead of the kernel.
    sys.cutter.record = false;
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
    // The cutter only counts: a copy of every call's votes would grow without end over a run and
    // time the allocator instead of the kernel.
    sys.cutter.record = false;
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

void BM_ChunkCopyFloor(benchmark::State& state) {
    aftest::FlatTerrainHost sys(10.0f, 513, 512.0f);
    // The cutter only counts: a copy of every call's votes would grow without end over a run and
    // time the allocator instead of the kernel.
    sys.cutter.record = false;
    const std::vector<Voxel> source = sys.Chunk({0, 0, 0}).voxelArray;
    std::vector<Voxel> target(source.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.data());
        std::memcpy(target.data(), source.data(), source.size() * sizeof(Voxel));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * source.size() * sizeof(Voxel)));
}
BENCHMARK(BM_ChunkCopyFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

bool RegisterFloorRatios() {
    const std::pair<const char*, const char*> kernels[] = {
        {"dig", "BM_DigSphereChunk/"},
        {"dig on a fresh chunk", "BM_DigSphereChunkFresh/"},
        {"generation", "BM_GenerateVoxels/"},
        {"smooth", "BM_SmoothChunk/"}};
    for (const auto& [label, key] : kernels)
        for (const char* threads : {"1", "2"})
            AddRatio({"kernel/floor", std::string(label) + " (threads " + threads + ")",
                      key + std::string(threads), "kernel", "BM_ChunkCopyFloor/", "floor"});
    return true;
}
const bool kFloorRatios = RegisterFloorRatios();

}  // namespace
}  // namespace burrow::bench
