// The benchmark main: runs what --benchmark_filter selects through the usual display reporter, then
// prints the registered ratio lines (bench_ratios.h) for every pair that ran.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench_ratios.h"

namespace burrow::bench {
namespace {

std::vector<RatioLine>& Lines() {
    static std::vector<RatioLine> lines;
    return lines;
}

// Passes every report to the reporter --benchmark_format asked for, and keeps each benchmark's real
// time per iteration (seconds) and triangle counter by "function/args".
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
            const bool iteration = run.run_type == Run::RT_Iteration;
            if (!iteration && run.aggregate_name != "median") continue;  // mean, stddev, cv
            const auto tri = run.counters.find("triangles");
            if (tri != run.counters.end()) t.triangles = tri->second.value;
            if (iteration)
                t.runs.push_back(seconds);
            else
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
        std::nth_element(runs.begin(), runs.begin() + long(runs.size() / 2), runs.end());
        return runs[runs.size() / 2];
    }
    double Triangles(const std::string& key) const {
        const auto it = times_.find(key);
        return it == times_.end() ? 0.0 : it->second.triangles;
    }

private:
    struct Times {
        std::vector<double> runs;
        std::optional<double> median;
        double triangles = 0;
    };
    benchmark::BenchmarkReporter* inner_;  // owned by the benchmark library
    std::map<std::string, Times> times_;
};

void PrintRatios(const RatioReporter& reporter, std::FILE* out) {
    std::string kind;
    for (const RatioLine& line : Lines()) {
        const std::optional<double> top = reporter.Time(line.numerator);
        const std::optional<double> bottom = reporter.Time(line.denominator);
        if (!top || !bottom || *top <= 0 || *bottom <= 0) continue;
        if (line.kind != kind) std::fprintf(out, "\n");
        kind = line.kind;
        std::fprintf(out, "%s %s: %.2fx (%s %.1f us, %s %.1f us", line.kind.c_str(), line.label.c_str(),
                     *top / *bottom, line.numeratorName.c_str(), *top * 1e6, line.denominatorName.c_str(),
                     *bottom * 1e6);
        if (line.triangles) {
            std::fprintf(out, ", triangles %.0f/%.0f", reporter.Triangles(line.numerator),
                         reporter.Triangles(line.denominator));
        }
        std::fprintf(out, ")\n");
    }
}

}  // namespace

bool AddRatio(RatioLine line) {
    Lines().push_back(std::move(line));
    return true;
}

}  // namespace burrow::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::BenchmarkReporter* display = benchmark::CreateDefaultDisplayReporter();
    burrow::bench::RatioReporter reporter(display);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // JSON or CSV on stdout stays parseable: the ratios go to stderr then.
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(display) != nullptr;
    burrow::bench::PrintRatios(reporter, console ? stdout : stderr);
    benchmark::Shutdown();
    return 0;
}
