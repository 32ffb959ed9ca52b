#pragma once
// The one application object. It lives in "StartScene", survives every scene change and is reached
// through GameManager::I().
//
// Start-up (Awake), in order: become the single instance; bind endOfInitLoadingGame; survive scene
// loads; keep the screen on; register the data models (loads or creates the five save files); fetch
// allData; listen for LogicCenterInit; create the LogicCenter on this object and Init it (which
// answers at once, so isLogicCenterInit is set before Init returns); start the progression
// analytics; then either start the outside SDKs one after another (isStartUpSDK) or treat them all
// as ready at once.
//
// Readiness: five flags. Every report sets its own flag and calls EndOfInitLoadingGame; the call
// that finds all five set raises isStartGame and lowers all five, so a late or repeated report cannot
// start the game twice. The next frame loads the first play scene: "ExcavateScene" on the very first
// run, "ShopScene" on every later one.
//
// Threads: the event-analytics dependency check reports on a worker thread; its result is posted to
// the main thread (MainThreadQueue) and handled there, so the flags are only touched on the main
// thread.
//
// An SDK that never reports: kSdkTimeoutSeconds of unscaled time after start-up the missing SDKs are
// logged by name and the game starts without them.
//
// Advertising (game_manager_ads.cpp): ShowInterstitial, ShowRewardedAd, ShowBanner with placement
// names; interstitials are paced (none within 30 s of start-up or of the last one that had a
// continuation); failed loads are retried after 2^min(6, attempts) seconds.
#include <functional>
#include <string>

#include "framework/logic/logic_types.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace af {

class ModelAllData;
namespace sdk {
struct EventStatsApp;
struct AdInfo;
struct ErrorInfo;
struct Reward;
enum class DependencyStatus;
}  // namespace sdk

class GameManager : public Behaviour {
public:
    static constexpr float kSdkTimeoutSeconds = 5.0f;
    static constexpr float kInterstitialPacingSeconds = 30.0f;
    static constexpr const char* kNetworkTipsPanel = "NetworkTipsPanel";

    // --- fields, in the game's declaration order ---
    bool isStartUpSDK = true;  // false: a build without SDKs, every SDK counts as ready at once
    std::function<void()> endOfInitLoadingGame;
    ModelAllData* allData = nullptr;
    bool isLogicCenterInit = false;
    bool isInit_SocialKit_SDK = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool isInit_AdMediator_SDK = false;
    std::function<void()> ShowInterstitialFun;
    bool isStartTimeInterstitial = false;  // kept for the scene contract; nothing reads it
    float startTimeInterstitial_CD = 0;    // seconds since the last interstitial (pacing clock)
    bool isStartGame = false;
    std::function<void()> ShowRewardedAdFun;
    bool isInit_AttribKit_SDK = false;
    bool isInit_EventStats_SDK = false;
    sdk::EventStatsApp* app = nullptr;

    // The single instance; null before the start scene's object exists and after it is destroyed.
    static GameManager* I() { return _i.get(); }

    // Headless runs: wait on the main thread for the event-analytics worker right after starting it,
    // so its report arrives on a fixed frame.
    static inline bool waitForSdkWorkers = false;
    // Development start (antfoundry --scene NAME): the first-frame decision loads this scene through
    // the loading screen instead of the usual one, and leaves the save data as it is. Empty: as usual.
    static inline std::string firstSceneOverride;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The LogicType_Send::LogicCenterInit listener; the payload is ignored.
    void LogicCenterInit(const LogicPayload& logicData);
    // If and only if all five flags are set: raise isStartGame and lower the five flags.
    void EndOfInitLoadingGame();
    // Social platform, attribution, event analytics, in this order.
    void InitAll_SDK();

    // --- advertising ---
    // Runs `fun` when the player is back in the game; false when no ad was shown (then `fun` ran at once).
    bool ShowInterstitial(std::function<void()> fun, const std::string& adName);
    // Runs `fun` only when the player earned the reward; false when not ready (`fun` never runs).
    bool ShowRewardedAd(std::function<void()> fun, const std::string& adName);
    void ShowBanner(const std::string& adName);
    // Restarts the interstitial pacing clock.
    void StartTimeInterstitial();
    // The review hook: writes its log line only.
    void OpenReview();
    // True when the first touch is over an interface element (touch-driven steps ignore it then).
    static bool IsPointerOverUIObject();

    // Names of the readiness flags that are still down.
    std::string MissingReadiness() const;

private:
    void Init_AdMediator_SDK();
    void OnAdMediatorInitialized();
    void Init_SocialKit_SDK();
    void Init_AttribKit_SDK();
    void Init_EventStats_SDK();
    void OnEventStatsChecked(sdk::DependencyStatus status);
    void StartWithoutMissingSdks();
    void BindModelHooks();

    // Ads (game_manager_ads.cpp).
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ScheduleRetry(bool interstitial, float delaySeconds);
    Routine RetryAfter(bool interstitial, float delaySeconds);
    void OnInterstitialLoaded(const std::string& unit, const sdk::AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unit, const sdk::ErrorInfo& error);
    void OnInterstitialFailedToDisplay(const std::string& unit, const sdk::ErrorInfo& error,
                                       const sdk::AdInfo& info);
    void OnInterstitialHidden(const std::string& unit, const sdk::AdInfo& info);
    void OnRewardedAdLoaded(const std::string& unit, const sdk::AdInfo& info);
    void OnRewardedAdLoadFailed(const std::string& unit, const sdk::ErrorInfo& error);
    void OnRewardedAdFailedToDisplay(const std::string& unit, const sdk::ErrorInfo& error,
                                     const sdk::AdInfo& info);
    void OnRewardedAdDisplayed(const std::string& unit, const sdk::AdInfo& info);
    void OnRewardedAdClicked(const std::string& unit, const sdk::AdInfo& info);
    void OnRewardedAdHidden(const std::string& unit, const sdk::AdInfo& info);
    void OnRewardedAdReceivedReward(const std::string& unit, const sdk::Reward& reward,
                                    const sdk::AdInfo& info);
    void ShowNetworkTip();

    static inline Ref<GameManager> _i;
    bool duplicate_ = false;
    bool started_ = false;    // the first-frame decision has run
    double startUpTime_ = 0;  // unscaled time of the start-up, for the SDK time-out
    bool timeoutHandled_ = false;
};

}  // namespace af
