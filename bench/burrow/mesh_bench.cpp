// Mesh building of one dug default chunk: the three levels of detail the engine builds after every
// dig (steps 1, 2 and 4), on 1 and 2 worker threads.
//
//   burrow_bench --benchmark_filter=BM_BuildMesh
//
// The chunk is the game's dig on flat ground, through the brush kernel: a sphere of radius 0.7 and
// intensity 4 whose centre lies 0.2 below the surface. Goal: <= 100 us median for the three levels on
// one thread. Allocation-free rebuilds are checked by the meshing tests.
#include <benchmark/benchmark.h>

#include "burrow/meshing/chunk_mesher.h"
#include "flat_terrain_host.h"
#include "game_dig.h"
#include "platform/jobs/jobs.h"
#include "platform/mesh/mesh.h"

namespace {

constexpr af::Vector3 kDigPoint{16.0f, 9.8f, 16.0f};  // flat ground at 10

// The chunk at the origin of the kernel benchmarks' terrain after one game dig.
struct DugChunk {
    aftest::FlatTerrainHost system{10.0f, 513, 512.0f};
    burrow::VoxelChunk& chunk = system.Chunk({0, 0, 0});

    explicit DugChunk(float radius) { aftest::GameDig(chunk, kDigPoint, radius); }

    burrow::ChunkMeshSource Source() const { return system.MeshSource(chunk); }
};

void BuildLods(benchmark::State& state, float radius) {
    af::jobs::SetThreadCount(static_cast<int>(state.range(0)));
    const DugChunk dug(radius);
    const burrow::ChunkMeshSource src = dug.Source();
    af::Mesh meshes[3];
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            burrow::BuildVisualMesh(src, 1 << i, meshes[i]);
        benchmark::ClobberMemory();
    }
    int triangles = 0;
    for (const af::Mesh& m : meshes)
        triangles += m.triangleCount();
    state.counters["triangles"] = triangles;
    state.counters["tris_per_s"] =
        benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate);
    af::jobs::SetThreadCount(0);
}
void BM_BuildMeshLods(benchmark::State& state) {
    BuildLods(state, 0.7f);
}
BENCHMARK(BM_BuildMeshLods)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A crater of radius 6 at the same point: enough surface for the triangle rate and the second
// thread to mean something.
void BM_BuildMeshLodsCrater(benchmark::State& state) {
    BuildLods(state, 6.0f);
}
BENCHMARK(BM_BuildMeshLodsCrater)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// One level at a time, to see where the time goes.
void BM_BuildMeshLevel(benchmark::State& state) {
    const int lod = static_cast<int>(state.range(0));
    af::jobs::SetThreadCount(static_cast<int>(state.range(1)));
    const DugChunk dug(0.7f);
    const burrow::ChunkMeshSource src = dug.Source();
    af::Mesh mesh;
    for (auto _ : state) {
        burrow::BuildVisualMesh(src, lod, mesh);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = mesh.triangleCount();
    af::jobs::SetThreadCount(0);
}
BENCHMARK(BM_BuildMeshLevel)
    ->ArgNames({"lod", "threads"})
    ->ArgsProduct({{1, 2, 4}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
