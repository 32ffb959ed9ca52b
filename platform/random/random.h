#pragma once
// The game's one random generator. Uniform float draws include both ends; integer draws exclude the
// upper end (RangeInclusive includes it). Deterministic for a seed on every platform: the mapping from
// raw bits to numbers is ours, not the standard library's distributions.
//
// Tests inject a ScriptedRandom to fix the draws a rule makes.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace af {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    virtual ~Random() = default;

    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // [min, max], both ends included.
    virtual float Range(float min, float max);
    // [min, max) ; returns min when max <= min.
    virtual int Range(int min, int max);
    // [min, max], both ends included (max may be INT_MAX).
    int RangeInclusive(int min, int max) {
        if (max < INT_MAX) return Range(min, max + 1);
        return min > INT_MIN ? Range(min - 1, max) + 1 : Range(min, max);
    }
    // [0, 1], both ends included.
    float Value() { return Range(0.0f, 1.0f); }

    // How a float draw maps 64 raw bits to [0, 1]: the top 24 bits over 2^24 - 1 steps, so both 0
    // and 1 come out.
    static float UnitFromBits(uint64_t bits) { return static_cast<float>(bits >> 40) / 16777215.0f; }

protected:
    uint64_t NextU64();

private:
    uint64_t seed_ = 1;
    uint64_t s_[4]{};
};

// Hands out queued values first (clamped into the requested range), then falls back to the seeded
// generator. Lets a test say "the next band draw is 7, the next price draw is 0.35". Every draw is
// recorded with the range it asked for, and a scripted value that had to be clamped is counted, so a
// rule asking for an off-by-one range shows instead of being hidden by the clamp.
class ScriptedRandom : public Random {
public:
    struct Draw {
        bool integer;     // Range(int, int): [min, max); else Range(float, float): [min, max]
        double min, max;  // as asked (RangeInclusive(a, b) asks [a, b + 1))
        double value;     // what was handed out
        bool scripted;    // a queued value (else the seeded generator's)
        bool clamped;     // the queued value lay outside the range and was moved into it
    };

    using Random::Random;
    void PushFloat(float v) { floats_.push_back(v); }
    void PushInt(int v) { ints_.push_back(v); }
    float Range(float min, float max) override;
    int Range(int min, int max) override;
    using Random::RangeInclusive;

    const std::vector<Draw>& draws() const { return draws_; }
    int clampedCount() const;
    // Queued values not yet handed out.
    size_t pendingFloats() const { return floats_.size(); }
    size_t pendingInts() const { return ints_.size(); }

private:
    std::deque<float> floats_;
    std::deque<int> ints_;
    std::vector<Draw> draws_;
};

}  // namespace af
