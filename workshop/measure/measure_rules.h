#pragma once
// The measuring step's arithmetic, without a scene: the piece's figures from the box that fits its
// model, and the unlock progress bar that follows each finished piece.
#include <cstdint>

#include "data/config_ant_hill_data.h"

namespace af {

class Random;
struct ConfigMainData;

// The weight factor of an unbroken piece is drawn from this range; a broken one always uses the lower end.
inline constexpr float kWeightFactorMin = 0.5f;
inline constexpr float kWeightFactorMax = 0.65f;

struct MeasuredFigures {
    float width = 0;   // inches
    float height = 0;  // inches
    float weight = 0;  // pounds
    int32_t price = 0;
};

// The figures of a piece whose fitted box is `depth` deep (z) and `height` tall (y), in model units.
// A Bad piece weighs with the factor 0.5 and costs half again (rounded toward zero); any other uses
// `factor`. Prices beyond what a stock entry can hold are capped rather than wrapped.
MeasuredFigures MeasureFigures(float depth, float height, ConfigAntHillData::Condition condition,
                               float factor);

// Draws the weight factor for a piece in `condition`: nothing is drawn for a Bad piece.
float DrawWeightFactor(ConfigAntHillData::Condition condition, Random& random);

// Pieces needed to unlock the next smelt object on `day`: 2 on day 1, 3, 4, then 5 from day 4 on;
// 0 before day 1 (no progress is shown then).
int PiecesForNextUnlock(int32_t day);

// What the progress bar does for the piece just finished.
struct UnlockProgress {
    bool shown = false;  // false: every object is unlocked (or there is no day yet); Next at once
    float from = 0;      // the bar starts here ...
    float to = 0;        // ... and fills up to here (1: the next object unlocks)
    int nextIndex = -1;  // the smelt object being worked towards
};

// Counts the piece (excavateCount + 1) and plans the bar from the stored progress; writes the bar's
// start and target into measureEndNum / measureNowNum as the game stores them. `objectCount` is the
// number of smelt objects.
UnlockProgress CountPieceTowardsUnlock(ConfigMainData& main, int objectCount);

// One frame of the bar: measureEndNum moves toward measureNowNum by `deltaTime` (one full bar per
// second). True on the frame it arrives.
bool StepUnlockBar(ConfigMainData& main, float deltaTime);

// After the bar arrived: when it is full, the progress starts again for the object after it and the
// index of the object to unlock is returned; otherwise -1.
int FinishUnlockBar(ConfigMainData& main);

// "0.0"-style text of the scale's display.
void FormatScaleReading(float value, char (&out)[32]);

}  // namespace af
