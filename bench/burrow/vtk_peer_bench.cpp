// A peer to hold the mesher against: VTK's flying-edges contour filter (vtkFlyingEdges3D) on the very
// fields BM_BuildMeshLods meshes, in the same process. Only built when VTK 9.1+ is installed.
//
//   burrow_bench --benchmark_filter='BM_BuildMesh|BM_VtkFlyingEdges'
//
// The field of each level is the dug default chunk's voxel values taken every `step` voxels (1, 2 and
// 4, the lattice our levels of detail walk: 33, 17 and 9 points per axis), copied once into a
// vtkImageData with x varying fastest. Timed per iteration: a re-execution of the filter with normals
// on and gradients and scalars off, which is the closest match to the visual mesh's position +
// normal output. VTK contours the whole chunk (the flat ground crossing it included); our visual
// build skips cells no dig touched, so the triangle counters differ and the comparison is per job
// done for the game, not per triangle. VTK's own threads come from vtkSMPTools (the Debian build uses
// TBB arenas), set to the same count as ours.
//
// This file brings the benchmark main: after the runs it prints vtk_time / our_time for each pair
// both sides ran, e.g. "vtk/ours level 1 (threads 1): 3.9x", from the medians when repetitions were
// asked for.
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
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flat_terrain_host.h"
#include "game_dig.h"
#include "vtk_smp_threads.h"

namespace {

using burrow::ActionType;
using burrow::BrushType;

constexpr af::Vector3 kDigPoint{16.0f, 9.8f, 16.0f};  // flat ground at 10, as in mesh_bench.cpp
constexpr float kIsovalue = 0.0f;
constexpr int kSteps[3] = {1, 2, 4};

// One level's field and the filter that contours it; the filter is kept between runs like our pooled
// buffers, and re-executed by marking it modified.
struct LevelField {
    vtkNew<vtkImageData> image;
    vtkNew<vtkFlyingEdges3D> filter;

    LevelField(const aftest::FlatTerrainHost& system, const burrow::VoxelChunk& chunk, int step) {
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
                    *out++ =
                        chunk.voxelArray[(i * step) * sizeVox * sizeVox + (j * step) * sizeVox + k * step]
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

// The chunk BM_BuildMeshLods meshes: the kernel benchmarks' terrain after one game dig, with the
// three level fields built from it.
struct PeerFields {
    aftest::FlatTerrainHost system{10.0f, 513, 512.0f};
    burrow::VoxelChunk& chunk = system.Chunk({0, 0, 0});
    std::vector<std::unique_ptr<LevelField>> levels;

    PeerFields() {
        aftest::GameDig(chunk, kDigPoint);
        for (int step : kSteps)
            levels.push_back(std::make_unique<LevelField>(system, chunk, step));
    }
    LevelField& Level(int step) {
        for (size_t i = 0; i < levels.size(); ++i)
            if (kSteps[i] == step) return *levels[i];
        return *levels[0];
    }
};

// VTK's thread count for one benchmark, back to its default afterwards.
struct VtkThreads {
    explicit VtkThreads(int threads) { burrow::bench::SetVtkThreadCount(threads); }
    ~VtkThreads() { burrow::bench::SetVtkThreadCount(0); }
};

void BM_VtkFlyingEdgesLods(benchmark::State& state) {
    const VtkThreads threads(static_cast<int>(state.range(0)));
    PeerFields fields;
    vtkIdType triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (auto& level : fields.levels)
            triangles += level->Run();
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["tris_per_s"] =
        benchmark::Counter(static_cast<double>(triangles), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VtkFlyingEdgesLods)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_VtkFlyingEdgesLevel(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    const VtkThreads threads(static_cast<int>(state.range(1)));
    PeerFields fields;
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

// Passes every report to the reporter --benchmark_format asked for, and keeps each benchmark's
// real time per iteration (seconds) by "function/args" for the ratios.
class RatioReporter final : public benchmark::BenchmarkReporter {
public:
    explicit RatioReporter(benchmark::BenchmarkReporter* inner) : inner_(inner) {}

    bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string key = run.run_name.function_name + "/" + run.run_name.args;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Times& t = times_[key];
            if (run.run_type == Run::RT_Iteration)
                t.runs.push_back(seconds);
            else if (run.aggregate_name == "median")
                t.median = seconds;
        }
        inner_->ReportRuns(runs);
    }
    void Finalize() override { inner_->Finalize(); }

    // Median real time of `key`, if it ran.
    std::optional<double> Time(const std::string& key) const {
        const auto it = times_.find(key);
        if (it == times_.end()) return std::nullopt;
        if (it->second.median) return it->second.median;
        std::vector<double> runs = it->second.runs;
        if (runs.empty()) return std::nullopt;
        std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
        return runs[runs.size() / 2];
    }

private:
    struct Times {
        std::vector<double> runs;
        std::optional<double> median;
    };
    benchmark::BenchmarkReporter* inner_;  // owned by the benchmark library
    std::map<std::string, Times> times_;
};

void PrintRatios(const RatioReporter& reporter, std::FILE* out) {
    struct Pair {
        std::string label, ours, vtk;
    };
    std::vector<Pair> pairs;
    for (int threads : {1, 2}) {
        const std::string t = "threads:" + std::to_string(threads);
        const std::string suffix = " (threads " + std::to_string(threads) + ")";
        pairs.push_back({"levels 1+2+4" + suffix, "BM_BuildMeshLods/" + t, "BM_VtkFlyingEdgesLods/" + t});
        for (int step : kSteps) {
            const std::string a = "lod:" + std::to_string(step) + "/" + t;
            pairs.push_back({"level " + std::to_string(step) + suffix, "BM_BuildMeshLevel/" + a,
                             "BM_VtkFlyingEdgesLevel/" + a});
        }
    }
    bool header = false;
    for (const Pair& p : pairs) {
        const std::optional<double> ours = reporter.Time(p.ours);
        const std::optional<double> vtk = reporter.Time(p.vtk);
        if (!ours || !vtk || *ours <= 0) continue;
        if (!header) std::fprintf(out, "\nvtkFlyingEdges3D against our mesher, same fields, same run:\n");
        header = true;
        std::fprintf(out, "vtk/ours %s: %.1fx  (vtk %.1f us, ours %.1f us)\n", p.label.c_str(), *vtk / *ours,
                     *vtk * 1e6, *ours * 1e6);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::BenchmarkReporter* display = benchmark::CreateDefaultDisplayReporter();
    RatioReporter reporter(display);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // JSON or CSV on stdout stays parseable: the ratios go to stderr then.
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(display) != nullptr;
    PrintRatios(reporter, console ? stdout : stderr);
    benchmark::Shutdown();
    return 0;
}
