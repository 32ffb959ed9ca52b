/*
 * Drives GameManager through its start-up in a headless world, frame by frame, and checks what
 * each frame leaves behind. With the SDKs on, readiness flags come up as the logic centre and the
 * SDKs report; once all five are up they are lowered together, isStartGame is raised, and the next
 * frame requests the first play scene through SceneLevelManager. Policies and static settings have
 * to be in place before StartGame, because start-up begins inside that call. The fixture's loading
 * scene never loads onward, so a finished start shows LoadingScene as active while SceneName()
 * holds the target.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/model_all_data.h"
#include "data/model_check_out_panel.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "framework_fixture.h"
#include "platform/log/log.h"
#include "platform/sdk/ad_mediator.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/sdk/social_kit.h"

namespace af {
namespace {

using aftest::FrameworkTest;

class GameManagerTest : public FrameworkTest {};

std::string ActiveScene(World& world) {
    return world.scenes().activeScene().name();
}

TEST_F(GameManagerTest, StartUpHandshakeSetsTheLogicFlagBeforeReturning) {
    World world;
    RegisterScenes(world);
    GameManager& gm = StartGame(world);
    EXPECT_EQ(GameManager::I(), &gm);
    // The logic centre lives on the GameManager's object and has answered during its Init.
    EXPECT_NE(gm.sceneObject().GetComponent<LogicCenter>(), nullptr);
    // No frame has been stepped yet, so this flag can only have been raised by an answer that
    // arrived inside StartGame. The advertising flag below needs a frame and is still down.
    EXPECT_TRUE(gm.isLogicCenterInit);
    EXPECT_TRUE(LogicCenter::receive.alive());
    EXPECT_FALSE(gm.isInit_AdMediator_SDK);
    // The models are registered and allData is the registry's object.
    EXPECT_EQ(gm.allData, ModelManager::GetModel<ModelAllData>());
    EXPECT_TRUE(sdk::ProgressStats::IsInitialized());
    // The object survives scene loads.
    EXPECT_EQ(gm.sceneObject().scene(), &world.scenes().persistentScene());
}

TEST_F(GameManagerTest, SdksStartOneAfterAnotherAfterTheAdvertisingSdk) {
    World world;
    RegisterScenes(world);
    GameManager& gm = StartGame(world);
    auto* attrib = world.FindObjectOfType<sdk::AttribKit>();
    auto& social = world.System<sdk::SocialKit>();
    // Nothing but the advertising SDK starts before it has reported.
    EXPECT_FALSE(attrib->started());
    world.Step(0.02f);  // the advertising SDK reports: ad set-up, then social, attribution, event analytics
    EXPECT_TRUE(world.System<sdk::AdMediator>().IsInitialized());
    EXPECT_TRUE(gm.isInit_AdMediator_SDK);
    EXPECT_TRUE(attrib->started());
    EXPECT_TRUE(gm.isInit_AttribKit_SDK);
    EXPECT_FALSE(gm.isInit_SocialKit_SDK);  // completes a frame later
    EXPECT_EQ(social.activations(), 0);
    EXPECT_EQ(world.System<sdk::AdMediator>().LoadRequestsOf(sdk::BuildAdSettings().interstitialUnit), 1);
    EXPECT_TRUE(
        world.System<sdk::AdMediator>().BannerPositionOf(sdk::BuildAdSettings().bannerUnit).has_value());
    world.Step(0.02f);  // social completes, the worker's report is handed over: all five are up
    EXPECT_EQ(social.activations(), 1);
    // The raised isStartGame is visible only between this frame and the next, which consumes it,
    // so the two steps must not be merged.
    EXPECT_TRUE(gm.isStartGame);
    // The call that saw all five lowered them.
    EXPECT_FALSE(gm.isLogicCenterInit || gm.isInit_SocialKit_SDK || gm.isInit_AdMediator_SDK ||
                 gm.isInit_AttribKit_SDK || gm.isInit_EventStats_SDK);
    EXPECT_NE(gm.app, nullptr);
    world.Step(0.02f);  // the first-frame decision
    EXPECT_FALSE(gm.isStartGame);
    EXPECT_EQ(ActiveScene(world), "LoadingScene");
    EXPECT_EQ(SceneLevelManager::SceneName(), "ExcavateScene");
}

TEST_F(GameManagerTest, WithoutSdksTheFirstFrameRequestsThePlayScene) {
    World world;
    RegisterScenes(world);
    GameManager& gm = StartGame(world, false);
    // With isStartUpSDK off nothing has to be waited for: the start is already released when
    // StartGame returns, and one frame is enough, against three with the SDKs on.
    EXPECT_TRUE(gm.isStartGame);
    world.Step(0.02f);
    EXPECT_EQ(ActiveScene(world), "LoadingScene");
    EXPECT_EQ(SceneLevelManager::SceneName(), "ExcavateScene");
}

TEST_F(GameManagerTest, FirstRunGoesToTheWorkshopAndLaterRunsToTheShop) {
    {
        World world;
        RegisterScenes(world);
        GameManager& gm = StartGame(world, false);
        EXPECT_TRUE(gm.allData->loadReport().newGame);
        world.Step(0.02f);
        EXPECT_EQ(SceneLevelManager::SceneName(), "ExcavateScene");
        EXPECT_FALSE(gm.allData->MainData().isFirstTime);
        EXPECT_EQ(gm.allData->MainData().sceneName, "ExcavateScene");
        // Closed before any save point: the files still say first run.
    }
    StartNewRun();
    {
        World world;
        RegisterScenes(world);
        GameManager& gm = StartGame(world, false);
        // The first run left data behind, so this is no new game, yet isFirstTime was never saved
        // as false and the workshop is chosen again. The two conditions are independent.
        EXPECT_FALSE(gm.allData->loadReport().newGame);
        world.Step(0.02f);
        EXPECT_EQ(SceneLevelManager::SceneName(), "ExcavateScene");
        gm.allData->Save();  // a save point after the decision
    }
    StartNewRun();
    {
        World world;
        RegisterScenes(world);
        StartGame(world, false);
        world.Step(0.02f);
        // Later runs always go to the shop, whatever scene is saved ("ExcavateScene" here).
        EXPECT_EQ(SceneLevelManager::SceneName(), "ShopScene");
        EXPECT_EQ(ModelManager::GetModel<ModelAllData>()->MainData().sceneName, "ExcavateScene");
    }
}

TEST_F(GameManagerTest, AReadinessReportAfterTheStartChangesNothing) {
    World world;
    RegisterScenes(world);
    GameManager& gm = StartGame(world);
    world.RunFrames(3);
    ASSERT_EQ(ActiveScene(world), "LoadingScene");
    // A Loading() call raises this count by one, so an unchanged count shows that no further scene
    // change was requested.
    int loads = world.scenes().unloadUnusedAssetsCount();
    // An SDK calls back a second time; the logic centre answers again.
    world.System<sdk::SocialKit>().Init({}, {});
    gm.LogicCenterInit(nullptr);
    // With the start already done, this check must leave isStartGame down, or the next frame would
    // load the scene a second time.
    gm.EndOfInitLoadingGame();
    EXPECT_FALSE(gm.isStartGame);
    world.RunFrames(3);
    EXPECT_EQ(world.scenes().unloadUnusedAssetsCount(), loads);  // no second Loading
}

TEST_F(GameManagerTest, TheWorkersReportIsHandedToTheMainThread) {
    // A real asynchronous hand-over: the check finishes on its worker while frames go on.
    GameManager::waitForSdkWorkers = false;
    sdk::Policy().eventStatsDelayMs = 30;
    World world;
    RegisterScenes(world);
    GameManager& gm = StartGame(world);
    int loads = 0;
    // At least 400 ms of real time pass before the loop gives up, well above the 30 ms worker
    // delay, and the bound turns a lost report into a failed check instead of a hang.
    for (int i = 0; i < 400 && world.scenes().activeScene().name() != "LoadingScene"; ++i) {
        world.Step(0.001f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    loads = world.scenes().unloadUnusedAssetsCount();
    EXPECT_EQ(world.scenes().activeScene().name(), "LoadingScene");
    EXPECT_EQ(loads, 1);
    EXPECT_NE(gm.app, nullptr);
}

TEST_F(GameManagerTest, AnSdkThatNeverReportsIsNamedAndTheGameStartsWithoutIt) {
    sdk::Policy().social = sdk::StartOutcome::Silent;
    World world;
    RegisterScenes(world);
    GameManager& gm = StartGame(world);
    log::StartCapture();
    // Stops 0.1 s short of the timeout, when no scene has been requested yet. The 0.2 s that
    // follow end about 0.1 s past it, which leaves frames for both the timeout and the scene
    // decision.
    world.RunFor(GameManager::kSdkTimeoutSeconds - 0.1f);
    EXPECT_EQ(ActiveScene(world), "Untitled");
    EXPECT_EQ(gm.MissingReadiness(), "SocialKit");
    world.RunFor(0.2f);
    log::StopCapture();
    EXPECT_TRUE(log::CapturedContains("starting without: SocialKit"));
    EXPECT_EQ(ActiveScene(world), "LoadingScene");
}

TEST_F(GameManagerTest, AFailedDependencyCheckLeavesItsFlagDown) {
    sdk::Policy().eventStatsResult = sdk::DependencyStatus::UnavailableMissing;
    World world;
    RegisterScenes(world);
    GameManager& gm = StartGame(world);
    log::StartCapture();
    world.RunFrames(5);
    log::StopCapture();
    EXPECT_TRUE(log::CapturedContains("Could not resolve all EventStats dependencies: UnavailableMissing"));
    EXPECT_EQ(gm.MissingReadiness(), "EventStats");
    EXPECT_EQ(gm.app, nullptr);
}

TEST_F(GameManagerTest, AnAlreadyStartedSocialSdkLogsTheActivationButDoesNotReport) {
    sdk::Policy().socialAlreadyInitialized = true;
    World world;
    RegisterScenes(world);
    GameManager& gm = StartGame(world);
    world.RunFrames(5);
    // The activation count rises although the SocialKit flag stays down, so activations() cannot
    // stand in for readiness.
    EXPECT_EQ(world.System<sdk::SocialKit>().activations(), 1);
    EXPECT_EQ(gm.MissingReadiness(), "SocialKit");
}

TEST_F(GameManagerTest, TheSocialSdkHidingTheGameStopsTime) {
    World world;
    RegisterScenes(world);
    StartGame(world);
    world.RunFrames(2);
    // The argument tells whether the game is visible: false freezes timeScale at 0, true puts it
    // back to 1.
    world.System<sdk::SocialKit>().SimulateHide(false);
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    world.System<sdk::SocialKit>().SimulateHide(true);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(GameManagerTest, ASecondStartSceneDoesNotReplaceTheRunningGame) {
    World world;
    RegisterScenes(world);
    GameManager& gm = StartGame(world, false);
    world.Step(0.02f);
    // The result is not kept: after the next step only the first GameManager is left, so a
    // reference to the second one would dangle.
    StartGame(world, false);
    world.Step(0.02f);
    EXPECT_EQ(GameManager::I(), &gm);
    EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(GameManagerTest, TheCheckoutModelAnnouncesItsValuesOnTheBus) {
    World world;
    RegisterScenes(world);
    StartGame(world, false);
    int offered = 0;
    CallbackToken token;
    MsgManager::Add(
        MsgManagerType::CheckOutPanel_OfferPrice,
        MsgCallback::Token(token, [&](const std::any& box) { offered = MsgManager::Unbox<int32_t>(box); }));
    // The listener runs inside OfferPrice, so the value can be checked without stepping a frame.
    // It is unboxed as int32_t, the type this key carries.
    ModelManager::GetModel<ModelCheckOutPanel>()->OfferPrice(120);
    EXPECT_EQ(offered, 120);
}

}  // namespace
}  // namespace af
