#pragma once
// Stand-in for the progression-analytics SDK: progression, design, resource and ad events. Each
// becomes a line of the analytics file (analytics_log.h) with sdk "ProgressStats" and kind
// "progression", "design", "resource" or "ad". Events sent before Initialize are dropped with a
// warning, as the real SDK does. Main thread.
#include <optional>
#include <string>
#include <string_view>

namespace af::sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlowType { Source, Sink };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

std::string_view ToString(ProgressionStatus v);
std::string_view ToString(ResourceFlowType v);
std::string_view ToString(AdAction v);
std::string_view ToString(AdType v);

class ProgressStats {
public:
    static constexpr std::string_view kSdkName = "ProgressStats";

    static void Initialize();
    static bool IsInitialized();
    static void Reset();  // tests

    // name = progression01; parameters: status, progression01, progression02 (when given), score.
    static void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::optional<std::string_view> progression02 = std::nullopt,
                                    std::optional<int> score = std::nullopt);
    // name = eventId; parameters: value (when given).
    static void NewDesignEvent(std::string_view eventId, std::optional<float> value = std::nullopt);
    // name = currency; parameters: flowType, amount, itemType, itemId.
    static void NewResourceEvent(ResourceFlowType flowType, std::string_view currency, float amount,
                                 std::string_view itemType, std::string_view itemId);
    // name = the action ("Show", "FailedShow", ...); parameters: adType, adSdkName, adPlacement.
    static void NewAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                           std::string_view adPlacement);
};

}  // namespace af::sdk
