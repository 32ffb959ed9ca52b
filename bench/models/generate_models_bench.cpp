// Generating the model kit: every model from scratch (what a cold start costs if everything is
// built at once; budget 100 ms), and each kind alone (what its first lazy use costs; budget 5 ms).
// Instantiating a cached piece is timed too: the shop lays out up to twelve of them.
#include <benchmark/benchmark.h>

#include <string>

#include "content/models/ant_base_builder.h"
#include "content/models/model_kit.h"
#include "platform/core/world.h"

namespace {

using af::models::ModelKit;

void BM_GenerateEveryModel(benchmark::State& state) {
    int vertices = 0;
    for (auto _ : state) {
        ModelKit kit;
        vertices = 0;
        for (const auto& site : kit.sites())
            vertices += kit.AntArt(site.name)->vertexCount();
        for (int i = 0; i < af::models::kAntBaseCount; ++i)
            vertices += kit.AntBase(i).vertexCount();
        vertices += kit.Customer().vertexCount();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_GenerateEveryModel)->Unit(benchmark::kMillisecond);

// The costliest single piece (an XL Legendary), a stand and the customer figure, each cold.
void BM_GenerateOne(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    int vertices = 0;
    for (auto _ : state) {
        ModelKit kit;
        if (which == 0) vertices = kit.AntArt("Ant Art 001")->vertexCount();
        if (which == 1) vertices = kit.AntArt("Ant Art 009")->vertexCount();
        if (which == 2) vertices = kit.AntBase(4).vertexCount();
        if (which == 3) vertices = kit.Customer().vertexCount();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["vertices"] = vertices;
    const char* names[4] = {"Ant Art 001 (XL Legendary)", "Ant Art 009 (S Common)", "Ant Base 4",
                            "Roles/NPC"};
    state.SetLabel(names[which]);
}
BENCHMARK(BM_GenerateOne)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_InstantiatePiece(benchmark::State& state) {
    af::World world(1);
    ModelKit kit;
    const auto* piece = kit.AntArt("Ant Art 001");
    for (auto _ : state) {
        af::SceneObject& go = piece->Instantiate(world);
        world.Destroy(go);
        world.Step(0.02f);
    }
}
BENCHMARK(BM_InstantiatePiece)->Unit(benchmark::kMicrosecond);

}  // namespace
