// The rinsing and welding rules without a scene: the nozzle's limits, washing a clump, the progress,
// the flashing of a fragile part under the jet and the welding gun's round.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "workshop/rinse/rinse_rules.h"
#include "workshop/welding/weld_sequence.h"

namespace aftest {
namespace {

using namespace af;
using namespace af::rinse;

TEST(RinseRules, TheNozzleStaysWithinItsLimits) {
    struct Case {
        float in, pitch, yaw;
    };
    // Angles read back in [0, 360): just past a limit on either side of the circle snaps to it.
    const Case cases[] = {
        {0, 0, 0},
        {20, 20, 9},
        {33, 33, 9},
        {33.5f, 33, 9},
        {179, 33, 9},
        {180, 33, 9},
        {181, 355, 351},
        {354, 355, 354},
        {355, 355, 355},
        {356, 356, 356},
        {359.9f, 359.9f, 359.9f},
        {8.9f, 8.9f, 8.9f},
        {9.1f, 9.1f, 9},
        {350, 355, 351},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ClampPitch(c.in), c.pitch) << c.in;
        EXPECT_FLOAT_EQ(ClampYaw(c.in), c.yaw) << c.in;
    }
}

TEST(RinseRules, AClumpUnderTheJetShrinksOnEachAxisAndThenIsGone) {
    const float dt = 0.02f;
    Vector3 s{1, 0.8f, 1.2f};
    int steps = 0;
    while (s.x > 0 && steps < 1000) {
        s = WashClump(s, dt);
        ++steps;
    }
    // From 1 down past 0.15 at 1.5 per second: 0.85 / 1.5 s, then straight to nothing.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(0.85f / (kWashPerSecond * dt) - 1e-4f)));
    EXPECT_EQ(s, Vector3::zero()) << "a washed clump leaves nothing behind";
    EXPECT_EQ(WashClump(Vector3::zero(), dt), Vector3::zero());
    const Vector3 once = WashClump({1, 0.8f, 1.2f}, dt);
    EXPECT_NEAR(once.x, 1 - 0.03f, 1e-6f);
    EXPECT_NEAR(once.y, 0.8f - 0.03f, 1e-6f);
    EXPECT_NEAR(once.z, 1.2f - 0.03f, 1e-6f);
}

TEST(RinseRules, ProgressCountsTheEarthThatIsGone) {
    EXPECT_FLOAT_EQ(WashProgress(10, 10), 0);
    EXPECT_FLOAT_EQ(WashProgress(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(WashProgress(0, 10), 1);
    EXPECT_FLOAT_EQ(WashProgress(0, 0), 1) << "a piece without earth is clean, not a division by zero";
}

TEST(RinseRules, AFragilePartFlashesFasterAndBreaksAfterTwoAndAHalfSeconds) {
    const float dt = 0.02f;
    FragileFlash flash;
    // Red at once; flips at 1 s, 1.5 s, then every 0.1 s.
    struct Mark {
        float at;
        bool red;
    };
    const Mark marks[] = {{0.02f, true}, {0.98f, true}, {1.02f, false}, {1.48f, false},
                          {1.52f, true}, {1.58f, true}, {1.66f, false}, {1.76f, true}};
    float t = 0;
    bool broke = false;
    int breakStep = -1;
    size_t next = 0;
    for (int step = 1; step <= 200 && !broke; ++step) {
        broke = flash.Step(dt);
        t = step * dt;
        if (broke) breakStep = step;
        if (next < std::size(marks) && t >= marks[next].at - 1e-4f) {
            EXPECT_EQ(flash.isColorRed, marks[next].red) << "at " << t << " s";
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(marks));
    EXPECT_NEAR(breakStep * dt, FragileFlash::kBreakSeconds, dt + 1e-4f);

    // 2.4 s under the jet, then the finger lifts: the count starts over.
    FragileFlash held;
    for (int i = 0; i < 120; ++i)
        ASSERT_FALSE(held.Step(dt));
    held.Reset();
    EXPECT_TRUE(held.isColorRed);
    EXPECT_FLOAT_EQ(held.upCDFloat, FragileFlash::kFirstInterval);
    for (int i = 0; i < 120; ++i)
        EXPECT_FALSE(held.Step(dt)) << "broke on the old count";
}

TEST(WeldRound, VisitsTheThreeWeldPointsInTurnAndEndsWithNext) {
    using welding::WeldAction;
    float last = 0;
    int point = -1;
    int sparks = 0;
    for (const welding::WeldStep& s : welding::kWeldRound) {
        EXPECT_GE(s.time, last) << "out of order";
        last = s.time;
        if (s.action == WeldAction::GunAt) {
            EXPECT_EQ(s.point, point + 1);
            point = s.point;
        } else if (s.action != WeldAction::Done) {
            EXPECT_EQ(s.point, point) << "a step for another point than the gun's";
        }
        if (s.action == WeldAction::SparkOn) ++sparks;
    }
    EXPECT_EQ(point, 2);
    EXPECT_EQ(sparks, 3);
    EXPECT_EQ(welding::kWeldRound.back().action, WeldAction::Done);
    EXPECT_FLOAT_EQ(welding::kWeldRound.back().time, 2.45f);
}

}  // namespace
}  // namespace aftest
