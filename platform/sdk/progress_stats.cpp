/*
 * Turns progression, design, resource and ad calls into analytics lines. Each sender first asks
 * Ready, which drops the event with a warning while the shared g_initialized flag is false, then
 * fills a JSON object with the parameters and hands it to AppendAnalyticsEvent with a kind and a
 * name. Initialize therefore has to run before the first event, and dropped events are not kept
 * for later. The flag is a plain bool without a lock, so calls belong on one thread.
 */
#include "platform/sdk/progress_stats.h"

#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/sdk/analytics_log.h"

namespace af::sdk {
namespace {

bool g_initialized = false;

// `what` is a phrase that completes the warning: "an ad event" gives "ProgressStats: an ad event
// sent before Initialize, dropped".
bool Ready(std::string_view what) {
    if (g_initialized) return true;
    log::Get("sdk")->warn("ProgressStats: {} sent before Initialize, dropped", what);
    return false;
}

}  // namespace

std::string_view ToString(ProgressionStatus v) {
    switch (v) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. Leaving
    // out a default case lets compilers warn when a new enumerator is not handled.
    return "?";
}

// Whatever is not Source becomes "Sink", so a third enumerator would need its own branch.
std::string_view ToString(ResourceFlowType v) {
    return v == ResourceFlowType::Source ? "Source" : "Sink";
}

std::string_view ToString(AdAction v) {
    switch (v) {
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
    }
    return "?";
}

std::string_view ToString(AdType v) {
    switch (v) {
        case AdType::Video:
            return "Video";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::OfferWall:
            return "OfferWall";
        case AdType::Banner:
            return "Banner";
    }
    return "?";
}

void ProgressStats::Initialize() {
    // A repeated call changes nothing and logs nothing.
    if (g_initialized) return;
    g_initialized = true;
    log::Get("sdk")->info("ProgressStats: initialised");
}

bool ProgressStats::IsInitialized() {
    return g_initialized;
}

void ProgressStats::Reset() {
    g_initialized = false;
}

void ProgressStats::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                        std::optional<std::string_view> progression02,
                                        std::optional<int> score) {
    if (!Ready("a progression event")) return;
    json::Json p = json::Json::object();
    p["status"] = std::string(ToString(status));
    p["progression01"] = std::string(progression01);
    // An absent optional leaves its key out instead of writing a null, so an event with neither
    // optional carries just status and progression01.
    if (progression02) p["progression02"] = std::string(*progression02);
    if (score) p["score"] = *score;
    AppendAnalyticsEvent(kSdkName, "progression", progression01, p);
}

void ProgressStats::NewDesignEvent(std::string_view eventId, std::optional<float> value) {
    if (!Ready("a design event")) return;
    json::Json p = json::Json::object();
    if (value) p["value"] = json::FloatForJson(*value);
    // Without a value the object stays empty, but the event is still appended.
    AppendAnalyticsEvent(kSdkName, "design", eventId, p);
}

void ProgressStats::NewResourceEvent(ResourceFlowType flowType, std::string_view currency, float amount,
                                     std::string_view itemType, std::string_view itemId) {
    if (!Ready("a resource event")) return;
    json::Json p = json::Json::object();
    p["flowType"] = std::string(ToString(flowType));
    p["amount"] = json::FloatForJson(amount);
    p["itemType"] = std::string(itemType);
    p["itemId"] = std::string(itemId);
    // The currency travels as the event name and is not repeated among the parameters.
    AppendAnalyticsEvent(kSdkName, "resource", currency, p);
}

void ProgressStats::NewAdEvent(AdAction action, AdType adType, std::string_view adSdkName,
                               std::string_view adPlacement) {
    if (!Ready("an ad event")) return;
    json::Json p = json::Json::object();
    p["adType"] = std::string(ToString(adType));
    p["adSdkName"] = std::string(adSdkName);
    p["adPlacement"] = std::string(adPlacement);
    AppendAnalyticsEvent(kSdkName, "ad", ToString(action), p);
}

}  // namespace af::sdk
