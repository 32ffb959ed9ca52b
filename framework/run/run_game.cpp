#include "framework/run/run_game.h"

#include "framework/ads/ad_overlay.h"
#include "framework/app/game_manager.h"
#include "framework/run/framework_state.h"
#include "framework/scenes/framework_scenes.h"
#include "platform/assets/asset_registry.h"
#include "platform/audio/audio_system.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/input/input_system.h"
#include "platform/jobs/jobs.h"
#include "platform/log/log.h"
#include "platform/sdk/ad_mediator.h"
#include "platform/sdk/event_stats.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace af {

bool SetUpGame(World& world, const GameOptions& options) {
    if (!options.dataDir.empty()) files::SetDataDir(options.dataDir);
    sdk::SdkPolicy& policy = sdk::Policy();
    policy.adFill = options.adFill;
    policy.adWatch = options.adWatch;
    // Headless runs must be repeatable: the SDK workers' reports are waited for on the main thread.
    GameManager::waitForSdkWorkers = options.headless;
    // ... and work spread over frames by a time budget is done whole, on a fixed frame.
    jobs::SetFixedTimeBudgets(options.headless);
    // ... and so is the calendar: the wall clock starts at a fixed instant unless a test set its own.
    if (WallClock& clock = world.System<WallClock>(); options.headless && !clock.pinned())
        clock.Set(kHeadlessClockStart);
    // Engine services exist before anything runs inside a service's own step (an SDK event creating a
    // canvas must not add the interface system while the world walks its systems).
    world.System<AssetRegistry>();
    world.System<UISystem>();
    world.System<AudioSystem>();
    world.System<TweenSystem>();
    world.System<InputSystem>();
    // A window shows ads as an overlay the player closes; headless, the ad policy closes them.
    if (!options.headless) world.System<sdk::AdMediator>().SetPresenter(std::make_unique<AdOverlay>(world));
    RegisterFrameworkAssets(world);
    RegisterFrameworkScenes(world, FrameworkSceneOptions{!options.noSdk});
    if (options.registerContent) options.registerContent(world);
    if (!options.startScene.empty()) {
        if (!world.scenes().IsRegistered(options.startScene)) {
            std::string names;
            for (auto& n : world.scenes().RegisteredNames())
                names += (names.empty() ? "" : ", ") + n;
            log::Get("game")->error("no scene '{}' to start in; the scenes are: {}", options.startScene,
                                    names);
            return false;
        }
        GameManager::firstSceneOverride = options.startScene;
    }
    if (!world.scenes().LoadScene("StartScene")) {
        log::Get("game")->error("the build has no StartScene; nothing to run");
        return false;
    }
    return true;
}

int RunGame(const GameOptions& options) {
    int result = 0;
    {
        World world(options.seed);
        if (SetUpGame(world, options)) {
            for (int i = 0; i < options.frames; ++i) {
                if (options.stepFrame) {
                    if (!options.stepFrame(world)) break;
                } else {
                    world.Step(options.frameSeconds);
                }
            }
            log::Get("game")->info("stopped after frame {} in scene {}", world.time().frameCount(),
                                   world.scenes().activeScene().name());
        } else {
            result = 1;
        }
        sdk::EventStats::WaitForChecks();
    }
    GameManager::waitForSdkWorkers = false;
    ResetFrameworkState();
    return result;
}

}  // namespace af
