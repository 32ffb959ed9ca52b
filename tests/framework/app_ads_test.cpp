/*
 * Runs ads on simulated world time and checks what the caller gets: the return value, when the
 * continuation runs, the log and the analytics lines. The first group starts a whole game and goes
 * through GameManager, which asks the AdMediator for ads and reacts to its events as the world
 * steps. The second group leaves the game out and puts an AdOverlay on the mediator to test the
 * on-screen ad. Both steer the simulated SDK through the global sdk::Policy(), so a setting must
 * be in place before the load or show it should affect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/ads/ad_overlay.h"
#include "framework_fixture.h"
#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/sdk/ad_mediator.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace af {
namespace {

using aftest::FrameworkTest;

class AdsTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Short, known times let the tests step past an ad's end: RunFor(1.2f) outlasts the 1 s
        // ad, and a dismissed one goes at 0.4 s, before its reward.
        sdk::Policy().adDurationSeconds = 1.0f;
        sdk::Policy().adDismissSeconds = 0.4f;
    }
    void TearDown() override {
        owned.reset();  // the game goes down before the framework's state is reset
        FrameworkTest::TearDown();
    }
    // Starts the game with its SDKs and lets the first ads load.
    GameManager& Boot() {
        RegisterScenes(world);
        GameManager& gm = StartGame(world);
        world.RunFor(0.3f);
        return gm;
    }
    sdk::AdMediator& Ads() { return world.System<sdk::AdMediator>(); }
    // Analytics lines of one SDK and kind.
    std::vector<json::Json> Lines(const std::string& sdk, const std::string& kind) {
        std::vector<json::Json> out;
        for (auto& line : sdk::ReadAnalyticsEvents())
            if (line["sdk"] == sdk && line["kind"] == kind) out.push_back(line);
        return out;
    }
    // Held by pointer so that TearDown can destroy the world early. The reference below is bound
    // from it, so owned must be declared first, and world must not be used after the reset.
    std::unique_ptr<World> owned = std::make_unique<World>();
    World& world = *owned;
};

TEST_F(AdsTest, InterstitialsArePacedByThirtySeconds) {
    GameManager& gm = Boot();
    ASSERT_TRUE(Ads().IsInterstitialReady(sdk::BuildAdSettings().interstitialUnit));
    int ran = 0;
    // The clock runs from start-up: no interstitial in the first 30 s.
    EXPECT_FALSE(gm.ShowInterstitial([&] { ++ran; }, "Excavate"));
    // A call turned away by the pacing still runs its continuation, inside the call. False means
    // that no ad was shown, not that the callback was dropped.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Ads().IsShowingAd());

    world.RunFor(30.0f);
    EXPECT_TRUE(gm.ShowInterstitial([&] { ++ran; }, "Excavate"));
    EXPECT_EQ(ran, 1);  // waits for the player to come back
    world.RunFor(1.2f);
    EXPECT_EQ(ran, 2);
    // The 1 s ad ended about 0.2 s ago, so the clock reads roughly 0.2. After the 20 s below it is
    // near 20.2, still short of 30.
    EXPECT_LT(gm.startTimeInterstitial_CD, 1.0f);  // restarted when the ad closed

    // Twenty seconds later: no ad, the continuation runs at once.
    world.RunFor(20.0f);
    int second = 0;
    EXPECT_FALSE(gm.ShowInterstitial([&] { ++second; }, "Rinse"));
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Ads().IsShowingAd());

    // What was reported for the one shown.
    auto events = Lines("EventStats", "event");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "ShowInterstitialAD");
    EXPECT_EQ(events.back()["parameters"]["ShowInterstitialAD"], "Excavate");
    auto design = Lines("ProgressStats", "design");
    // One line for three calls: the two turned away by the pacing report neither a design event
    // nor a failed show.
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]["name"], "ShowInterstitialAD:Excavate");
    auto ad = Lines("ProgressStats", "ad");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0]["name"], "Show");
    EXPECT_EQ(ad[0]["parameters"]["adType"], "Interstitial");
    EXPECT_EQ(ad[0]["parameters"]["adSdkName"], "ShowRewardedAD");
    EXPECT_EQ(ad[0]["parameters"]["adPlacement"], "Excavate");
}

TEST_F(AdsTest, AKeptInterstitialContinuationRunsAgainOnTheNextClose) {
    GameManager& gm = Boot();
    gm.startTimeInterstitial_CD = 31;
    int ran = 0;
    ASSERT_TRUE(gm.ShowInterstitial([&] { ++ran; }, "Pouring"));
    world.RunFor(1.2f);
    EXPECT_EQ(ran, 1);
    // The stored function outlives its run, so what it captures by reference must stay valid for
    // as long as something may call ShowInterstitialFun.
    EXPECT_TRUE(static_cast<bool>(gm.ShowInterstitialFun));  // not cleared after it ran
}

TEST_F(AdsTest, AnInterstitialThatIsNotReadyNeverBlocks) {
    sdk::Policy().adFill = sdk::AdFill::NoFill;
    GameManager& gm = Boot();
    // With the clock past 30 s, the missing ad is the only reason left for a refusal, and unlike a
    // pacing refusal it is reported, as FailedShow.
    gm.startTimeInterstitial_CD = 31;
    int ran = 0;
    log::StartCapture();
    EXPECT_FALSE(gm.ShowInterstitial([&] { ++ran; }, "Measure"));
    log::StopCapture();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(static_cast<bool>(gm.ShowInterstitialFun));
    EXPECT_TRUE(log::CapturedContains("广告还没准备好"));
    auto ad = Lines("ProgressStats", "ad");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0]["name"], "FailedShow");
    EXPECT_EQ(ad[0]["parameters"]["adPlacement"], "Measure");
}

TEST_F(AdsTest, AnInterstitialThatFailsToDisplayStillLetsTheGameGoOn) {
    GameManager& gm = Boot();
    // Set after Boot, so the ad is loaded and only its display fails. That is why the call below
    // still returns true.
    sdk::Policy().adDisplayFails = true;
    gm.startTimeInterstitial_CD = 31;
    int ran = 0;
    EXPECT_TRUE(gm.ShowInterstitial([&] { ++ran; }, "Excavate"));
    // Counted after the show and before the step, so the one extra request belongs to the failure
    // handled in that step.
    int requests = Ads().LoadRequestsOf(sdk::BuildAdSettings().interstitialUnit);
    world.Step(0.02f);
    EXPECT_EQ(ran, 1);
    EXPECT_GT(gm.startTimeInterstitial_CD, 30.0f);  // no ad seen: the pacing clock goes on
    EXPECT_EQ(Ads().LoadRequestsOf(sdk::BuildAdSettings().interstitialUnit),
              requests + 1);  // reloaded at once
}

TEST_F(AdsTest, FailedLoadsAreRetriedWithADoublingDelayCappedAt64Seconds) {
    sdk::Policy().adFill = sdk::AdFill::NoFill;
    // With no load time, the gaps between requests are almost purely the retry delay. Boot is not
    // used, as its 0.3 s could run past the first request untimed.
    sdk::Policy().adLoadSeconds = 0;
    RegisterScenes(world);
    GameManager& gm = StartGame(world);
    const std::string unit = sdk::BuildAdSettings().interstitialUnit;
    std::vector<double> requestTimes;
    int seen = 0;
    log::StartCapture();
    const float dt = 0.05f;
    // Nine requests give eight gaps. The delays add up to 2+4+8+16+32+64+64+64 = 254 s, so the 400
    // s limit matters only if the retries stop coming.
    while (requestTimes.size() < 9 && world.time().time() < 400) {
        world.Step(dt);
        int now = Ads().LoadRequestsOf(unit);
        if (now > seen) {
            seen = now;
            requestTimes.push_back(world.time().time());
        }
    }
    log::StopCapture();
    ASSERT_EQ(requestTimes.size(), 9u);
    // The delay is 2 to the power of the attempt number, capped at the sixth: attempt 5 waits 32
    // s, 6 waits 64 s, and 7 and 8 stay at 64 s.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < 8; ++i) {
        double gap = requestTimes[i + 1] - requestTimes[i];
        // The load resolves on the frame after the request, then the retry waits its delay.
        EXPECT_GE(gap, expected[i]) << "retry " << i + 1;
        EXPECT_LE(gap, expected[i] + 3 * dt) << "retry " << i + 1;
    }
    EXPECT_EQ(gm.interstitialRetryAttempt, 9);  // nine loads, nine failures
    EXPECT_TRUE(log::CapturedContains("插屏广告事故: 204\nRetrying in 2s..."));
    EXPECT_TRUE(log::CapturedContains("Retrying in 64s..."));
}

TEST_F(AdsTest, AdEventsAfterTheGameManagerIsDestroyedAreIgnored) {
    sdk::Policy().adFill = sdk::AdFill::NoFill;
    RegisterScenes(world);
    GameManager& gm = StartGame(world);
    const std::string unit = sdk::BuildAdSettings().interstitialUnit;
    // Steps only until the first request is out, since Boot's fixed 0.3 s could let the load
    // finish before the game manager is destroyed.
    while (Ads().LoadRequestsOf(unit) == 0 && world.time().time() < 5)
        world.Step(0.05f);
    ASSERT_EQ(Ads().LoadRequestsOf(unit), 1);
    // The load is still in flight when the game manager goes; its failure must reach no one.
    world.Destroy(gm.sceneObject());
    log::StartCapture();
    // Ten seconds cover the rest of the load and the 2 s first retry delay, so a late callback
    // would show in the log or the request count.
    world.RunFor(10.0f);
    log::StopCapture();
    EXPECT_EQ(GameManager::I(), nullptr);
    EXPECT_EQ(Ads().LoadRequestsOf(unit), 1);  // no retry was scheduled
    EXPECT_FALSE(log::CapturedContains("Retrying in"));
}

TEST_F(AdsTest, ASuccessfulLoadResetsTheAttemptCounter) {
    sdk::Policy().adFill = sdk::AdFill::Flaky;
    sdk::Policy().flakyFailures = 2;
    GameManager& gm = Boot();
    // About 0.5 s in, the first load has failed and its retry, due after 2 s, has not started.
    world.RunFor(0.2f);
    EXPECT_EQ(gm.interstitialRetryAttempt, 1);
    world.RunFor(10.0f);  // retried after 2 s (fails) and 4 s (fills)
    EXPECT_EQ(gm.interstitialRetryAttempt, 0);
    EXPECT_EQ(gm.rewardedRetryAttempt, 0);
    EXPECT_TRUE(Ads().IsInterstitialReady(sdk::BuildAdSettings().interstitialUnit));
}

TEST_F(AdsTest, ARewardedAdWatchedToTheEndRunsTheContinuationOnce) {
    GameManager& gm = Boot();
    int rewarded = 0;
    // Called 0.3 s after start-up, when an interstitial would be refused: the 30 s pacing does not
    // hold back rewarded ads.
    EXPECT_TRUE(gm.ShowRewardedAd([&] { ++rewarded; }, "WeldAnt"));
    EXPECT_EQ(rewarded, 0);
    world.RunFor(1.2f);
    EXPECT_EQ(rewarded, 1);
    world.RunFor(1.0f);
    EXPECT_TRUE(Ads().IsRewardedAdReady(sdk::BuildAdSettings().rewardedUnit));  // the next one is loaded
    auto events = Lines("EventStats", "event");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "ShowRewardedAD");
    EXPECT_EQ(events.back()["parameters"]["ShowRewardedAD"], "WeldAnt");
    auto ad = Lines("ProgressStats", "ad");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0]["parameters"]["adType"], "RewardedVideo");
}

TEST_F(AdsTest, DismissingARewardedAdBeforeTheRewardGrantsNothing) {
    sdk::Policy().adWatch = sdk::AdWatch::Dismiss;
    GameManager& gm = Boot();
    int rewarded = 0;
    // True only says that an ad was started. The continuation alone stands for the reward, and it
    // runs neither at the dismissal after 0.4 s nor later in the 2 s.
    EXPECT_TRUE(gm.ShowRewardedAd([&] { ++rewarded; }, "Tycoon"));
    world.RunFor(2.0f);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(Ads().IsShowingAd());
}

TEST_F(AdsTest, ARewardedAdThatIsNotReadyShowsTheNetworkTipForOneSecond) {
    sdk::Policy().adFill = sdk::AdFill::NoFill;
    GameManager& gm = Boot();
    SceneObject& panel = world.CreateObject(GameManager::kNetworkTipsPanel);
    SceneObject& tip = world.CreateObject("Tip", &panel.transform());
    tip.SetActive(false);
    int rewarded = 0;
    log::StartCapture();
    // Unlike an interstitial, a refused rewarded ad does not run its continuation, since that
    // would grant the reward without an ad.
    EXPECT_FALSE(gm.ShowRewardedAd([&] { ++rewarded; }, "GetAnt"));
    log::StopCapture();
    EXPECT_TRUE(tip.activeSelf());
    EXPECT_TRUE(log::CapturedContains("广告还没准备好"));
    world.RunFor(0.9f);
    EXPECT_TRUE(tip.activeSelf());
    world.RunFor(0.2f);
    EXPECT_FALSE(tip.activeSelf());
    world.RunFor(5.0f);
    EXPECT_EQ(rewarded, 0);
    auto ad = Lines("ProgressStats", "ad");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0]["name"], "FailedShow");
    EXPECT_EQ(ad[0]["parameters"]["adType"], "RewardedVideo");
    EXPECT_EQ(ad[0]["parameters"]["adPlacement"], "GetAnt");
}

TEST_F(AdsTest, TheBannerIsShownAndReported) {
    GameManager& gm = Boot();
    gm.ShowBanner("ShopSceneBannerAD");
    EXPECT_TRUE(Ads().IsBannerShowing(sdk::BuildAdSettings().bannerUnit));
    EXPECT_EQ(Ads().BannerPositionOf(sdk::BuildAdSettings().bannerUnit), sdk::BannerPosition::BottomCenter);
    auto events = Lines("EventStats", "event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "ShowBannerAD");
    EXPECT_EQ(events[0]["parameters"]["ShowBannerAD"], "ShopSceneBannerAD");
    auto ad = Lines("ProgressStats", "ad");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0]["parameters"]["adType"], "Banner");
    EXPECT_EQ(ad[0]["parameters"]["adSdkName"], "AdMediator");
}

TEST_F(AdsTest, ReviewOnlyWritesItsLogLine) {
    GameManager& gm = Boot();
    log::StartCapture();
    gm.OpenReview();
    log::StopCapture();
    EXPECT_TRUE(log::CapturedContains("打开评分系统"));
}

TEST_F(AdsTest, TheSdkKeyAndUnitIdsAreNeverLoggedOrRecorded) {
    // Capture starts before Boot, so that what is logged during start-up is covered too.
    log::StartCapture();
    GameManager& gm = Boot();
    gm.startTimeInterstitial_CD = 31;
    gm.ShowInterstitial([] {}, "Excavate");
    gm.ShowRewardedAd([] {}, "WeldAnt");
    gm.ShowBanner("ShopSceneBannerAD");
    world.RunFor(3.0f);
    log::StopCapture();
    const auto& s = sdk::BuildAdSettings();
    std::string analytics;
    files::ReadFile(sdk::AnalyticsFilePath(), analytics);
    for (const std::string& secret : {s.sdkKey, s.interstitialUnit, s.rewardedUnit, s.bannerUnit}) {
        EXPECT_FALSE(log::CapturedContains(secret));
        EXPECT_EQ(analytics.find(secret), std::string::npos);
    }
}

}  // namespace
}  // namespace af

namespace af {
namespace {

// Uses a bare world without a game manager. The policy is global, so it is reset before each test
// to drop earlier settings and after it to leave none behind.
class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk::ResetPolicy();
        sdk::Policy().adLoadSeconds = 0.1f;
        sdk::Policy().adDurationSeconds = 1.0f;
        ads.SetPresenter(std::make_unique<AdOverlay>(world));
        ads.OnRewardedAdReceivedRewardEvent += [this](auto&, auto&, auto&) { ++rewards; };
        ads.OnRewardedAdHiddenEvent += [this](auto&, auto&) { ++hidden; };
        ads.LoadRewardedAd("unit");
        world.RunFor(0.2f);
        ads.ShowRewardedAd("unit", "WeldAnt");
        world.Step(0.02f);
    }
    void TearDown() override { sdk::ResetPolicy(); }
    // Looks the button up anew on each call and gives null once the overlay is gone, so a pointer
    // from before a close should not be kept.
    Button* Close() {
        SceneObject* go = world.Find("AdOverlay/CloseButton");
        return go ? go->GetComponent<Button>() : nullptr;
    }
    World world;
    sdk::AdMediator& ads = world.System<sdk::AdMediator>();
    int rewards = 0, hidden = 0;
};

TEST_F(AdOverlayTest, ThePlayerClosesTheOverlayAndEarlyMeansNoReward) {
    ASSERT_NE(Close(), nullptr);
    world.RunFor(5.0f);  // nothing closes it but the player
    EXPECT_TRUE(ads.IsShowingAd());
    // The 1 s ad is long over, yet no reward has come: with the overlay it is granted when the
    // player closes, not when the countdown ends.
    EXPECT_EQ(rewards, 0);
    Close()->Click();
    world.Step(0.02f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(world.Find("AdOverlay"), nullptr);
}

TEST_F(AdOverlayTest, SkippingDuringTheCountdownGrantsNothing) {
    world.RunFor(0.3f);
    SceneObject* countdown = world.Find("AdOverlay/Countdown");
    ASSERT_NE(countdown, nullptr);
    // With the step in SetUp, 0.32 s of the 1 s has passed. The remaining 0.68 s shows as 1, so a
    // part of a second is not cut to 0.
    EXPECT_EQ(countdown->GetComponent<Text>()->text(), "1");
    Close()->Click();
    world.Step(0.02f);
    EXPECT_EQ(rewards, 0);
    // The hidden event comes with or without a reward, so it cannot stand for one.
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(ads.IsShowingAd());
}

}  // namespace
}  // namespace af
