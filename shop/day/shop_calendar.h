#pragma once
// The shop's calendar: which finished shop days are tax days and how the main screen's progress dots
// count the shop days of the current game day.
//
// A game day spans shop days: day 1 two, day 2 three, day 3 four, every later day five. The shop day
// that completes a game day is a tax day: shopCount (finished shop days) reaching 2, 5, 9, 14, 19,
// 24, ... The day counter `day` rises on each tax day.
#include <cstdint>

namespace af {

// The day just finished brought shopCount to this value: is it a tax day?
bool IsTaxDay(int32_t shopCount);

// The progress dots for a shop day in progress: how many dots the current game day has and the
// index (0-based) of the dot of the shop day being played. Dots up to and including `position`
// carry the start colour.
struct ProgressDots {
    int32_t count = 0;
    int32_t position = 0;
    bool operator==(const ProgressDots&) const = default;
};
ProgressDots ProgressDotsFor(int32_t day, int32_t shopCount);

}  // namespace af
