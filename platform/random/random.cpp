/*
 * Draws seeded numbers and lets queued values stand in for them. Float and integer draws take
 * their bits from NextU64, so the same seed and the same calls give the same sequence. The
 * scripted variant empties its float and integer queues first and records each draw; a queued
 * value leaves the seeded sequence where it was.
 */
#include "platform/random/random.h"

namespace af {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

// SplitMix steps x on each call, so the four state words differ and cannot all be zero, a state
// the generator could never leave.
void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    for (auto& s : s_)
        s = SplitMix(x);
}

// xoshiro256**
uint64_t Random::NextU64() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float Random::Range(float min, float max) {
    const float t = UnitFromBits(NextU64());
    // min + (max - min) * 1 can round past max: the top draw is max itself.
    return t >= 1.0f ? max : min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since a range from INT_MIN to INT_MAX would overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps the draw unbiased.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // limit is a multiple of span, so each remainder is equally likely below it.
    uint64_t r;
    do
        r = NextU64();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float ScriptedRandom::Range(float min, float max) {
    if (floats_.empty()) {
        const float v = Random::Range(min, max);
        draws_.push_back({false, min, max, v, false, false});
        return v;
    }
    const float v = floats_.front();
    floats_.pop_front();
    const float out = v < min ? min : (v > max ? max : v);
    draws_.push_back({false, min, max, out, true, out != v});
    return out;
}

int ScriptedRandom::Range(int min, int max) {
    if (ints_.empty()) {
        const int v = Random::Range(min, max);
        draws_.push_back({true, double(min), double(max), double(v), false, false});
        return v;
    }
    const int v = ints_.front();
    ints_.pop_front();
    // The upper end is excluded here: Range(0, 3) with 5 queued hands out 2 and records it as
    // clamped.
    const int out = max <= min ? min : (v < min ? min : (v >= max ? max - 1 : v));
    draws_.push_back({true, double(min), double(max), double(out), true, out != v});
    return out;
}

int ScriptedRandom::clampedCount() const {
    int n = 0;
    for (const Draw& d : draws_)
        n += d.clamped;
    return n;
}

}  // namespace af
