/*
 * Applies the daily unlock to the records, caps the picks and moves the gauge needle, reporting
 * each outcome as a bool.
 */
#include "workshop/smelt/smelt_rules.h"

#include <algorithm>

namespace af {

bool ApplyDailySmeltUnlock(std::vector<SmeltObjectData>& objects, int day) {
    // A day below 1 would reach before the list.
    if (day < 1 || static_cast<size_t>(day) > objects.size()) return false;
    SmeltObjectData& record = objects[static_cast<size_t>(day) - 1];
    if (!record.isLock) return false;
    record.isLock = false;
    return true;
}

bool SmeltPicks::Add(const SmeltObjectData& record) {
    if (full()) return false;
    picked_.push_back(record);
    return true;
}

bool SmeltGauge::Advance(float dt, bool held) {
    if (finished_) return false;
    const float step = kDegreesPerSecond * std::max(dt, 0.0f);
    // Clamping lands the needle exactly on an end, so the test below is reliable: from -89.5 a
    // held 0.02 s step of 1 degree gives -90, not -90.5.
    angle_ = held ? std::max(kEnd, angle_ - step) : std::min(kStart, angle_ + step);
    if (angle_ > kEnd) return false;
    finished_ = true;
    return true;
}

}  // namespace af
