// The workshop's frame while the player digs every frame: a finger held on the yard and moved round
// the chosen hill, one dig request a frame, as the excavation step makes them. Reports the main
// thread's frame time (median, p99, worst) and how many frames pass from a touch to its hole being
// shown. Goals: p99 at most 4 ms on two threads (run under `taskset -c a,b`), the hole shown on the
// frame after the touch.
//
//   taskset -c 2,3 build/bin/workshop_bench
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "burrow/runtime/burrow_master_runtime.h"
#include "burrow/system/burrow_system.h"
#include "content/game_content.h"
#include "content/workshop/workshop_scene.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/input/scripted_input.h"
#include "platform/jobs/jobs.h"
#include "platform/render/camera.h"
#include "workshop/excavate/excavate.h"
#include "workshop/scene/workshop_step.h"

namespace af {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The worker threads the process may run on (taskset narrows them).
int AllowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 0;
    return CPU_COUNT(&set);
}

// The workshop with hill "AntPosition (2)" chosen and poured, the excavation started.
struct Workshop {
    Workshop() : world(3) {
        data = std::filesystem::temp_directory_path() / ("af-workshop-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        Camera::SetScreenSize(1080, 1920);
        GameOptions options;
        options.dataDir = data.string();
        options.noSdk = true;
        options.headless = true;
        options.registerContent = RegisterGameContent;
        SetUpGame(world, options);
        world.RunFrames(10);
        world.scenes().LoadScene(kWorkshopPreviewScene);
        world.RunFrames(5);
        MsgManager::Invoke(MsgManagerType::SelectAntNest, std::string("AntPosition (2)"));
        world.RunFor(1.5f);
        // Straight to the dig: the pour's end state is not what is timed here.
        Singleton<UIManager>::Instance().OpenUI(PanelName::ExcavatePanel);
        AddWorkshopStep<Excavate>(world, "Excavate");
        world.RunFrames(5, kFrame);
        script = &ScriptedInput::Attach(world);
        runtime = world.FindObjectOfType<burrow::BurrowMasterRuntime>();
        system = world.FindObjectOfType<burrow::BurrowSystem>();
    }
    ~Workshop() {
        ResetFrameworkState();
        files::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    Vector2 ScreenOf(Vector3 p) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    World world;
    ScriptedInput* script = nullptr;
    burrow::BurrowMasterRuntime* runtime = nullptr;
    burrow::BurrowSystem* system = nullptr;
    std::filesystem::path data;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i =
        std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())) - 1));
    return v[i];
}

void BM_ExcavateFrameDiggingEveryFrame(benchmark::State& state) {
    if (const int cpus = AllowedCpus(); cpus > 0) jobs::SetThreadCount(cpus);
    Workshop w;
    if (!w.runtime || !w.system) {
        state.SkipWithError("the workshop has no dig service");
        return;
    }
    // The finger circles the hill once, 0.45 units out, so the digs keep meeting fresh ground.
    const Vector3 hill = w.world.Find("AntPosition (2)")->transform().position();
    const int frames = static_cast<int>(state.max_iterations);
    std::vector<Vector2> path;
    for (int i = 0; i <= 64; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 64.0f;
        path.push_back(w.ScreenOf(hill + Vector3{0.45f * std::cos(a), 0, 0.45f * std::sin(a)}));
    }
    w.script->Press(path.front()).Drag(path, frames + 10);
    w.world.Step(kFrame);

    // A request made in a frame's Update starts in that frame's LateUpdate; a modification done in one
    // step is applied at the end of that frame and drawn with the next one.
    int worstSteps = 0, applied = 0, chunks = 0;
    w.system->onModificationApplied = [&](burrow::BurrowSystem& s) {
        ++applied;
        worstSteps = std::max(worstSteps, s.lastModification.steps);
        chunks += s.lastModification.chunksTouched;
    };
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.world.Step(kFrame);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    w.system->onModificationApplied = nullptr;
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["worst_ms"] = Percentile(ms, 1.0);
    state.counters["digs"] = applied;
    state.counters["chunks_per_dig"] = applied > 0 ? static_cast<double>(chunks) / applied : 0.0;
    state.counters["frames_to_hole"] = worstSteps;
    state.counters["threads"] = jobs::ThreadCount();
}
BENCHMARK(BM_ExcavateFrameDiggingEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace af
