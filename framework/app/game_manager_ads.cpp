// GameManager's advertising gateway: set-up of the three ad formats, interstitial pacing, rewarded
// continuations, load retries and the analytics sent with every showing.
#include <algorithm>
#include <cmath>

#include "framework/app/game_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/sdk/ad_mediator.h"
#include "platform/sdk/event_stats.h"
#include "platform/sdk/progress_stats.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/tween/tweens.h"

namespace af {
namespace {

std::shared_ptr<af::log::Logger> Log() {
    return log::Get("ads");
}

// The network name the game reports with interstitial and rewarded ad events.
constexpr const char* kAdEventNetwork = "ShowRewardedAD";

const std::string& InterstitialUnit() {
    return sdk::BuildAdSettings().interstitialUnit;
}
const std::string& RewardedUnit() {
    return sdk::BuildAdSettings().rewardedUnit;
}
const std::string& BannerUnit() {
    return sdk::BuildAdSettings().bannerUnit;
}

// 2, 4, 8, 16, 32, 64, then 64 each time.
float RetryDelay(int attempts) {
    // Callers count the failure first, so the smallest argument is 1 and the first wait is 2 s.
    // After nine failures in a row min(6, 9) gives 2^6 = 64.
    return std::pow(2.0f, static_cast<float>(std::min(6, attempts)));
}

// An ad event handler that calls `member` on the game manager, and nothing once it is destroyed.
template <class... Args>
auto WhileAlive(Ref<GameManager> self, void (GameManager::*member)(Args...)) {
    // Args comes from the member's own signature, so the handler takes exactly what its member
    // takes. The Ref is tested at each call, because the handler may outlive the manager.
    return [self, member](Args... args) {
        if (GameManager* gm = self.get()) (gm->*member)(args...);
    };
}

}  // namespace

// --- set-up ---

void GameManager::InitializeInterstitialAds() {
    auto& ads = world().System<sdk::AdMediator>();
    Ref<GameManager> self(this);
    // The handlers go on before LoadInterstitial, so a result reported during that call still
    // reaches them.
    ads.OnInterstitialLoadedEvent += WhileAlive(self, &GameManager::OnInterstitialLoaded);
    ads.OnInterstitialLoadFailedEvent += WhileAlive(self, &GameManager::OnInterstitialLoadFailed);
    ads.OnInterstitialAdFailedToDisplayEvent += WhileAlive(self, &GameManager::OnInterstitialFailedToDisplay);
    ads.OnInterstitialHiddenEvent += WhileAlive(self, &GameManager::OnInterstitialHidden);
    Log()->info("插屏广告初始化");
    LoadInterstitial();
}

void GameManager::InitializeRewardedAds() {
    auto& ads = world().System<sdk::AdMediator>();
    Ref<GameManager> self(this);
    ads.OnRewardedAdLoadedEvent += WhileAlive(self, &GameManager::OnRewardedAdLoaded);
    ads.OnRewardedAdLoadFailedEvent += WhileAlive(self, &GameManager::OnRewardedAdLoadFailed);
    ads.OnRewardedAdFailedToDisplayEvent += WhileAlive(self, &GameManager::OnRewardedAdFailedToDisplay);
    ads.OnRewardedAdDisplayedEvent += WhileAlive(self, &GameManager::OnRewardedAdDisplayed);
    ads.OnRewardedAdClickedEvent += WhileAlive(self, &GameManager::OnRewardedAdClicked);
    ads.OnRewardedAdHiddenEvent += WhileAlive(self, &GameManager::OnRewardedAdHidden);
    // Earning the reward and closing the ad are separate events: this one runs the caller's
    // continuation, the hidden one only logs and reloads.
    ads.OnRewardedAdReceivedRewardEvent += WhileAlive(self, &GameManager::OnRewardedAdReceivedReward);
    Log()->info("激励广告初始化");
    LoadRewardedAd();
}

void GameManager::InitializeBannerAds() {
    auto& ads = world().System<sdk::AdMediator>();
    ads.CreateBanner(BannerUnit(), sdk::BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor(BannerUnit(), Color::black());
}

void GameManager::LoadInterstitial() {
    world().System<sdk::AdMediator>().LoadInterstitial(InterstitialUnit());
}

void GameManager::LoadRewardedAd() {
    world().System<sdk::AdMediator>().LoadRewardedAd(RewardedUnit());
}

Routine GameManager::RetryAfter(bool interstitial, float delaySeconds) {
    // A load that fails again reports through the failure handler, which schedules the next wait,
    // so the chain runs until a load succeeds.
    co_await WaitSeconds{delaySeconds};
    if (interstitial)
        LoadInterstitial();
    else
        LoadRewardedAd();
}

void GameManager::ScheduleRetry(bool interstitial, float delaySeconds) {
    StartRoutine(RetryAfter(interstitial, delaySeconds));
}

// --- interstitials ---

bool GameManager::ShowInterstitial(std::function<void()> fun, const std::string& adName) {
    // At 12 s the caller's step runs at once with no ad and no analytics; at exactly 30 s the
    // request goes on. ShowInterstitialFun is left as it was.
    if (startTimeInterstitial_CD < kInterstitialPacingSeconds) {
        if (fun) fun();
        return false;
    }
    // Stored before the ad is shown, since the hidden and display-failure handlers read it and
    // could run during that call.
    ShowInterstitialFun = fun;
    auto& ads = world().System<sdk::AdMediator>();
    if (ads.IsInterstitialReady(InterstitialUnit())) {
        ads.ShowInterstitial(InterstitialUnit(), adName);
        sdk::EventStats::LogEvent("ShowInterstitialAD", "ShowInterstitialAD", adName);
        sdk::ProgressStats::NewDesignEvent("ShowInterstitialAD:" + adName);
        sdk::ProgressStats::NewAdEvent(sdk::AdAction::Show, sdk::AdType::Interstitial, kAdEventNetwork,
                                       adName);
        return true;
    }
    // Cleared before `fun` runs, so a request made inside `fun` keeps the continuation it stores.
    // The pacing clock is not restarted, so the next request may try again at once.
    ShowInterstitialFun = nullptr;
    if (fun) fun();
    Log()->error("广告还没准备好");
    sdk::ProgressStats::NewAdEvent(sdk::AdAction::FailedShow, sdk::AdType::Interstitial, kAdEventNetwork,
                                   adName);
    return false;
}

void GameManager::OnInterstitialLoaded(const std::string&, const sdk::AdInfo&) {
    interstitialRetryAttempt = 0;
}

void GameManager::OnInterstitialLoadFailed(const std::string&, const sdk::ErrorInfo& error) {
    ++interstitialRetryAttempt;
    float delay = RetryDelay(interstitialRetryAttempt);
    Log()->error("插屏广告事故: {}\nRetrying in {}s...", error.code, delay);
    ScheduleRetry(true, delay);
}

void GameManager::OnInterstitialFailedToDisplay(const std::string&, const sdk::ErrorInfo& error,
                                                const sdk::AdInfo&) {
    Log()->error("插屏广告展示失败: {}", error.code);
    // The player never saw an ad: carry on as if it had been closed, so the caller's step is not
    // left waiting for a close that will not come. The pacing clock is not restarted.
    if (ShowInterstitialFun) ShowInterstitialFun();
    LoadInterstitial();
}

void GameManager::OnInterstitialHidden(const std::string&, const sdk::AdInfo&) {
    if (ShowInterstitialFun) {
        // Restarted before the continuation, so an interstitial requested inside it falls under
        // the pacing and its step runs straight away. With no continuation the clock keeps
        // running.
        startTimeInterstitial_CD = 0;
        // Kept after it runs: the continuation stays set until the next request.
        auto fun = ShowInterstitialFun;
        fun();
    }
    LoadInterstitial();
}

void GameManager::StartTimeInterstitial() {
    startTimeInterstitial_CD = 0;
}

// --- rewarded ads ---

bool GameManager::ShowRewardedAd(std::function<void()> fun, const std::string& adName) {
    // Rewarded ads have no pacing check. The continuation is stored first, because the reward
    // handler reads it and could run during ShowRewardedAd.
    ShowRewardedAdFun = fun;
    auto& ads = world().System<sdk::AdMediator>();
    if (ads.IsRewardedAdReady(RewardedUnit())) {
        ads.ShowRewardedAd(RewardedUnit(), adName);
        sdk::EventStats::LogEvent("ShowRewardedAD", "ShowRewardedAD", adName);
        sdk::ProgressStats::NewAdEvent(sdk::AdAction::Show, sdk::AdType::RewardedVideo, kAdEventNetwork,
                                       adName);
        return true;
    }
    // Dropped, so no later reward event can run the continuation of a request that was refused.
    ShowRewardedAdFun = nullptr;
    ShowNetworkTip();
    Log()->error("广告还没准备好");
    sdk::ProgressStats::NewAdEvent(sdk::AdAction::FailedShow, sdk::AdType::RewardedVideo, kAdEventNetwork,
                                   adName);
    return false;
}

void GameManager::ShowNetworkTip() {
    SceneObject* panel = world().FindIncludingInactive(kNetworkTipsPanel);
    // The tip itself is the panel's first child; only that child is switched on and off, and the
    // panel's own state is left alone.
    if (!panel || panel->transform().childCount() == 0) {
        Log()->warn("{} not found; no network tip shown", kNetworkTipsPanel);
        return;
    }
    // Held by Ref, because a scene change within the next second may destroy the tip before the
    // callback hides it.
    Ref<SceneObject> tip(&panel->transform().GetChild(0)->sceneObject());
    tip->SetActive(true);
    Sequence s = Tweens::Sequence(world());
    s.AppendInterval(1.0f);
    s.AppendCallback([tip] {
        if (tip) tip->SetActive(false);
    });
}

void GameManager::OnRewardedAdLoaded(const std::string&, const sdk::AdInfo&) {
    rewardedRetryAttempt = 0;
}

void GameManager::OnRewardedAdLoadFailed(const std::string&, const sdk::ErrorInfo& error) {
    // Counted apart from interstitial failures, so trouble with one format does not lengthen the
    // other's waits.
    ++rewardedRetryAttempt;
    float delay = RetryDelay(rewardedRetryAttempt);
    Log()->error("激励广告事故: {}\nRetrying in {}s...", error.code, delay);
    ScheduleRetry(false, delay);
}

void GameManager::OnRewardedAdFailedToDisplay(const std::string&, const sdk::ErrorInfo& error,
                                              const sdk::AdInfo&) {
    Log()->error("激励广告展示失败: {}", error.code);
    // Unlike for an interstitial, the continuation is not run, since no reward was earned; only a
    // new ad is loaded.
    LoadRewardedAd();
}

void GameManager::OnRewardedAdDisplayed(const std::string&, const sdk::AdInfo&) {
    Log()->info("激励广告展示");
}

void GameManager::OnRewardedAdClicked(const std::string&, const sdk::AdInfo&) {
    Log()->info("激励广告点击");
}

void GameManager::OnRewardedAdHidden(const std::string&, const sdk::AdInfo&) {
    Log()->info("激励广告关闭");
    // Closing grants nothing by itself, so an ad closed early just leads to the next load.
    LoadRewardedAd();
}

// The reward's content is ignored; what the player gets is decided by the continuation given to
// ShowRewardedAd.
void GameManager::OnRewardedAdReceivedReward(const std::string&, const sdk::Reward&, const sdk::AdInfo&) {
    if (ShowRewardedAdFun) {
        auto fun = ShowRewardedAdFun;
        // Called through a copy, because the continuation may request another rewarded ad and so
        // replace ShowRewardedAdFun while it runs.
        fun();
    }
}

// --- banner, review ---

void GameManager::ShowBanner(const std::string& adName) {
    // There is no readiness check, so the Show event is sent on every call, whether or not a
    // banner appeared.
    world().System<sdk::AdMediator>().ShowBanner(BannerUnit());
    sdk::EventStats::LogEvent("ShowBannerAD", "ShowBannerAD", adName);
    sdk::ProgressStats::NewAdEvent(sdk::AdAction::Show, sdk::AdType::Banner, sdk::AdMediator::kMediationName,
                                   adName);
}

void GameManager::OpenReview() {
    Log()->info("打开评分系统");
}

}  // namespace af
