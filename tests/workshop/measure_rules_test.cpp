// The measuring step's figures and the unlock bar that follows each piece.
#include "workshop/measure/measure_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/config_main_data.h"
#include "platform/random/random.h"

namespace aftest {
namespace {

using namespace af;
using Condition = ConfigAntHillData::Condition;

// Inputs are the box in world units, the condition and the weight factor; the rest is expected.
// Width and height come out in inches: 1 unit is 25 cm, and 25 / 2.54 = 9.8425. The name tall
// keeps the expected height apart from the input height.
struct FigureCase {
    float depth, height;
    Condition condition;
    float factor;
    float width, tall, weight;
    // The rows agree on 22.5 per pound with the fraction cut off, not rounded: 17.19588 x 22.5 =
    // 386.9 gives 386, and 22.354644 x 22.5 = 502.98 gives 502.
    int32_t price;
};

TEST(MeasureFigures, FromTheFittedBox) {
    // 1 x 1.2 units: a = 25 cm, b = 30 cm; 2ab x 10.4 x 0.0022046 = 34.39176 lb before the factor.
    const FigureCase cases[] = {
        {1.0f, 1.2f, Condition::Good, 0.5f, 9.842520f, 11.811024f, 17.19588f, 386},
        {1.0f, 1.2f, Condition::Good, 0.65f, 9.842520f, 11.811024f, 22.354644f, 502},
        {1.0f, 1.2f, Condition::Repaired, 0.6f, 9.842520f, 11.811024f, 20.635056f, 464},
        // Broken: the factor is always 0.5 whatever was passed, and the price halves (386 / 2).
        {1.0f, 1.2f, Condition::Bad, 0.65f, 9.842520f, 11.811024f, 17.19588f, 193},
        // 0.5 x 0.9: 34.39176 x 0.375 x 0.5 = 6.448455 lb -> 145.09 -> 145, halved toward zero: 72.
        {0.5f, 0.9f, Condition::Bad, 0.5f, 4.92126f, 8.858268f, 6.448455f, 72},
        // A box read with a negative extent counts by its size.
        {-1.0f, 1.2f, Condition::Good, 0.5f, 9.842520f, 11.811024f, 17.19588f, 386},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " x " << c.height << " condition "
                                        << static_cast<int>(c.condition) << " factor " << c.factor);
        const MeasuredFigures f = MeasureFigures(c.depth, c.height, c.condition, c.factor);
        EXPECT_NEAR(f.width, c.width, 1e-4f);
        EXPECT_NEAR(f.height, c.tall, 1e-4f);
        EXPECT_NEAR(f.weight, c.weight, 1e-4f);
        EXPECT_EQ(f.price, c.price);
    }
}

// The factor 1.0 passed for the broken piece must be ignored in favour of 0.5, so its weight is
// half that of the whole piece.
TEST(MeasureFigures, ABrokenPieceWeighsHalfAndCostsHalfAgain) {
    const MeasuredFigures whole = MeasureFigures(1.3f, 1.7f, Condition::Good, 1.0f);
    const MeasuredFigures atHalf = MeasureFigures(1.3f, 1.7f, Condition::Good, 0.5f);
    const MeasuredFigures broken = MeasureFigures(1.3f, 1.7f, Condition::Bad, 1.0f);
    EXPECT_FLOAT_EQ(broken.weight, whole.weight * 0.5f);
    // The price is halved after it was cut to an integer, so the reference is the price at factor
    // 0.5, not a quarter of the whole one: 712 / 2 = 356.
    EXPECT_EQ(broken.price, atHalf.price / 2);
}

TEST(MeasureFigures, DegenerateBoxesGiveNoPriceAndHugeOnesDoNotWrap) {
    EXPECT_EQ(MeasureFigures(0, 0, Condition::Good, 0.6f).price, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(MeasureFigures(nan, 1, Condition::Good, 0.6f).price, 0);
    // The true product is around 3.9e14, far beyond int32_t, so the price has to be limited before
    // it is converted. The broken case below halves it and must stay positive too.
    const MeasuredFigures huge = MeasureFigures(1e6f, 1e6f, Condition::Good, 0.6f);
    EXPECT_GT(huge.price, 1'000'000'000);
    EXPECT_GT(MeasureFigures(1e6f, 1e6f, Condition::Bad, 0.6f).price, 0);
}

// The scripted source records each request, so this checks both the value returned and whether a
// draw was made at all. An extra draw for a broken piece would shift the later values of a seeded
// sequence.
TEST(MeasureFigures, OnlyAnUnbrokenPieceDrawsItsWeightFactor) {
    ScriptedRandom random(3);
    EXPECT_EQ(DrawWeightFactor(Condition::Bad, random), 0.5f);
    EXPECT_TRUE(random.draws().empty());
    random.PushFloat(0.61f);
    EXPECT_EQ(DrawWeightFactor(Condition::Repaired, random), 0.61f);
    ASSERT_EQ(random.draws().size(), 1u);
    EXPECT_DOUBLE_EQ(random.draws()[0].min, 0.5);
    // The upper bound is the float 0.65f widened to double, which differs from the double 0.65 by
    // more than this comparison allows.
    EXPECT_DOUBLE_EQ(random.draws()[0].max, static_cast<double>(0.65f));
    EXPECT_EQ(random.clampedCount(), 0);
}

TEST(UnlockProgress, PiecesNeededByDay) {
    // One more piece than the day number, capped at 5 from day 4 on; zero and negative days need
    // none.
    const int expected[][2] = {{0, 0}, {-3, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {12, 5}};
    for (const auto& [day, pieces] : expected)
        EXPECT_EQ(PiecesForNextUnlock(day), pieces) << "day " << day;
}

// Runs the bar to its target in frames of `dt`, as the panel does; returns the frames taken.
int RunBar(ConfigMainData& main, float dt) {
    // Starts at 1 because the call that reaches the target ends the loop without counting itself.
    // The 10000 limit keeps a bar that never arrives from hanging the test.
    int frames = 1;
    while (!StepUnlockBar(main, dt) && frames < 10000)
        ++frames;
    return frames;
}

TEST(UnlockProgress, OnDayOneTwoPiecesUnlockTheNextObject) {
    ConfigMainData main;
    main.day = 1;
    // The order for each piece is count, run the bar, then finish. With two pieces needed on day
    // 1, each one adds 1 / 2.
    const UnlockProgress first = CountPieceTowardsUnlock(main, 8);
    ASSERT_TRUE(first.shown);
    EXPECT_EQ(first.nextIndex, 1);
    EXPECT_FLOAT_EQ(first.from, 0.0f);
    EXPECT_FLOAT_EQ(first.to, 0.5f);
    EXPECT_EQ(RunBar(main, 0.1f), 5) << "one full bar per second";
    // -1 means the bar stopped short of full. The reached value is kept in measureEndNum, where
    // the next piece starts from.
    EXPECT_EQ(FinishUnlockBar(main), -1);
    EXPECT_FLOAT_EQ(main.measureEndNum, 0.5f) << "50 % after the first piece";

    const UnlockProgress second = CountPieceTowardsUnlock(main, 8);
    EXPECT_FLOAT_EQ(second.from, 0.5f);
    EXPECT_FLOAT_EQ(second.to, 1.0f);
    RunBar(main, 1.0f / 60);
    // A full bar returns the unlocked index, makes it the current one and clears the piece count
    // and both bar values for the next object.
    EXPECT_EQ(FinishUnlockBar(main), 1);
    EXPECT_EQ(main.measureIndex, 1);
    EXPECT_EQ(main.excavateCount, 0);
    EXPECT_EQ(main.measureEndNum, 0.0f);
    EXPECT_EQ(main.measureNowNum, 0.0f);
}

// Three float thirds need not add up to exactly 1, and steps of 0.07 do not divide a third evenly;
// the third piece must still unlock, and neither of the first two may.
TEST(UnlockProgress, ThirdsOnDayTwoReachAFullBar) {
    ConfigMainData main;
    main.day = 2;
    for (int piece = 1; piece <= 3; ++piece) {
        CountPieceTowardsUnlock(main, 8);
        RunBar(main, 0.07f);
        const int unlocked = FinishUnlockBar(main);
        EXPECT_EQ(unlocked, piece == 3 ? 1 : -1) << "piece " << piece;
    }
}

TEST(UnlockProgress, NothingLeftToUnlockHidesTheBarButStillCountsThePiece) {
    ConfigMainData main;
    main.day = 3;
    // Index 7 is the last of 8 objects, so there is no next one to show.
    main.measureIndex = 7;
    const UnlockProgress p = CountPieceTowardsUnlock(main, 8);
    EXPECT_FALSE(p.shown);
    EXPECT_EQ(main.excavateCount, 1);
    ConfigMainData noDay;
    EXPECT_FALSE(CountPieceTowardsUnlock(noDay, 8).shown);
}

TEST(ScaleReading, OneDecimal) {
    char text[32];
    FormatScaleReading(0, text);
    EXPECT_STREQ(text, "0.0");
    FormatScaleReading(17.19588f, text);
    EXPECT_STREQ(text, "17.2");
}

}  // namespace
}  // namespace aftest
