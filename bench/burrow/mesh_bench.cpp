// Mesh building of one dug default chunk: the three levels of detail the engine builds after every
// dig (steps 1, 2 and 4), on 1 and 2 worker threads.
//
//   burrow_bench --benchmark_filter=BM_BuildMesh
//
// The chunk is the game's dig on flat ground: a sphere brush of radius 0.7 and intensity 4 whose
// centre lies 0.2 below the surface, with the 2.1 cut margin around it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "burrow/core/chunk_grid.h"
#include "burrow/core/voxel.h"
#include "burrow/meshing/chunk_mesher.h"
#include "platform/jobs/jobs.h"
#include "platform/mesh/mesh.h"

namespace {

using burrow::Voxel;

struct DugChunk {
    burrow::ChunkGrid grid;  // defaults: 32 cells per edge, unit spacing
    std::vector<Voxel> voxels;
    std::vector<float> alphamaps;

    DugChunk() {
        const int n = grid.SizeVox();
        const float ground = 16.2f;
        const af::Vector3 center(16, 16, 16);
        const float radius = 0.7f, intensity = 4, margin = 2.1f;
        voxels.resize(static_cast<size_t>(n) * n * n);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                for (int z = 0; z < n; ++z) {
                    const float tv = y - ground;
                    Voxel v(tv);
                    const af::Vector3 d = af::Vector3(float(x), float(y), float(z)) - center;
                    const float dist = radius - d.magnitude();
                    const float flat = radius + margin - std::sqrt(d.x * d.x + d.z * d.z);
                    v.Value =
                        std::max(v.Value, v.Value + intensity * std::max(1.0f, 0.75f * std::fabs(tv)) * dist);
                    if (dist >= 0) {
                        v.SetAlteration(
                            std::fabs(tv) <= 1.5f
                                ? (tv < v.Value ? Voxel::NearBelowSurface : Voxel::NearAboveSurface)
                                : (tv < v.Value ? Voxel::FarBelowSurface : Voxel::FarAboveSurface));
                        v.AddTexture(1, 1);
                    } else if (flat > 0) {
                        v.SetAlteration(Voxel::OnSurface);
                    }
                    voxels[(x * n + y) * n + z] = v;
                }
        // Four terrain layers under the chunk, one sample beyond each edge and three past the far one.
        alphamaps.assign(37 * 37 * 4, 0.25f);
    }

    burrow::ChunkMeshSource Source() const {
        burrow::ChunkMeshSource s;
        s.grid = &grid;
        s.voxels = voxels.data();
        s.chunkWorldPosition = {128, 0, 160};
        s.terrainSize = {512, 512};
        s.alphamapsSize = {513, 513};
        s.alphamaps = alphamaps.data();
        s.alphamapArraySize = {37, 37, 4};
        s.alphamapArrayOrigin = {127, 159};
        return s;
    }
};

void BM_BuildMeshLods(benchmark::State& state) {
    af::jobs::SetThreadCount(static_cast<int>(state.range(0)));
    const DugChunk chunk;
    const burrow::ChunkMeshSource src = chunk.Source();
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
BENCHMARK(BM_BuildMeshLods)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One level at a time, to see where the time goes.
void BM_BuildMeshLevel(benchmark::State& state) {
    const int lod = static_cast<int>(state.range(0));
    af::jobs::SetThreadCount(static_cast<int>(state.range(1)));
    const DugChunk chunk;
    const burrow::ChunkMeshSource src = chunk.Source();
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
