// Headless frame of the busiest mini-game moments: the crowd run with 60 ants in the crowd, and the
// last pull-the-pin level while its ants fall and pile up. Goal: a median frame of at most 1 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "minigames/join/join_ants.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"

namespace af {
namespace {

struct Game {
    explicit Game(const std::string& scene) : world(1) {
        data = std::filesystem::temp_directory_path() / ("af-minigame-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        GameOptions options;
        options.dataDir = data.string();
        options.noSdk = true;
        options.headless = true;
        options.registerContent = RegisterGameContent;
        SetUpGame(world, options);
        world.RunFrames(5);
        world.scenes().LoadScene(scene);
        world.RunFrames(5);
        script = &ScriptedInput::Attach(world);
    }
    ~Game() {
        ResetFrameworkState();
        files::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    World world;
    ScriptedInput* script = nullptr;
    std::filesystem::path data;
};

void BM_CrowdRunFrame60Ants(benchmark::State& state) {
    Game game("JoinScene");
    auto* crowd = game.world.FindObjectOfType<JoinAntMoveMainController>();
    // A crowd of 60: idle ants placed beside the anchor join it.
    AssetRegistry& assets = game.world.System<AssetRegistry>();
    for (int i = 0; crowd && static_cast<int>(crowd->antList.size()) < 60 && i < 200; ++i) {
        SceneObject* ant = assets.Instantiate("Minigames/Idle Ant");
        if (!ant) break;
        ant->transform().SetPosition(
            {-2.0f + 0.5f * static_cast<float>(i % 9), 0, -0.5f * static_cast<float>(i / 9)});
        crowd->AddAnt(*ant);
    }
    game.script->Press({540, 600});
    game.world.RunFrames(20);
    for (auto _ : state)
        game.world.Step(0.02f);
    state.counters["crowd"] = crowd ? static_cast<double>(crowd->antList.size()) : 0.0;
}
BENCHMARK(BM_CrowdRunFrame60Ants)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PullLevelFrameWhileAntsFall(benchmark::State& state) {
    Game game("Scene_010");
    game.world.RunFor(1.0f);
    // Pull the ants' pins so they fall, roll and pile up while the frames are timed.
    for (const char* pin : {"Pin A/Knob", "Pin C/Knob"}) {
        if (SceneObject* knob = game.world.Find(pin)) {
            Vector3 p = Camera::main()->WorldToScreenPoint(knob->transform().position());
            game.script->Tap({p.x, p.y});
            game.world.RunFrames(20);
        }
    }
    for (auto _ : state)
        game.world.Step(0.02f);
}
BENCHMARK(BM_PullLevelFrameWhileAntsFall)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace af
