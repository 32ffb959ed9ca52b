/*
 * Simulates an ad SDK by turning requests into events, with outcomes and timings taken from
 * Policy(). Load, Show and InitializeSdk record what is due; Update then finishes initialisation,
 * resolves due loads, reports a failed show and advances the ad on screen, in that order. A unit
 * goes from loading to ready, and Show uses the ready ad up, so each show needs a fresh load. Taps
 * and closes are the exception: they raise their events inside the call, once the displayed event
 * has gone out.
 */
#include "platform/sdk/ad_mediator.h"

#include "platform/log/log.h"
#include "platform/sdk/sdk_policy.h"

namespace af::sdk {
namespace {

constexpr const char* kNetwork = "StandInNetwork";

const char* FormatName(AdFormat f) {
    return f == AdFormat::Interstitial ? "INTER" : "REWARDED";
}

}  // namespace

double AdMediator::Now() const {
    World* w = world_ ? world_ : World::CurrentOrNull();
    return w ? w->time().unscaledTime() : 0.0;
}

void AdMediator::SetSdkKey(std::string key) {
    // Just whether a key was given is kept, not the key itself; a non-empty key of another length
    // draws a warning but still counts as set.
    keySet_ = !key.empty();
    if (key.size() != 86) log::Get("sdk")->warn("AdMediator: the SDK key does not have 86 characters");
}

void AdMediator::InitializeSdk() {
    if (initialized_ || initDueFrame_ >= 0) return;
    if (!keySet_) log::Get("sdk")->warn("AdMediator: initialising without an SDK key");
    World* w = world_ ? world_ : World::CurrentOrNull();
    int64_t now = w ? w->time().frameCount() : 0;
    // At least one frame passes even when adInitFrames is 0: a call in frame 10 is due in frame
    // 11. Once set, initDueFrame_ also makes repeat calls do nothing.
    initDueFrame_ = now + std::max(1, Policy().adInitFrames);
}

void AdMediator::LoadInterstitial(const std::string& adUnitId) {
    Load(adUnitId, AdFormat::Interstitial);
}

void AdMediator::LoadRewardedAd(const std::string& adUnitId) {
    Load(adUnitId, AdFormat::Rewarded);
}

bool AdMediator::IsInterstitialReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.format == AdFormat::Interstitial && it->second.ready;
}

bool AdMediator::IsRewardedAdReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.format == AdFormat::Rewarded && it->second.ready;
}

void AdMediator::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(adUnitId, AdFormat::Interstitial, placement);
}

void AdMediator::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(adUnitId, AdFormat::Rewarded, placement);
}

int AdMediator::LoadRequestsOf(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it == units_.end() ? 0 : it->second.requests;
}

void AdMediator::Load(const std::string& id, AdFormat format) {
    Unit& unit = units_[id];
    unit.format = format;
    // A unit that is loading or holds a ready ad takes no second request: nothing is counted and
    // no event follows.
    if (unit.loading || unit.ready) return;
    if (!initialized_)
        log::Get("sdk")->warn("AdMediator: {} load requested before initialisation", FormatName(format));
    unit.loading = true;
    unit.loadDue = Now() + Policy().adLoadSeconds;
    ++unit.requests;
}

void AdMediator::ResolveLoad(const std::string& id, Unit& unit) {
    // Cleared before any event, so a handler can request the unit again at once; Load would
    // otherwise ignore it.
    unit.loading = false;
    const SdkPolicy& policy = Policy();
    std::optional<ErrorInfo> error;
    if (policy.adFill == AdFill::NoFill) {
        error = ErrorInfo{kErrorNoFill, "No Fill"};
    } else if (policy.adFill == AdFill::Flaky && unit.failures < policy.flakyFailures) {
        // Counted per unit and not reset on success: with flakyFailures at 2 the first two loads
        // fail, and the third and later ones fill.
        ++unit.failures;
        error = ErrorInfo{kErrorNetwork, "Network connection lost"};
    }
    if (error) {
        if (unit.format == AdFormat::Interstitial)
            OnInterstitialLoadFailedEvent.Raise(id, *error);
        else
            OnRewardedAdLoadFailedEvent.Raise(id, *error);
        return;
    }
    unit.ready = true;
    unit.info = AdInfo{id, FormatName(unit.format), kNetwork, "", 0.001};
    if (unit.format == AdFormat::Interstitial)
        OnInterstitialLoadedEvent.Raise(id, unit.info);
    else
        OnRewardedAdLoadedEvent.Raise(id, unit.info);
}

void AdMediator::Show(const std::string& id, AdFormat format, const std::string& placement) {
    auto it = units_.find(id);
    bool ready = it != units_.end() && it->second.format == format && it->second.ready;
    AdInfo info = ready ? it->second.info : AdInfo{id, FormatName(format), "", placement, 0};
    info.placement = placement;
    std::optional<ErrorInfo> failure;
    if (!ready)
        failure = ErrorInfo{kErrorAdNotReady, "Ad not ready"};
    else if (showing_)
        failure = ErrorInfo{kErrorDisplayFailed, "Another ad is showing"};
    else if (Policy().adDisplayFails)
        failure = ErrorInfo{kErrorDisplayFailed, "Ad failed to display"};
    if (ready) it->second.ready = false;  // a shown (or broken) ad is used up
    if (failure) {
        // Raised on the next frame, like every SDK event.
        pendingDisplayFailure_ = std::make_pair(id, *failure);
        pendingDisplayFailureFormat_ = format;
        return;
    }
    // The ad is only parked here; Update begins the presenter and raises the displayed event.
    // Until then displayedSent is false, and taps and closes are ignored.
    Showing s;
    s.unit = id;
    s.info = info;
    s.view.format = format;
    s.view.placement = placement;
    s.view.duration = Policy().adDurationSeconds;
    showing_ = std::move(s);
}

void AdMediator::ClickCurrentAd() {
    if (!showing_ || !showing_->displayedSent) return;
    if (showing_->view.format == AdFormat::Interstitial)
        OnInterstitialClickedEvent.Raise(showing_->unit, showing_->info);
    else
        OnRewardedAdClickedEvent.Raise(showing_->unit, showing_->info);
}

void AdMediator::CloseCurrentAd() {
    if (!showing_ || !showing_->displayedSent) return;
    EndShowing(showing_->view.rewardEarned());
}

// The ad is moved out and showing_ emptied before any event, so a handler that shows the next ad
// finds the screen free and the old ad's data stays intact. The reward comes before hidden, so a
// hidden handler can already know whether it was earned.
void AdMediator::EndShowing(bool reward) {
    Showing s = std::move(*showing_);
    showing_.reset();
    if (presenter_) presenter_->End();
    if (s.view.format == AdFormat::Rewarded) {
        if (reward) OnRewardedAdReceivedRewardEvent.Raise(s.unit, Reward{}, s.info);
        OnRewardedAdHiddenEvent.Raise(s.unit, s.info);
    } else {
        OnInterstitialHiddenEvent.Raise(s.unit, s.info);
    }
}

void AdMediator::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    banners_[adUnitId].position = position;
}

// May come before CreateBanner: the entry is then made here, at BottomCenter until a position is
// set.
void AdMediator::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    banners_[adUnitId].color = color;
}

void AdMediator::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) {
        log::Get("sdk")->warn("AdMediator: banner shown before it was created");
        return;
    }
    it->second.showing = true;
}

void AdMediator::HideBanner(const std::string& adUnitId) {
    if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.showing = false;
}

bool AdMediator::IsBannerShowing(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it != banners_.end() && it->second.showing;
}

std::optional<BannerPosition> AdMediator::BannerPositionOf(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return std::nullopt;
    return it->second.position;
}

std::optional<Color> AdMediator::BannerColorOf(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return std::nullopt;
    return it->second.color;
}

void AdMediator::Update(World& world) {
    world_ = &world;
    // The policy is asked again on each Update, so while adInit is anything but Succeeds a due
    // start stays pending without an event.
    if (!initialized_ && initDueFrame_ >= 0 && world.time().frameCount() >= initDueFrame_ &&
        Policy().adInit == StartOutcome::Succeeds) {
        initialized_ = true;
        log::Get("sdk")->info("AdMediator: SDK initialised");
        OnSdkInitializedEvent.Raise();
    }

    double now = Now();
    // Handlers may load further units meanwhile: inserting into a std::map leaves the loop's
    // iterators and references valid.
    for (auto& [id, unit] : units_)
        if (unit.loading && now >= unit.loadDue) ResolveLoad(id, unit);

    if (pendingDisplayFailure_) {
        auto [id, error] = std::move(*pendingDisplayFailure_);
        // Emptied before raising, so a show that fails inside the handler can queue its own
        // failure without it being wiped.
        pendingDisplayFailure_.reset();
        AdInfo info{id, FormatName(pendingDisplayFailureFormat_), kNetwork, "", 0};
        if (pendingDisplayFailureFormat_ == AdFormat::Interstitial)
            OnInterstitialAdFailedToDisplayEvent.Raise(id, error, info);
        else
            OnRewardedAdFailedToDisplayEvent.Raise(id, error, info);
    }

    if (!showing_) return;
    if (!showing_->displayedSent) {
        showing_->displayedSent = true;
        if (presenter_) presenter_->Begin(showing_->view);
        if (showing_->view.format == AdFormat::Interstitial)
            OnInterstitialDisplayedEvent.Raise(showing_->unit, showing_->info);
        else
            OnRewardedAdDisplayedEvent.Raise(showing_->unit, showing_->info);
        return;
    }
    showing_->view.elapsed += world.time().unscaledDeltaTime();
    if (presenter_) {
        presenter_->Tick(showing_->view);
        // With a presenter the policy's close time is not used. Tick may already have emptied
        // showing_ through CloseCurrentAd, so it must not be read after that call.
        return;
    }
    const SdkPolicy& policy = Policy();
    // With a duration of 30 and adDismissSeconds of 5, a fully watched ad closes on the first
    // frame at or past 30 with its reward earned; a dismissed one closes at about 5, short of 30,
    // so without a reward.
    float closeAt = policy.adWatch == AdWatch::Full ? showing_->view.duration : policy.adDismissSeconds;
    if (showing_->view.elapsed >= closeAt) EndShowing(showing_->view.rewardEarned());
}

}  // namespace af::sdk
