#pragma once
// The calendar date and time of day, for game rules that span app runs (the shop manager's
// catch-up after the app was closed). A WorldSystem: world.System<WallClock>().
//
//   WallClock& clock = world.System<WallClock>();
//   CivilTime now = clock.Now();                 // UTC, from the system clock
//   clock.Set(SecondsFromCivil({2026, 3, 1, 9, 30, 0}).value());   // tests: pinned ...
//   world.RunFor(60);                            // ... and running on with the world's unscaled time
//
// By default the clock reads the system's real time. Once Set, it starts at the given instant and
// advances with the world's unscaled frame time only, so a scripted run is the same on every machine.
// Times are UTC: a daylight-saving change never moves a stored time by an hour.
#include <cstdint>
#include <optional>

#include "platform/core/world.h"

namespace af {

// A UTC calendar date and time of day; fields as people write them (month 1..12, day 1..31).
struct CivilTime {
    int32_t year = 1970;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;

    bool operator==(const CivilTime&) const = default;
};

// Where a headless run's clock starts (2026-01-01 00:00:00 UTC), so a recorded run replays to the
// same save files.
inline constexpr int64_t kHeadlessClockStart = 1767225600;

// Years a stored time may name; anything outside is not a time this game could have written.
inline constexpr int32_t kCivilYearMin = 1970;
inline constexpr int32_t kCivilYearMax = 9999;

// Seconds since 1970-01-01 00:00:00 UTC; nullopt when any field is out of its range (month 13,
// 30 February, hour 24, a year outside kCivilYearMin..kCivilYearMax).
std::optional<int64_t> SecondsFromCivil(const CivilTime& t);
// The calendar time of `seconds` since 1970 (clamped to the years above).
CivilTime CivilFromSeconds(int64_t seconds);

class WallClock final : public WorldSystem {
public:
    // Seconds since 1970-01-01 00:00:00 UTC.
    int64_t NowSeconds() const;
    CivilTime Now() const { return CivilFromSeconds(NowSeconds()); }

    // Pins the clock to `seconds` now; from here it advances with the world's unscaled time.
    void Set(int64_t seconds);
    // Jumps a pinned clock forward (or back) without running frames, e.g. "the app was closed".
    void Advance(int64_t seconds);
    // Back to the system's real time.
    void UseSystemClock() { pinned_.reset(); }
    bool pinned() const { return pinned_.has_value(); }

    void BeginFrame(World& world) override;

private:
    double unscaledNow_ = 0;  // the world's unscaled time at this frame
    bool seenFrame_ = false;
    struct Pin {
        int64_t seconds;
        double unscaledAt;
    };
    std::optional<Pin> pinned_;
};

}  // namespace af
