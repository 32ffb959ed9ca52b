/*
 * Runs the ad mediator through simulated frames and compares the events it raises with an expected
 * story, for start-up, loading, showing and rewards. The fixture shortens the policy's times and
 * turns events into strings; a test then calls the mediator and advances the World, because
 * outcomes arrive on later frames and not inside the call. The policy is shared by all worlds, so
 * it is reset before and after each fixture test. Banners are checked by state instead of events,
 * and the last test covers the parsing of policy words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/sdk/ad_mediator.h"
#include "platform/sdk/sdk_policy.h"

namespace af::sdk {
namespace {

const std::string kInter = "inter-unit";
const std::string kReward = "reward-unit";

// Writes every ad event down as "<event> <unit>" so a test can compare the whole story.
class AdMediatorTest : public ::testing::Test {
protected:
    // The policy goes back to its defaults first and is shortened afterwards; the other way round
    // the reset would wipe the short times. Handlers are attached before a test makes its first
    // call, so no event is missed.
    void SetUp() override {
        ResetPolicy();
        // The tests run 0.12 s after a load request, just past this time. Raising it means raising
        // those runs too.
        Policy().adLoadSeconds = 0.1f;
        Policy().adDurationSeconds = 1.0f;
        // Shorter than the full duration of 1 s, so a test can tell a dismissed ad from one
        // watched to the end by when it hides.
        Policy().adDismissSeconds = 0.4f;
        ads.OnSdkInitializedEvent += [this] { events.push_back("initialised"); };
        ads.OnInterstitialLoadedEvent += [this](auto& u, auto&) { events.push_back("loaded " + u); };
        // The code is part of the text so that the two kinds of failure, 204 for no fill and -1009
        // for the flaky case, can be told apart.
        ads.OnInterstitialLoadFailedEvent +=
            [this](auto& u, auto& e) { events.push_back("load failed " + u + " " + std::to_string(e.code)); };
        ads.OnInterstitialAdFailedToDisplayEvent +=
            [this](auto& u, auto&, auto&) { events.push_back("display failed " + u); };
        ads.OnInterstitialDisplayedEvent +=
            [this](auto& u, auto& info) { events.push_back("displayed " + u + " " + info.placement); };
        ads.OnInterstitialHiddenEvent += [this](auto& u, auto&) { events.push_back("hidden " + u); };
        ads.OnRewardedAdLoadedEvent += [this](auto& u, auto&) { events.push_back("loaded " + u); };
        ads.OnRewardedAdFailedToDisplayEvent +=
            [this](auto& u, auto&, auto&) { events.push_back("display failed " + u); };
        ads.OnRewardedAdDisplayedEvent += [this](auto& u, auto&) { events.push_back("displayed " + u); };
        ads.OnRewardedAdClickedEvent += [this](auto& u, auto&) { events.push_back("clicked " + u); };
        ads.OnRewardedAdHiddenEvent += [this](auto& u, auto&) { events.push_back("hidden " + u); };
        ads.OnRewardedAdReceivedRewardEvent +=
            [this](auto& u, auto&, auto&) { events.push_back("reward " + u); };
    }
    void TearDown() override { ResetPolicy(); }
    // Leaves one ad of each format ready and an empty event list, so a test sees just what showing
    // causes. Policy values that affect loading have to be set before this call.
    void LoadBoth() {
        ads.LoadInterstitial(kInter);
        ads.LoadRewardedAd(kReward);
        world.RunFor(0.12f);
        events.clear();
    }

    World world;
    // Must stay below world: members are initialised in the order of their declaration, and this
    // one calls into it.
    AdMediator& ads = world.System<AdMediator>();
    std::vector<std::string> events;
};

TEST_F(AdMediatorTest, InitialisationReportsOnALaterFrame) {
    ads.SetSdkKey(std::string(86, 'k'));
    ads.InitializeSdk();
    // Nothing may be reported inside the call. The event and the initialised state both appear
    // with the next step.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.IsInitialized());
    world.Step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"initialised"}));
    EXPECT_TRUE(ads.IsInitialized());
}

TEST_F(AdMediatorTest, AnInitialisationThatNeverReportsStaysDown) {
    Policy().adInit = StartOutcome::Silent;
    ads.InitializeSdk();
    world.RunFrames(50);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.IsInitialized());
}

// Shows how the fill policy shapes repeated loads. Fill succeeds at once and the loop stops after
// one entry, NoFill fails all three times, and Flaky fails twice before the third load succeeds.
TEST_F(AdMediatorTest, LoadsResolveByPolicy) {
    struct Case {
        AdFill fill;
        std::vector<std::string> story;  // three loads, each after the previous outcome
    };
    const Case cases[] = {
        {AdFill::Fill, {"loaded inter-unit"}},
        {AdFill::NoFill,
         {"load failed inter-unit 204", "load failed inter-unit 204", "load failed inter-unit 204"}},
        {AdFill::Flaky,
         {"load failed inter-unit -1009", "load failed inter-unit -1009", "loaded inter-unit"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own mediator. An interstitial left ready by the Fill case would
        // otherwise end the next loop before its first request.
        World w;
        auto& m = w.System<AdMediator>();
        std::vector<std::string> story;
        m.OnInterstitialLoadedEvent += [&](auto& u, auto&) { story.push_back("loaded " + u); };
        m.OnInterstitialLoadFailedEvent +=
            [&](auto& u, auto& e) { story.push_back("load failed " + u + " " + std::to_string(e.code)); };
        Policy().adFill = c.fill;
        for (int i = 0; i < 3 && !m.IsInterstitialReady(kInter); ++i) {
            m.LoadInterstitial(kInter);
            // Lets the request resolve before the next one starts, since a second request during
            // loading is ignored.
            w.RunFor(0.12f);
        }
        EXPECT_EQ(story, c.story) << static_cast<int>(c.fill);
    }
}

TEST_F(AdMediatorTest, ALoadTakesItsTimeAndIsNotRequestedTwice) {
    ads.LoadInterstitial(kInter);
    ads.LoadInterstitial(kInter);  // already loading
    // Half-way through the 0.1 s load the ad is not ready; the second run brings the total to 0.12
    // s and it is.
    world.RunFor(0.06f);
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));
    world.RunFor(0.06f);
    EXPECT_TRUE(ads.IsInterstitialReady(kInter));
    EXPECT_EQ(ads.LoadRequestsOf(kInter), 1);
    EXPECT_FALSE(ads.IsRewardedAdReady(kInter));  // a unit has one format
}

TEST_F(AdMediatorTest, AnInterstitialIsDisplayedNextFrameAndHiddenAfterItsDuration) {
    LoadBoth();
    ads.ShowInterstitial(kInter, "Excavate");
    // Showing uses the ad up immediately, even though the displayed event comes a frame later.
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));  // used up
    EXPECT_TRUE(events.empty());
    world.Step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed inter-unit Excavate"}));
    // With the first step this makes 0.92 s, still short of the 1 s duration. The next 0.2 s
    // carries it to 1.12 s and the ad hides.
    world.RunFor(0.9f);
    EXPECT_EQ(events.size(), 1u);
    world.RunFor(0.2f);
    EXPECT_EQ(events.back(), "hidden inter-unit");
    EXPECT_FALSE(ads.IsShowingAd());
}

TEST_F(AdMediatorTest, ARewardedAdWatchedToTheEndRewardsBeforeHiding) {
    LoadBoth();
    ads.ShowRewardedAd(kReward, "WeldAnt");
    world.RunFor(1.2f);
    // The comparison fixes the order as well as the content: the reward arrives before the hidden
    // event, so code that acts on hiding already knows the result.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed reward-unit", "reward reward-unit",
                                                "hidden reward-unit"}));
}

TEST_F(AdMediatorTest, ADismissedRewardedAdHidesWithoutReward) {
    Policy().adWatch = AdWatch::Dismiss;
    LoadBoth();
    ads.ShowRewardedAd(kReward, "WeldAnt");
    world.Step(0.02f);
    ads.ClickCurrentAd();
    // Ends at about 0.52 s, past the dismissal at 0.4 s but well before the full 1 s, so the hide
    // can only come from the dismissal.
    world.RunFor(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed reward-unit", "clicked reward-unit",
                                                "hidden reward-unit"}));
}

TEST_F(AdMediatorTest, ShowingWhatIsNotReadyOrBrokenFailsToDisplay) {
    ads.ShowRewardedAd(kReward, "Tycoon");
    world.Step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"display failed reward-unit"}));
    Policy().adDisplayFails = true;
    // Loading still succeeds under this policy; the failure comes when the ad is shown. The call
    // also clears the first failure from the list.
    LoadBoth();
    ads.ShowInterstitial(kInter, "Rinse");
    world.Step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"display failed inter-unit"}));
    EXPECT_FALSE(ads.IsShowingAd());
}

// Plays the part of a player who closes the ad once it has run for closeAt seconds, and counts how
// often the showing begins and ends.
class ClosingPresenter : public AdPresenter {
public:
    // Not owned. It has to be set before an ad is shown, because Tick uses it without a check.
    AdMediator* ads = nullptr;
    float closeAt = 0;
    int begun = 0, ended = 0;
    void Begin(const AdShowing&) override { ++begun; }
    void Tick(const AdShowing& ad) override {
        if (ad.elapsed >= closeAt) ads->CloseCurrentAd();
    }
    void End() override { ++ended; }
};

TEST_F(AdMediatorTest, WithAPresenterThePlayerDecidesAndTheCountdownDecidesTheReward) {
    // Closing at 0.5 s falls before the 1 s countdown ends and earns nothing; closing at 1 s earns
    // one reward.
    for (float closeAt : {0.5f, 1.0f}) {
        World w;
        auto& m = w.System<AdMediator>();
        auto presenter = std::make_unique<ClosingPresenter>();
        // Taken before the move, because the unique_ptr is empty afterwards. The object itself
        // stays where it is, so the counters remain readable while the mediator holds it.
        ClosingPresenter& p = *presenter;
        p.ads = &m;
        p.closeAt = closeAt;
        m.SetPresenter(std::move(presenter));
        int rewards = 0;
        m.OnRewardedAdReceivedRewardEvent += [&](auto&, auto&, auto&) { ++rewards; };
        m.LoadRewardedAd(kReward);
        w.RunFor(0.12f);
        m.ShowRewardedAd(kReward, "PayTaxes");
        w.RunFor(3.0f);  // the policy would have closed it long ago; the presenter decides
        EXPECT_EQ(p.begun, 1);
        EXPECT_EQ(p.ended, 1);
        EXPECT_EQ(rewards, closeAt >= 1.0f ? 1 : 0) << closeAt;
    }
}

TEST_F(AdMediatorTest, BannerIsCreatedThenShown) {
    // The refused call leaves nothing behind; the banner has to be created and then shown by a new
    // call.
    ads.ShowBanner("banner");  // not created: refused
    EXPECT_FALSE(ads.IsBannerShowing("banner"));
    ads.CreateBanner("banner", BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor("banner", Color::black());
    ads.ShowBanner("banner");
    EXPECT_TRUE(ads.IsBannerShowing("banner"));
    EXPECT_EQ(ads.BannerPositionOf("banner"), BannerPosition::BottomCenter);
}

TEST(SdkPolicyText, ParsesTheCommandLineWords) {
    AdFill fill = AdFill::Fill;
    EXPECT_TRUE(ParseAdFill("flaky", fill));
    EXPECT_EQ(fill, AdFill::Flaky);
    // An unknown word returns false and leaves the output alone, so fill keeps Flaky from the call
    // before.
    EXPECT_FALSE(ParseAdFill("sometimes", fill));
    EXPECT_EQ(fill, AdFill::Flaky);
    AdWatch watch = AdWatch::Full;
    EXPECT_TRUE(ParseAdWatch("dismiss", watch));
    EXPECT_EQ(watch, AdWatch::Dismiss);
}

}  // namespace
}  // namespace af::sdk
