/*
 * Runs the application's start-up and picks the first play scene. Awake prepares the services,
 * models and logic centre and begins the SDK chain, in which the ad mediator's report starts the
 * other three SDKs. A successful report raises its readiness flag and calls endOfInitLoadingGame,
 * and once all five are up Update loads a scene. Update also watches the time-out, so a silent SDK
 * delays the game but does not stop it. SDK callbacks hold a Ref to the manager and test it, since
 * they can arrive after its destruction.
 */
#include "framework/app/game_manager.h"

#include "data/model_all_data.h"
#include "data/model_check_out_panel.h"
#include "data/model_manager.h"
#include "framework/app/main_thread_queue.h"
#include "framework/app/scene_level_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/sdk/ad_mediator.h"
#include "platform/sdk/attrib_kit.h"
#include "platform/sdk/event_stats.h"
#include "platform/sdk/progress_stats.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/sdk/social_kit.h"
#include "platform/tween/tween_system.h"

namespace af {
namespace {

std::shared_ptr<af::log::Logger> Log() {
    return log::Get("game");
}

}  // namespace

void GameManager::Awake() {
    // 1. The single instance. A second start scene (LoadingStartScene) brings a second copy: the
    // first one keeps running the game and the newcomer removes itself.
    if (GameManager* existing = _i.get(); existing && existing != this) {
        Log()->warn("GameManager already exists; the new copy is removed");
        duplicate_ = true;  // removed at its first frame (not from inside its own creation)
        return;
    }
    _i = this;
    // 2.
    endOfInitLoadingGame = [this] { EndOfInitLoadingGame(); };
    // 3.
    world().DontDestroyOnLoad(sceneObject());
    // 4. The screen stays on: the platform has no sleep time-out in this build (desktop and headless).
    startUpTime_ = world().time().unscaledTime();
    // The engine services the SDK callbacks use exist before the first of them runs (a system added
    // while the world is stepping its systems would disturb that step).
    world().System<MainThreadQueue>();
    world().System<TweenSystem>();
    world().System<sdk::AdMediator>();
    world().System<sdk::SocialKit>();
    // 5.-6.
    ModelManager::Register();
    // Needs the models that Register has just created; without the checkout model no hook would be
    // set.
    BindModelHooks();
    allData = ModelManager::GetModel<ModelAllData>();
    // 7.
    LogicCenter::AddSend(LogicType_Send::LogicCenterInit,
                         LogicCenter::Bind(this, &GameManager::LogicCenterInit));
    // 8. The start scene holds no logic centre of its own; one on another object is reused.
    if (!world().FindObjectOfType<LogicCenter>(true)) sceneObject().AddComponent<LogicCenter>().Init();
    // 9.
    sdk::ProgressStats::Initialize();
    // 10.
    if (isStartUpSDK) {
        // The remaining SDKs follow from OnAdMediatorInitialized, so readiness is settled by their
        // reports and not here.
        Init_AdMediator_SDK();
        return;
    }
    isInit_SocialKit_SDK = true;
    isInit_AdMediator_SDK = true;
    isInit_AttribKit_SDK = true;
    isInit_EventStats_SDK = true;
    // If the logic centre has already answered, this call completes the set; otherwise its own
    // report does.
    endOfInitLoadingGame();
}

void GameManager::Start() {
    if (duplicate_) world().Destroy(sceneObject());
}

void GameManager::OnDestroy() {
    // The copy left Awake before it added a listener or hooks. Going on would clear the checkout
    // hooks that the running instance set on the shared model.
    if (duplicate_) return;
    LogicCenter::RemoveSend(LogicType_Send::LogicCenterInit,
                            LogicCenter::Bind(this, &GameManager::LogicCenterInit));
    if (auto* checkout = ModelManager::GetModel<ModelCheckOutPanel>()) {
        checkout->onOfferPrice = nullptr;
        checkout->onOfferBool = nullptr;
    }
}

void GameManager::BindModelHooks() {
    // The checkout model announces its values on the bus (the data module cannot see the bus).
    if (auto* checkout = ModelManager::GetModel<ModelCheckOutPanel>()) {
        checkout->onOfferPrice = [](int32_t v) {
            MsgManager::Invoke(MsgManagerType::CheckOutPanel_OfferPrice, v);
        };
        checkout->onOfferBool = [](bool v) {
            MsgManager::Invoke(MsgManagerType::CheckOutPanel_OfferText, v);
        };
    }
}

void GameManager::LogicCenterInit(const LogicPayload& /*logicData*/) {
    isLogicCenterInit = true;
    endOfInitLoadingGame();
}

void GameManager::EndOfInitLoadingGame() {
    if (!(isLogicCenterInit && isInit_SocialKit_SDK && isInit_AdMediator_SDK && isInit_AttribKit_SDK &&
          isInit_EventStats_SDK))
        return;
    isStartGame = true;
    isLogicCenterInit = false;
    isInit_SocialKit_SDK = false;
    isInit_AdMediator_SDK = false;
    isInit_AttribKit_SDK = false;
    isInit_EventStats_SDK = false;
}

// Joins the names in a fixed order, so with SocialKit and EventStats down the result is
// "SocialKit, EventStats"; with all flags up it is empty.
std::string GameManager::MissingReadiness() const {
    std::string out;
    auto add = [&out](bool flag, const char* name) {
        if (flag) return;
        if (!out.empty()) out += ", ";
        out += name;
    };
    add(isLogicCenterInit, "LogicCenter");
    add(isInit_SocialKit_SDK, "SocialKit");
    add(isInit_AdMediator_SDK, "AdMediator");
    add(isInit_AttribKit_SDK, "AttribKit");
    add(isInit_EventStats_SDK, "EventStats");
    return out;
}

void GameManager::StartWithoutMissingSdks() {
    // The names must be gathered before the flags go up below, or the list would be empty.
    Log()->error("SDK start-up timed out after {} s; starting without: {}", kSdkTimeoutSeconds,
                 MissingReadiness());
    isLogicCenterInit = true;
    isInit_SocialKit_SDK = true;
    isInit_AdMediator_SDK = true;
    isInit_AttribKit_SDK = true;
    isInit_EventStats_SDK = true;
    endOfInitLoadingGame();
}

void GameManager::Update() {
    if (duplicate_) return;
    // Counts while the SDKs are still starting too, because the pacing of interstitials includes
    // start-up.
    startTimeInterstitial_CD += world().time().deltaTime();
    // started_ is needed besides isStartGame, which drops back to false once a scene is chosen.
    // Unscaled time keeps the limit running while the social kit's callback has set the time scale
    // to 0.
    if (!started_ && !isStartGame && !timeoutHandled_ &&
        world().time().unscaledTime() - startUpTime_ >= kSdkTimeoutSeconds) {
        timeoutHandled_ = true;
        StartWithoutMissingSdks();
    }
    // After a time-out isStartGame is already up here, so the scene is chosen in the same frame.
    if (!isStartGame) return;
    started_ = true;
    ConfigMainData& main = allData->MainData();
    if (!firstSceneOverride.empty()) {
        SceneLevelManager::Loading(firstSceneOverride);
    } else if (main.isFirstTime) {
        main.isFirstTime = false;
        main.sceneName = "ExcavateScene";
        SceneLevelManager::Loading(main.sceneName);
    } else {
        SceneLevelManager::Loading("ShopScene");
    }
    // Lowered so that the choice is made once and not again on the following frames.
    isStartGame = false;
}

// --- the SDK chain ---

void GameManager::Init_AdMediator_SDK() {
    auto& ads = world().System<sdk::AdMediator>();
    Ref<GameManager> self(this);
    // Subscribed before InitializeSdk, so a report made during that call is not missed.
    ads.OnSdkInitializedEvent += [self] {
        if (self) self->OnAdMediatorInitialized();
    };
    ads.SetSdkKey(sdk::BuildAdSettings().sdkKey);
    ads.InitializeSdk();
}

void GameManager::OnAdMediatorInitialized() {
    Log()->info("广告SDK初始化完成");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    // The ad formats are set up before the flag goes up, so a game started by this report already
    // has its ad handlers.
    isInit_AdMediator_SDK = true;
    endOfInitLoadingGame();
    // The one place that starts the other three SDKs. If the mediator stays silent, they stay down
    // too and the time-out covers all four.
    InitAll_SDK();
}

void GameManager::InitAll_SDK() {
    Init_SocialKit_SDK();
    Init_AttribKit_SDK();
    Init_EventStats_SDK();
}

void GameManager::Init_SocialKit_SDK() {
    auto& social = world().System<sdk::SocialKit>();
    if (social.IsInitialized()) {
        Log()->error("SocialKit已经初始化, 记录应用激活");
        social.ActivateApp();
        return;
    }
    Ref<GameManager> self(this);
    sdk::SocialKit* kit = &social;
    social.Init(
        [self, kit] {
            if (!self) return;
            if (kit->IsInitialized()) {
                kit->ActivateApp();
                self->isInit_SocialKit_SDK = true;
                self->endOfInitLoadingGame();
            } else {
                // The flag stays down, and the game then waits for the time-out in Update.
                Log()->error("Failed to Initialize the SocialKit SDK");
            }
        },
        [self](bool isGameShown) {
            // Hiding the game sets the time scale to 0; showing it again sets 1, whatever the
            // scale was before.
            if (self) self->world().time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
        });
}

void GameManager::Init_AttribKit_SDK() {
    auto* kit = world().FindObjectOfType<sdk::AttribKit>(true);
    if (!kit) {
        Log()->error("AttribKit script object not found in the scene; attribution not started");
        return;
    }
    kit->InitSDK();
    isInit_AttribKit_SDK = true;
    endOfInitLoadingGame();
}

void GameManager::Init_EventStats_SDK() {
    // Fetched here on the main thread, so the worker needs no access to the world.
    MainThreadQueue::Poster poster = world().System<MainThreadQueue>().poster();
    Ref<GameManager> self(this);
    // The continuation runs on the SDK's worker thread: it only posts to the main thread.
    sdk::EventStats::CheckAndFixDependenciesAsync([poster, self](sdk::DependencyStatus status) {
        poster.Post([self, status] {
            if (GameManager* gm = self.get()) gm->OnEventStatsChecked(status);
        });
    });
    // Waiting fixes when the result is posted; OnEventStatsChecked still runs from the queue.
    if (waitForSdkWorkers) sdk::EventStats::WaitForChecks();
}

void GameManager::OnEventStatsChecked(sdk::DependencyStatus status) {
    if (status != sdk::DependencyStatus::Available) {
        Log()->error("Could not resolve all EventStats dependencies: {}", sdk::ToString(status));
        return;
    }
    // Set before the flag, so app is filled in when this report starts the game.
    app = sdk::EventStats::DefaultInstance();
    Log()->info("EventStats dependencies resolved");
    isInit_EventStats_SDK = true;
    endOfInitLoadingGame();
}

}  // namespace af
