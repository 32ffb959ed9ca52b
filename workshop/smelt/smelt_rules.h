#pragma once
// The rules of smelting, without a scene: which shelf objects a day unlocks, the three picks, and the
// gauge needle the player swings over by holding a finger down.
#include <vector>

#include "data/smelt_object_data.h"

namespace af {

// Each day from the second on unlocks the shelf object at index day - 1 for good (day 2 the second
// object, ...). Days past the end of the list, and days below 1, unlock nothing. True when the
// record changed.
bool ApplyDailySmeltUnlock(std::vector<SmeltObjectData>& objects, int day);

// The objects picked for one piece, in the order of picking. A pick after the third is refused.
class SmeltPicks {
public:
    static constexpr int kCount = 3;

    // False (and nothing kept) once three are picked.
    bool Add(const SmeltObjectData& record);
    int count() const { return static_cast<int>(picked_.size()); }
    bool full() const { return count() >= kCount; }
    const std::vector<SmeltObjectData>& picked() const { return picked_; }
    void Clear() { picked_.clear(); }

private:
    std::vector<SmeltObjectData> picked_;
};

// The melting gauge: the needle starts at 90 degrees and swings at 50 degrees a second towards -90
// while the finger is held, and back towards 90 when it is not. Only reaching -90 itself finishes
// the melt (a full swing is 3.6 s of holding).
class SmeltGauge {
public:
    static constexpr float kStart = 90.0f;
    static constexpr float kEnd = -90.0f;
    static constexpr float kDegreesPerSecond = 50.0f;

    // True on the frame the needle reaches the end; afterwards the gauge stays finished.
    bool Advance(float dt, bool held);
    float angle() const { return angle_; }
    bool finished() const { return finished_; }
    void Reset() {
        angle_ = kStart;
        finished_ = false;
    }

private:
    float angle_ = kStart;
    bool finished_ = false;
};

}  // namespace af
