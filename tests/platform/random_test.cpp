// The generator's contract: float ranges include both ends, integer ranges exclude the upper end,
// RangeInclusive includes it; a seed gives the same numbers on every platform.
#include "platform/random/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace af {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperEndAndInclusiveRangesIncludeIt) {
    struct Case {
        int min, max;
        bool inclusive;
        std::set<int> values;  // every value that must come out, and nothing else
    };
    const Case cases[] = {
        {0, 3, false, {0, 1, 2}},
        {-3, 0, false, {-3, -2, -1}},
        {5, 6, false, {5}},
        {5, 5, false, {5}},  // empty range: min
        {5, 2, false, {5}},  // reversed: min
        {1, 3, true, {1, 2, 3}},
        {-1, 1, true, {-1, 0, 1}},
        {7, 7, true, {7}},
        {INT_MAX - 2, INT_MAX, true, {INT_MAX - 2, INT_MAX - 1, INT_MAX}},
        {INT_MIN, INT_MIN + 2, false, {INT_MIN, INT_MIN + 1}},
    };
    for (const Case& c : cases) {
        Random r(42);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(c.inclusive ? r.RangeInclusive(c.min, c.max) : r.Range(c.min, c.max));
        EXPECT_EQ(seen, c.values) << (c.inclusive ? "RangeInclusive(" : "Range(") << c.min << ", " << c.max
                                  << ")";
    }
}

TEST(Random, FloatDrawsStayInsideTheirRangeAndReachBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(~0ull), 1.0f);
    EXPECT_LT(Random::UnitFromBits(~0ull - (1ull << 40)), 1.0f);  // one step below the top
    const float ranges[][2] = {{0, 1}, {0.1f, 0.3f}, {-5, 5}, {30, 50}, {2, 2}};
    for (const auto& range : ranges) {
        Random r(7);
        for (int i = 0; i < 20000; ++i) {
            const float v = r.Range(range[0], range[1]);
            ASSERT_GE(v, range[0]) << "[" << range[0] << ", " << range[1] << "]";
            ASSERT_LE(v, range[1]) << "[" << range[0] << ", " << range[1] << "]";
        }
    }
}

TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
    // The mapping from bits to numbers is ours, so these stay fixed across compilers and platforms.
    Random r(1);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i)
        ints.push_back(r.Range(0, 1000));
    const float f = r.Range(0.0f, 1.0f);
    Random again(1);
    for (int v : ints)
        EXPECT_EQ(again.Range(0, 1000), v);
    EXPECT_EQ(again.Range(0.0f, 1.0f), f);
    EXPECT_EQ(ints, (std::vector<int>{557, 522, 900, 383, 371}));
    EXPECT_FLOAT_EQ(f, 0.143572047f);
}

TEST(ScriptedRandom, RecordsEveryRangeAskedForAndCountsClampedScriptedValues) {
    ScriptedRandom r(3);
    r.PushInt(4);  // fits [0, 5)
    r.PushInt(3);  // RangeInclusive(1, 2) asks [1, 3): 3 is clamped to 2
    r.PushFloat(0.5f);
    EXPECT_EQ(r.Range(0, 5), 4);
    EXPECT_EQ(r.RangeInclusive(1, 2), 2);
    EXPECT_EQ(r.Range(0.0f, 0.25f), 0.25f);  // clamped too
    r.Range(0, 10);                          // from the seed
    ASSERT_EQ(r.draws().size(), 4u);
    EXPECT_EQ(r.clampedCount(), 2);
    EXPECT_TRUE(r.draws()[1].integer);
    EXPECT_EQ(r.draws()[1].min, 1);
    EXPECT_EQ(r.draws()[1].max, 3);
    EXPECT_TRUE(r.draws()[1].clamped);
    EXPECT_FALSE(r.draws()[3].scripted);
}

}  // namespace
}  // namespace af
