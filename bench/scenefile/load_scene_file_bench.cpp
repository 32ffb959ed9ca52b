// A scene file of 500 objects: 25 shelves of 19 items each (a mesh renderer with one of a few box
// models, a collider, every other one a material) under a few root objects. Goal: reading and building
// it takes at most 10 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/scenefile/scene_files.h"

namespace {

using af::scenefile::Json;

std::string FiveHundredObjects() {
    Json objects = Json::array();
    objects.push_back({{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0, 5, -10}},
                       {"components", Json::array({{{"type", "Camera"}, {"fieldOfView", 40}}})}});
    objects.push_back({{"name", "Sun"},
                       {"rotation", {50, -30, 0}},
                       {"components", Json::array({{{"type", "Light"}, {"lightType", "Directional"}}})}});
    objects.push_back({{"name", "Shop"}});
    int count = 3;
    for (int s = 0; count < 500; ++s) {
        std::string shelf = "Shelf " + std::to_string(s);
        objects.push_back({{"name", shelf}, {"parent", "Shop"}, {"position", {s % 5 * 2.0, 0, s / 5 * 2.0}}});
        ++count;
        for (int i = 0; i < 19 && count < 500; ++i, ++count) {
            Json mesh = {{"type", "MeshRenderer"},
                         {"model", {{"generator", "box"}, {"size", {0.2 + 0.1 * (i % 4), 0.3, 0.2}}}}};
            if (i % 2) mesh["material"] = {{"color", {0.8, 0.5, 0.3}}};
            objects.push_back({{"name", "Item"},
                               {"id", shelf + " Item " + std::to_string(i)},
                               {"parent", shelf},
                               {"position", {0.3 * (i % 5), 0.4 * (i / 5), 0}},
                               {"rotation", {0, 15.0 * i, 0}},
                               {"components", Json::array({mesh, {{"type", "BoxCollider"}}})}});
        }
    }
    return Json{{"scene", "Bench"}, {"objects", objects}}.dump(2);
}

void BM_CheckSceneFile500(benchmark::State& state) {
    af::World world;
    world.System<af::AssetRegistry>();
    auto& files = world.System<af::SceneFiles>();
    const std::string text = FiveHundredObjects();
    for (auto _ : state) {
        auto errors = files.Check(world, "Bench.json", text);
        benchmark::DoNotOptimize(errors);
        if (!errors.empty()) state.SkipWithError(errors[0].Text().c_str());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CheckSceneFile500)->Unit(benchmark::kMillisecond);

// Read, check and build the scene, replacing the previous copy (its 500 objects are torn down too).
void BM_LoadSceneFile500(benchmark::State& state) {
    af::log::StartCapture();  // no "scene active" line per iteration
    af::World world;
    world.System<af::AssetRegistry>();
    auto& files = world.System<af::SceneFiles>();
    files.Add(world, "Bench.json", FiveHundredObjects());
    for (auto _ : state) {
        if (!world.scenes().LoadScene("Bench")) state.SkipWithError("the bench scene did not load");
    }
    state.counters["objects"] = static_cast<double>(world.objectCount());
    af::log::StopCapture();
}
BENCHMARK(BM_LoadSceneFile500)->Unit(benchmark::kMillisecond);

}  // namespace
