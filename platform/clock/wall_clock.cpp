/*
 * Converts between UTC date fields and seconds since 1970, and tells the current time from the
 * system or from a pinned instant. BeginFrame samples the world's unscaled time; while pinned,
 * NowSeconds adds the whole seconds run since the pin. A pinned reading thus holds still within a
 * frame unless Set or Advance is called.
 */
#include "platform/clock/wall_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace af {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr int64_t kSecondsPerDay = 86400;

// Rounds down where plain division truncates toward zero: FloorDiv(-1, 86400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::optional<int64_t> SecondsFromCivil(const CivilTime& t) {
    if (t.year < kCivilYearMin || t.year > kCivilYearMax) return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return std::nullopt;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    // month and day store small unsigned values, so the range checks must come first; 257 could
    // otherwise wrap to a valid month.
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)},
                              day{static_cast<unsigned>(t.day)}};
    if (!date.ok()) return std::nullopt;  // 30 February, 31 April ...
    const int64_t days = sys_days{date}.time_since_epoch().count();
    return days * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

CivilTime CivilFromSeconds(int64_t seconds) {
    // Clamping to these bounds keeps the result within what SecondsFromCivil accepts, so it
    // converts back.
    const int64_t lowest = *SecondsFromCivil({kCivilYearMin, 1, 1, 0, 0, 0});
    const int64_t highest = *SecondsFromCivil({kCivilYearMax, 12, 31, 23, 59, 59});
    seconds = std::clamp(seconds, lowest, highest);
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    // 90061 seconds give day 1 and a rest of 3661, which is 01:01:01.
    const int64_t rest = seconds - days * kSecondsPerDay;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    CivilTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int32_t>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int32_t>(static_cast<unsigned>(date.day()));
    t.hour = static_cast<int32_t>(rest / 3600);
    t.minute = static_cast<int32_t>(rest % 3600 / 60);
    t.second = static_cast<int32_t>(rest % 60);
    return t;
}

int64_t WallClock::NowSeconds() const {
    if (pinned_) {
        // Pinned at 10.0 and now at 12.7, this adds 2 seconds; a negative run counts as 0.
        const double run = std::max(0.0, unscaledNow_ - pinned_->unscaledAt);
        return pinned_->seconds + static_cast<int64_t>(std::floor(run));
    }
    using namespace std::chrono;
    return duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Set(int64_t seconds) {
    pinned_ = Pin{seconds, unscaledNow_};
}

void WallClock::Advance(int64_t seconds) {
    // Does nothing while the clock follows the system.
    if (pinned_) pinned_->seconds += seconds;
}

void WallClock::BeginFrame(World& world) {
    unscaledNow_ = world.time().unscaledTime();
    // A clock pinned before its first frame starts running from that frame, not from the world's start.
    if (!seenFrame_ && pinned_) pinned_->unscaledAt = unscaledNow_;
    seenFrame_ = true;
}

}  // namespace af
