#pragma once
// The game's one random generator. Uniform float draws include both ends; integer draws exclude the
// upper end (RangeInclusive includes it). Deterministic for a seed on every platform: the mapping from
// raw bits to numbers is ours, not the standard library's distributions.
//
// Tests inject a ScriptedRandom to fix the draws a rule makes.
#include <cstdint>
#include <deque>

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
    // [min, max], both ends included.
    int RangeInclusive(int min, int max) { return Range(min, max + 1); }
    // [0, 1], both ends included.
    float Value() { return Range(0.0f, 1.0f); }

protected:
    uint64_t NextU64();

private:
    uint64_t seed_ = 1;
    uint64_t s_[4]{};
};

// Hands out queued values first (clamped into the requested range), then falls back to the seeded
// generator. Lets a test say "the next band draw is 7, the next price draw is 0.35".
class ScriptedRandom : public Random {
public:
    using Random::Random;
    void PushFloat(float v) { floats_.push_back(v); }
    void PushInt(int v) { ints_.push_back(v); }
    float Range(float min, float max) override;
    int Range(int min, int max) override;
    using Random::RangeInclusive;

private:
    std::deque<float> floats_;
    std::deque<int> ints_;
};

}  // namespace af
