// BM_GenerateVoxels/<threads>: one default chunk's voxels from its column heights. Goal: <= 15 us.
#include <benchmark/benchmark.h>

#include <vector>

#include "burrow/generation/voxel_generation_job.h"
#include "platform/jobs/jobs.h"

namespace burrow::bench {
namespace {

void BM_GenerateVoxels(benchmark::State& state) {
    af::jobs::SetThreadCount(static_cast<int>(state.range(0)));
    constexpr int kSizeVox = 34;
    std::vector<float> heights(kSizeVox * kSizeVox);
    // Heights climb from 10.00 to 10.96 in steps of 0.01 and start again every 97 columns, so
    // neighbouring columns differ.
    for (int i = 0; i < kSizeVox * kSizeVox; ++i)
        heights[size_t(i)] = 10.0f + 0.01f * float(i % 97);
    std::vector<Voxel> voxels;
    // One untimed call fills the empty vector, keeping its first growth out of the measured loop.
    GenerateVoxels(heights, kSizeVox, 0, voxels);
    for (auto _ : state) {
        GenerateVoxels(heights, kSizeVox, 0, voxels);
        benchmark::DoNotOptimize(voxels.data());
    }
    state.counters["voxels/s"] =
        benchmark::Counter(double(voxels.size()), benchmark::Counter::kIsIterationInvariantRate);
    af::jobs::SetThreadCount(0);
}
// Wall time is used because CPU time of the main thread would miss work done on the second thread.
BENCHMARK(BM_GenerateVoxels)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace burrow::bench
