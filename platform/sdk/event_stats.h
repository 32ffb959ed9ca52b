#pragma once
// Stand-in for the event-analytics SDK: named events with typed parameters, including its standard
// level-start, level-end and level-up events. Every event becomes a line of the analytics file
// (analytics_log.h) with sdk "EventStats" and kind "event".
//
// Start-up: CheckAndFixDependenciesAsync runs the dependency check on a worker thread and calls the
// continuation ON THAT WORKER THREAD, as the real SDK does; the caller hands the result to the main
// thread itself. The outcome (and whether the continuation is ever called) comes from
// sdk::Policy(). Until the check has reported Available, DefaultInstance() is null.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace af::sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view ToString(DependencyStatus status);

// The SDK's default application object.
struct EventStatsApp {
    std::string name = "[DEFAULT]";
};

struct EventParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class EventStats {
public:
    static constexpr std::string_view kSdkName = "EventStats";
    // Standard events and parameters.
    static constexpr std::string_view kEventLevelStart = "level_start";
    static constexpr std::string_view kEventLevelEnd = "level_end";
    static constexpr std::string_view kEventLevelUp = "level_up";
    static constexpr std::string_view kParameterLevelName = "level_name";
    static constexpr std::string_view kParameterSuccess = "success";
    static constexpr std::string_view kParameterCharacter = "character";
    static constexpr std::string_view kParameterLevel = "level";

    // Starts the check on a worker thread; `continuation` runs there with the result.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // Blocks until every started check has finished (its continuation returned).
    static void WaitForChecks();
    // Null until a check has reported Available.
    static EventStatsApp* DefaultInstance();
    // Forgets the resolved state (tests).
    static void Reset();

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view parameterName, int64_t value);
    static void LogEvent(std::string_view name, std::string_view parameterName, double value);
    static void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters);
};

}  // namespace af::sdk
