// Mesh building of one dug default chunk: the three levels of detail the engine builds after every
// dig (steps 1, 2 and 4), on 1 and 2 worker threads.
//
//   burrow_bench --benchmark_filter=BM_BuildMesh
//
// The chunk is the game's dig on flat ground, through the brush kernel: a sphere of radius 0.7 and
// intensity 4 whose centre lies 0.2 below the surface. Goal: <= 100 us median for the three levels on
// one thread. Allocation-free rebuilds are checked by the meshing tests.
//
// BM_MeshEqualWork meshes every crossed cell of the equal-work fields (mesh_fields.h) with the full
// vertex payload; with VTK installed the same run prints "vtk/ours wavy levels 1+2+4 (threads 1): ..."
// against flying edges on the same fields. Goals: wavy and gyroid at least 1.5x faster than flying
// edges on one thread; the gyroid at least 1.6x faster on 2 threads than on 1.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_ratios.h"
#include "burrow/meshing/chunk_mesher.h"
#include "mesh_fields.h"
#include "platform/jobs/jobs.h"
#include "platform/mesh/mesh.h"

namespace {

using burrow::bench::MeshField;
using burrow::bench::MeshFieldChunk;

void BuildLods(benchmark::State& state, float radius) {
    af::jobs::SetThreadCount(static_cast<int>(state.range(0)));
    const MeshFieldChunk dug(radius);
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
    const MeshFieldChunk dug(0.7f);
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

// Equal work: every crossed cell meshed (the altered-only rule off), the full vertex payload, the three
// levels, on the fields the flying-edges peer contours too (mesh_fields.h).
//
//   burrow_bench --benchmark_filter=BM_MeshEqualWork
void BM_MeshEqualWork(benchmark::State& state) {
    const auto field = static_cast<MeshField>(state.range(0));
    af::jobs::SetThreadCount(static_cast<int>(state.range(1)));
    const MeshFieldChunk chunk(field);
    const burrow::ChunkMeshSource src = chunk.Source();
    af::Mesh meshes[3];
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            burrow::BuildMesh(src, 1 << i, 0.0f, false, false, meshes[i]);
        benchmark::ClobberMemory();
    }
    int triangles = 0, vertices = 0;
    for (const af::Mesh& m : meshes) {
        triangles += m.triangleCount();
        vertices += m.vertexCount();
    }
    state.SetLabel(burrow::bench::MeshFieldName(field));
    state.counters["vertices"] = vertices;
    state.counters["triangles"] = triangles;
    state.counters["tris_per_s"] =
        benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate);
    af::jobs::SetThreadCount(0);
}
BENCHMARK(BM_MeshEqualWork)
    ->ArgNames({"field", "threads"})
    ->ArgsProduct({{0, 1, 2}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

bool RegisterThreadRatios() {
    for (int f = 0; f < 3; ++f) {
        const std::string key = "BM_MeshEqualWork/field:" + std::to_string(f) + "/threads:";
        burrow::bench::AddRatio({"1 thread/2 threads",
                                 std::string(burrow::bench::MeshFieldName(MeshField(f))) + " levels 1+2+4",
                                 key + "1", "1 thread", key + "2", "2 threads", true});
    }
    return true;
}
const bool kThreadRatios = RegisterThreadRatios();

}  // namespace
