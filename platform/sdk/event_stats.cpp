/*
 * Runs a simulated dependency check on a worker thread and writes logged events through
 * AppendAnalyticsEvent. One static State, guarded by its mutex, holds the check threads and
 * whether a check ended as Available; until then DefaultInstance returns null. Logging does not
 * look at that state, so events are written with or without a check.
 */
#include "platform/sdk/event_stats.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/sdk/analytics_log.h"
#include "platform/sdk/sdk_policy.h"

namespace af::sdk {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::thread> checks;
    bool resolved = false;
    EventStatsApp app;
    // Destroying a joinable std::thread terminates the program, so checks still running at exit
    // are joined first.
    ~State() {
        for (auto& t : checks)
            if (t.joinable()) t.join();
    }
};

State& S() {
    static State state;
    return state;
}

json::Json ValueJson(const std::variant<int64_t, double, std::string>& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::get<std::string>(v);
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached just for a value outside the enumerators.
    return "UnavailableOther";
}

// The continuation runs on the worker thread, not the caller's, and is not called at all when the
// policy is silent.
void EventStats::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // The policy is read on the calling (main) thread; the worker gets copies.
    const SdkPolicy& policy = Policy();
    DependencyStatus result = policy.eventStatsResult;
    bool silent = policy.eventStatsSilent;
    int delayMs = policy.eventStatsDelayMs;
    std::lock_guard lock(S().mutex);
    S().checks.emplace_back([continuation = std::move(continuation), result, silent, delayMs] {
        if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        if (silent) return;
        if (result == DependencyStatus::Available) {
            // Set before the continuation, so DefaultInstance already works inside it; the lock
            // ends first because DefaultInstance takes the same non-recursive mutex.
            std::lock_guard inner(S().mutex);
            S().resolved = true;
        }
        if (continuation) continuation(result);
    });
}

void EventStats::WaitForChecks() {
    std::vector<std::thread> running;
    {
        // The threads are taken out under the lock but joined outside it: a worker needs the mutex
        // to set resolved, so joining while holding it would deadlock. A continuation must not
        // call this, as its thread would join itself.
        std::lock_guard lock(S().mutex);
        running.swap(S().checks);
    }
    for (auto& t : running)
        if (t.joinable()) t.join();
}

EventStatsApp* EventStats::DefaultInstance() {
    std::lock_guard lock(S().mutex);
    return S().resolved ? &S().app : nullptr;
}

void EventStats::Reset() {
    // Waiting first keeps a late check from setting resolved again after the reset.
    WaitForChecks();
    std::lock_guard lock(S().mutex);
    S().resolved = false;
}

void EventStats::LogEvent(std::string_view name) {
    LogEvent(name, std::vector<EventParameter>{});
}

void EventStats::LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    LogEvent(name, {{std::string(parameterName), std::string(value)}});
}

void EventStats::LogEvent(std::string_view name, std::string_view parameterName, int64_t value) {
    LogEvent(name, {{std::string(parameterName), value}});
}

void EventStats::LogEvent(std::string_view name, std::string_view parameterName, double value) {
    LogEvent(name, {{std::string(parameterName), value}});
}

void EventStats::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    json::Json p = json::Json::object();
    // A repeated name keeps its last value.
    for (const auto& param : parameters)
        p[param.name] = ValueJson(param.value);
    AppendAnalyticsEvent(kSdkName, "event", name, p);
}

}  // namespace af::sdk
