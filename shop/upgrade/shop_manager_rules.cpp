/*
 * Works out the jar's catch-up and additions and converts stored clock records. The functions keep
 * no state and read no clock: callers pass in the span, amount or time.
 */
#include "shop/upgrade/shop_manager_rules.h"

#include <algorithm>

namespace af::manager {

int32_t CatchUp(int64_t spanSeconds) {
    // |INT64_MIN| does not exist; such a span is more than a day either way.
    const uint64_t span =
        spanSeconds < 0 ? 0 - static_cast<uint64_t>(spanSeconds) : static_cast<uint64_t>(spanSeconds);
    const uint64_t days = span / 86400;
    const uint64_t hours = span % 86400 / 3600;
    const uint64_t minutes = span % 3600 / 60;
    if (days >= 1 || hours >= 2) return kLongAbsence;
    // 90 minutes away gives 600 + 30 * 10 = 900; 1 h 59 min gives the highest value here, 1190,
    // just under kLongAbsence.
    return static_cast<int32_t>(kPerHourAway * hours + kPerMinuteAway * minutes);
}

int32_t AddToJar(int32_t jar, int32_t amount) {
    // The 64-bit sum cannot overflow, and a jar of -50 counts as 0 before adding.
    const int64_t sum = std::clamp<int64_t>(jar, 0, kJarCap) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, kJarCap));
}

std::optional<int64_t> StoredSeconds(const TimeTextClass& stored) {
    if (stored.year == 0) return std::nullopt;
    return SecondsFromCivil(
        {stored.year, stored.month, stored.day, stored.hour, stored.minute, stored.second});
}

TimeTextClass ToTimeText(const CivilTime& now) {
    TimeTextClass t;
    t.year = now.year;
    t.month = now.month;
    t.day = now.day;
    t.hour = now.hour;
    t.minute = now.minute;
    t.second = now.second;
    return t;
}

}  // namespace af::manager
