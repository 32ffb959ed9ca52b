// A peer to hold the mesher against: VTK's flying-edges contour filter (vtkFlyingEdges3D) on the very
// fields our mesher benchmarks mesh, in the same process. Only built when VTK 9.1+ is installed.
//
//   burrow_bench --benchmark_filter='BM_MeshEqualWork|BM_VtkEqualWork'
//
// The field of each level is the chunk's voxel values taken every `step` voxels (1, 2 and 4, the
// lattice our levels of detail walk: 33, 17 and 9 points per axis), copied once into a vtkImageData
// with x varying fastest. Timed per iteration: a re-execution of the filter with normals on and
// gradients and scalars off, the closest match to our position + normal output (we also write infos,
// texture coordinates and four weight vectors per vertex).
//
// Two comparisons:
//   BM_VtkFlyingEdgesLods / Level   the game's dug chunk, against BM_BuildMeshLods / Level. VTK contours
//                                   the whole chunk, our visual build skips cells no dig touched: this
//                                   is per job done for the game, not per triangle.
//   BM_VtkEqualWork                 the equal-work fields (mesh_fields.h) against BM_MeshEqualWork: both
//                                   sides mesh every crossed cell; the triangle counts are printed
//                                   beside the times (ours drops degenerate triangles, VTK keeps them).
//
// VTK's threads: Debian's VTK 9.1 runs vtkSMPTools on TBB, where Initialize(n) does not cap the
// threads; a tbb::global_control set to the benchmark's thread count does (vtk_smp_threads.cpp), so
// "threads 1" is one thread against one.
#ifndef AF_BENCH_VTK_PEER
#error "vtk_peer_bench.cpp is built only when VTK is found (bench/CMakeLists.txt)"
#endif

#include <vtkFloatArray.h>
#include <vtkFlyingEdges3D.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "bench_ratios.h"
#include "mesh_fields.h"
#include "vtk_smp_threads.h"

namespace burrow::bench {
namespace {

constexpr float kIsovalue = 0.0f;
constexpr int kSteps[3] = {1, 2, 4};

// One level's field and the filter that contours it; the filter is kept between runs like our pooled
// buffers, and re-executed by marking it modified.
struct LevelField {
    vtkNew<vtkImageData> image;
    vtkNew<vtkFlyingEdges3D> filter;

    LevelField(const aftest::FlatTerrainHost& system, const VoxelChunk& chunk, int step) {
        const int sizeVox = system.grid.SizeVox();
        // Our cells at this step have origins below sizeVox - step - 1, so their corners end at
        // sizeVox - 2 whatever the step.
        const int points = (sizeVox - 2) / step + 1;
        const af::Vector3 scale{system.terrain->heightmapScale().x, 1.0f, system.terrain->heightmapScale().z};
        image->SetDimensions(points, points, points);
        image->SetSpacing(step * scale.x, step * scale.y, step * scale.z);
        image->SetOrigin(chunk.worldPosition.x, chunk.worldPosition.y, chunk.worldPosition.z);
        vtkNew<vtkFloatArray> values;
        values->SetName("Value");
        values->SetNumberOfTuples(static_cast<vtkIdType>(points) * points * points);
        float* out = values->GetPointer(0);
        for (int k = 0; k < points; ++k)
            for (int j = 0; j < points; ++j)
                for (int i = 0; i < points; ++i)
                    *out++ = chunk
                                 .voxelArray[size_t((i * step) * sizeVox * sizeVox + (j * step) * sizeVox +
                                                    k * step)]
                                 .Value;
        image->GetPointData()->SetScalars(values);

        filter->SetInputData(image);
        filter->SetNumberOfContours(1);
        filter->SetValue(0, kIsovalue);
        filter->ComputeNormalsOn();
        filter->ComputeGradientsOff();
        filter->ComputeScalarsOff();
        filter->InterpolateAttributesOff();
    }

    vtkIdType Run() {
        filter->Modified();
        filter->Update();
        return filter->GetOutput()->GetNumberOfPolys();
    }
};

// A field chunk with the three level fields built from it.
struct PeerFields {
    MeshFieldChunk field;
    std::vector<std::unique_ptr<LevelField>> levels;

    explicit PeerFields(MeshField f) : field(f) {
        for (int step : kSteps)
            levels.push_back(std::make_unique<LevelField>(field.system, field.chunk, step));
    }
    LevelField& Level(int step) {
        for (size_t i = 0; i < levels.size(); ++i)
            if (kSteps[i] == step) return *levels[i];
        return *levels[0];
    }
    vtkIdType RunLevels() {
        vtkIdType triangles = 0;
        for (auto& level : levels)
            triangles += level->Run();
        return triangles;
    }
};

// VTK's thread count for one benchmark, back to its default afterwards.
struct VtkThreads {
    explicit VtkThreads(int threads) { SetVtkThreadCount(threads); }
    ~VtkThreads() { SetVtkThreadCount(0); }
};

void RunLevelsBenchmark(benchmark::State& state, MeshField field, int threads) {
    PeerFields fields(field);  // digs with our own threads, before VTK's cap is set
    const VtkThreads scope(threads);
    vtkIdType triangles = 0;
    for (auto _ : state) {
        triangles = fields.RunLevels();
        benchmark::ClobberMemory();
    }
    state.SetLabel(MeshFieldName(field));
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["tris_per_s"] =
        benchmark::Counter(static_cast<double>(triangles), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_VtkFlyingEdgesLods(benchmark::State& state) {
    RunLevelsBenchmark(state, MeshField::Dig, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_VtkFlyingEdgesLods)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_VtkFlyingEdgesLevel(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    PeerFields fields(MeshField::Dig);
    const VtkThreads threads(static_cast<int>(state.range(1)));
    LevelField& level = fields.Level(step);
    vtkIdType triangles = 0;
    for (auto _ : state) {
        triangles = level.Run();
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_VtkFlyingEdgesLevel)
    ->ArgNames({"lod", "threads"})
    ->ArgsProduct({{1, 2, 4}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_VtkEqualWork(benchmark::State& state) {
    RunLevelsBenchmark(state, static_cast<MeshField>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_VtkEqualWork)
    ->ArgNames({"field", "threads"})
    ->ArgsProduct({{0, 1, 2}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

bool RegisterPeerRatios() {
    for (int threads : {1, 2}) {
        const std::string t = "threads:" + std::to_string(threads);
        const std::string suffix = " (threads " + std::to_string(threads) + ")";
        for (int f = 0; f < 3; ++f) {
            const std::string a = "field:" + std::to_string(f) + "/" + t;
            AddRatio({"vtk/ours", std::string(MeshFieldName(MeshField(f))) + " levels 1+2+4" + suffix,
                      "BM_VtkEqualWork/" + a, "vtk", "BM_MeshEqualWork/" + a, "ours", true});
        }
        AddRatio({"vtk/ours", "game dig, altered cells only, levels 1+2+4" + suffix,
                  "BM_VtkFlyingEdgesLods/" + t, "vtk", "BM_BuildMeshLods/" + t, "ours", true});
        for (int step : kSteps) {
            const std::string a = "lod:" + std::to_string(step) + "/" + t;
            AddRatio({"vtk/ours", "game dig, altered cells only, level " + std::to_string(step) + suffix,
                      "BM_VtkFlyingEdgesLevel/" + a, "vtk", "BM_BuildMeshLevel/" + a, "ours", true});
        }
    }
    return true;
}
const bool kPeerRatios = RegisterPeerRatios();

}  // namespace
}  // namespace burrow::bench
