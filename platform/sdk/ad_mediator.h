#pragma once
// Stand-in for the advertising-mediation SDK: initialisation, interstitial and rewarded ads with
// their load / display / click / hide / reward events, and a banner. A WorldSystem, reached with
// world.System<sdk::AdMediator>(); every event is raised on the main thread during the world's
// frame step, never inside the call that caused it (as on the phone, where results arrive later).
//
//   auto& ads = world.System<sdk::AdMediator>();
//   ads.OnSdkInitializedEvent += [&] { ... };
//   ads.SetSdkKey(key); ads.InitializeSdk();          // reports sdk::Policy().adInitFrames frames later
//   ads.OnInterstitialLoadedEvent += ...; ads.LoadInterstitial(unit);
//   if (ads.IsInterstitialReady(unit)) ads.ShowInterstitial(unit, "Excavate");
//
// What happens is decided by sdk::Policy(): loads fill, never fill or fail N times per unit and
// then fill; a shown ad runs for adDurationSeconds of unscaled time and, without a presenter, the
// player watches to the end (a rewarded ad then grants its reward, then hides) or closes it after
// adDismissSeconds (hidden, no reward). With a presenter attached (the window build's full-screen
// overlay), the presenter decides when the ad closes by calling CloseCurrentAd; the reward is earned
// once the countdown has run out.
//
// The SDK key and unit ids are secrets: nothing here logs them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/world.h"
#include "platform/math/geometry.h"
#include "platform/sdk/sdk_event.h"

namespace af::sdk {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "INTER", "REWARDED", "BANNER"
    std::string networkName;  // the network that filled it
    std::string placement;    // as passed to Show ("" before a show)
    double revenue = 0.0;
};

struct ErrorInfo {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label = "coins";
    int amount = 1;
};

enum class AdFormat { Interstitial, Rewarded };
enum class BannerPosition { TopCenter, BottomCenter };

// Error codes the stand-in reports.
inline constexpr int kErrorNoFill = 204;
inline constexpr int kErrorNetwork = -1009;
inline constexpr int kErrorAdNotReady = -24;
inline constexpr int kErrorDisplayFailed = -23;

// What a presenter sees of the ad being shown.
struct AdShowing {
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    float duration = 0;  // seconds
    float elapsed = 0;   // unscaled seconds since it was displayed
    bool rewardEarned() const { return elapsed >= duration; }
};

// Draws a shown ad (the window build's overlay with its countdown and close button).
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void Begin(const AdShowing& ad) = 0;
    virtual void Tick(const AdShowing& ad) = 0;
    virtual void End() = 0;
};

class AdMediator : public WorldSystem {
public:
    static constexpr std::string_view kMediationName = "AdMediator";

    // --- initialisation ---
    SdkEvent<> OnSdkInitializedEvent;
    void SetSdkKey(std::string key);
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    // --- interstitials ---
    SdkEvent<const std::string&, const AdInfo&> OnInterstitialLoadedEvent;
    SdkEvent<const std::string&, const ErrorInfo&> OnInterstitialLoadFailedEvent;
    SdkEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnInterstitialAdFailedToDisplayEvent;
    SdkEvent<const std::string&, const AdInfo&> OnInterstitialDisplayedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnInterstitialClickedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnInterstitialHiddenEvent;
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "");

    // --- rewarded ads ---
    SdkEvent<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
    SdkEvent<const std::string&, const ErrorInfo&> OnRewardedAdLoadFailedEvent;
    SdkEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnRewardedAdFailedToDisplayEvent;
    SdkEvent<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnRewardedAdClickedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    SdkEvent<const std::string&, const Reward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");

    // --- banner ---
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    bool IsBannerShowing(const std::string& adUnitId) const;
    std::optional<BannerPosition> BannerPositionOf(const std::string& adUnitId) const;
    std::optional<Color> BannerColorOf(const std::string& adUnitId) const;

    // --- the ad on screen ---
    bool IsShowingAd() const { return showing_.has_value(); }
    const AdShowing* CurrentAd() const { return showing_ ? &showing_->view : nullptr; }
    // The player taps the ad (raises the clicked event).
    void ClickCurrentAd();
    // The player closes the ad now: rewarded ads grant the reward only if the countdown ran out.
    void CloseCurrentAd();
    void SetPresenter(std::unique_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }

    // Load requests made so far per unit (tests look at retry timing through this).
    int LoadRequestsOf(const std::string& adUnitId) const;

    void Update(World& world) override;

private:
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        bool loading = false;
        bool ready = false;
        double loadDue = 0;  // unscaled time the pending load resolves
        int requests = 0;
        int failures = 0;  // for the flaky policy
        AdInfo info;
    };
    struct Showing {
        std::string unit;
        AdShowing view;
        AdInfo info;
        bool displayedSent = false;
    };
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        Color color;
        bool showing = false;
    };

    void Load(const std::string& unit, AdFormat format);
    void Show(const std::string& unit, AdFormat format, const std::string& placement);
    void ResolveLoad(const std::string& id, Unit& unit);
    void EndShowing(bool reward);
    double Now() const;

    World* world_ = nullptr;
    bool keySet_ = false;
    bool initialized_ = false;
    int64_t initDueFrame_ = -1;
    std::map<std::string, Unit> units_;
    std::map<std::string, Banner> banners_;
    std::optional<Showing> showing_;
    std::optional<std::pair<std::string, ErrorInfo>> pendingDisplayFailure_;
    AdFormat pendingDisplayFailureFormat_ = AdFormat::Interstitial;
    std::unique_ptr<AdPresenter> presenter_;
};

}  // namespace af::sdk
