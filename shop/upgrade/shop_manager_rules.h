#pragma once
// The shop manager's jar, apart from any panel or scene: what it earns while the app was closed,
// and how a stored clock time is read.
//
// The jar holds 0 .. kJarCap. During play it gains kJarPerMinute each minute; when the app starts it
// catches up on the time since the clock time stored at the last minute of play:
//   span >= 1 day, or its hours part >= 2        1200
//   otherwise                                    600 per whole hour + 10 per whole minute
// The span is absolute: a stored time in the future (a clock set back) counts the same way.
#include <cstdint>
#include <optional>

#include "data/config_main_data.h"
#include "platform/clock/wall_clock.h"

namespace af::manager {

inline constexpr int32_t kJarCap = 2000;
inline constexpr int32_t kJarPerMinute = 10;
inline constexpr int32_t kLongAbsence = 1200;  // a day or 2 hours and more away
inline constexpr int32_t kPerHourAway = 600;
inline constexpr int32_t kPerMinuteAway = 10;

// The catch-up for `spanSeconds` away (either sign).
int32_t CatchUp(int64_t spanSeconds);

// The jar after adding `amount`, kept in 0 .. kJarCap (a damaged record may hold anything).
int32_t AddToJar(int32_t jar, int32_t amount);

// The stored clock time in seconds since 1970 (UTC); nullopt when it is "never stored": year 0, or
// any field out of range (month 13, 31 June, hour 24, a negative minute ...).
std::optional<int64_t> StoredSeconds(const TimeTextClass& stored);

TimeTextClass ToTimeText(const CivilTime& now);

}  // namespace af::manager
