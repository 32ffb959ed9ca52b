/*
 * Turns a model's box into inches, pounds and a price, and keeps the unlock progress in
 * ConfigMainData. The progress calls run in a fixed order: CountPieceTowardsUnlock sets start and
 * target, StepUnlockBar closes the gap over several frames, and FinishUnlockBar resets the
 * counters if the bar is full.
 */
#include "workshop/measure/measure_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "data/config_main_data.h"
#include "platform/random/random.h"

namespace af {
namespace {

// Model units to the scale's centimetres (a unit of the model is a quarter metre), and on to inches.
constexpr float kCentimetresPerUnit = 0.25f * 100;
constexpr float kInchesPerCentimetre = 0.3937008f;
// A cast as a slab two cells thick of metal at 10.4 g/cm^3, in pounds per gram.
constexpr float kDensity = 10.4f;
constexpr float kPoundsPerGram = 0.0022046f;
constexpr float kPricePerPound = 22.5f;

// The cap becomes 2^30 as a float, which still converts to int32_t without overflow.
int32_t TruncateToPrice(float value) {
    if (!(value > 0)) return 0;  // also NaN
    constexpr float kMax = static_cast<float>(std::numeric_limits<int32_t>::max() / 2);
    return static_cast<int32_t>(std::trunc(std::min(value, kMax)));
}

// Returns the target itself once it is within reach, which is what lets StepUnlockBar test for
// arrival with ==.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

// A box 0.4 deep and 0.2 tall gives a = 10 cm and b = 5 cm, so 100 cm^3, 1040 g or about 2.29 lb
// before the factor. A Bad piece then weighs about 1.15 lb; 25.79 is cut to 25 and halved to 12.
MeasuredFigures MeasureFigures(float depth, float height, ConfigAntHillData::Condition condition,
                               float factor) {
    const bool bad = condition == ConfigAntHillData::Condition::Bad;
    const float a = std::fabs(depth) * kCentimetresPerUnit;
    const float b = std::fabs(height) * kCentimetresPerUnit;
    MeasuredFigures f;
    f.width = a * kInchesPerCentimetre;
    f.height = b * kInchesPerCentimetre;
    f.weight = (2 * a * b) * kDensity * kPoundsPerGram * (bad ? kWeightFactorMin : factor);
    f.price = TruncateToPrice(f.weight * kPricePerPound);
    if (bad) f.price /= 2;
    return f;
}

float DrawWeightFactor(ConfigAntHillData::Condition condition, Random& random) {
    if (condition == ConfigAntHillData::Condition::Bad) return kWeightFactorMin;
    return random.Range(kWeightFactorMin, kWeightFactorMax);
}

int PiecesForNextUnlock(int32_t day) {
    if (day < 1) return 0;
    return std::min<int32_t>(day, 4) + 1;
}

UnlockProgress CountPieceTowardsUnlock(ConfigMainData& main, int objectCount) {
    // Happens before the early return, so pieces are counted even when no bar is shown.
    main.excavateCount += 1;
    UnlockProgress p;
    const int pieces = PiecesForNextUnlock(main.day);
    if (main.measureIndex + 1 >= objectCount || pieces == 0) return p;
    p.shown = true;
    p.nextIndex = main.measureIndex + 1;
    // Both ends use today's divisor: the second piece on day 2, which needs three, runs from 1/3
    // to 2/3.
    main.measureEndNum = static_cast<float>(main.excavateCount - 1) / static_cast<float>(pieces);
    main.measureNowNum = static_cast<float>(main.excavateCount) / static_cast<float>(pieces);
    p.from = main.measureEndNum;
    p.to = main.measureNowNum;
    return p;
}

bool StepUnlockBar(ConfigMainData& main, float deltaTime) {
    main.measureEndNum = MoveTowards(main.measureEndNum, main.measureNowNum, std::max(deltaTime, 0.0f));
    return main.measureEndNum == main.measureNowNum;
}

int FinishUnlockBar(ConfigMainData& main) {
    if (main.measureEndNum < 1) return -1;
    const int unlocked = main.measureIndex + 1;
    main.measureEndNum = 0;
    main.measureNowNum = 0;
    main.excavateCount = 0;
    main.measureIndex += 1;
    return unlocked;
}

void FormatScaleReading(float value, char (&out)[32]) {
    std::snprintf(out, sizeof out, "%.1f", static_cast<double>(value));
}

}  // namespace af
