// The smelting rules: the daily unlock, the three picks and the melting gauge.
#include "workshop/smelt/smelt_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aftest {
namespace {

using namespace af;

std::vector<SmeltObjectData> Shelf(int size) {
    std::vector<SmeltObjectData> shelf;
    for (int i = 0; i < size; ++i)
        shelf.push_back({"Object " + std::to_string(i), 100, i > 0, AntArtColor::Iron});
    return shelf;
}

TEST(SmeltRules, EachDayUnlocksItsOwnObjectForGood) {
    struct Case {
        int shelfSize, day;
        int unlocked;  // index unlocked by the day, -1 for none
    };
    const Case cases[] = {
        {8, 1, -1},                                      // the first object is open from the start
        {8, 2, 1},  {8, 3, 2},   {8, 8, 7}, {8, 9, -1},  // past the end of the list
        {8, 0, -1}, {8, -3, -1},                         // no day before the first
        {0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shelf " << c.shelfSize << " day " << c.day);
        std::vector<SmeltObjectData> shelf = Shelf(c.shelfSize);
        const bool changed = ApplyDailySmeltUnlock(shelf, c.day);
        EXPECT_EQ(changed, c.unlocked >= 0);
        for (int i = 0; i < c.shelfSize; ++i)
            EXPECT_EQ(shelf[static_cast<size_t>(i)].isLock, i > 0 && i != c.unlocked) << "object " << i;
        // A second showing on the same day changes nothing more.
        EXPECT_FALSE(ApplyDailySmeltUnlock(shelf, c.day));
    }
}

TEST(SmeltRules, AFourthPickIsRefusedAndThePickingOrderKept) {
    SmeltPicks picks;
    const std::vector<SmeltObjectData> shelf = {{"A", 0, false, AntArtColor::Gold},
                                                {"B", 0, false, AntArtColor::Copper},
                                                {"C", 0, false, AntArtColor::Gold},
                                                {"D", 0, false, AntArtColor::Iron}};
    EXPECT_TRUE(picks.Add(shelf[2]));
    EXPECT_TRUE(picks.Add(shelf[0]));
    EXPECT_FALSE(picks.full());
    EXPECT_TRUE(picks.Add(shelf[2]));  // the same object twice is two lumps of metal
    EXPECT_TRUE(picks.full());
    EXPECT_FALSE(picks.Add(shelf[3]));
    EXPECT_EQ(picks.count(), 3);
    ASSERT_EQ(picks.picked().size(), 3u);
    EXPECT_EQ(picks.picked()[0].smeltObjectName, "C");
    EXPECT_EQ(picks.picked()[1].smeltObjectName, "A");
    EXPECT_EQ(picks.picked()[2].smeltObjectName, "C");
}

TEST(SmeltRules, TheNeedleFinishesOnlyAtTheVeryEnd) {
    SmeltGauge gauge;
    // 3.6 s of holding swings it over; one frame short stays open.
    for (int i = 0; i < 179; ++i)
        ASSERT_FALSE(gauge.Advance(0.02f, true)) << "frame " << i;
    EXPECT_GT(gauge.angle(), SmeltGauge::kEnd);
    EXPECT_LT(gauge.angle(), SmeltGauge::kEnd + 1.5f);
    // Letting go at -89 lets the needle fall back at the same speed.
    EXPECT_FALSE(gauge.Advance(0.5f, false));
    EXPECT_NEAR(gauge.angle(), SmeltGauge::kEnd + 25.0f + 1.0f, 0.2f);
    for (int i = 0; i < 400; ++i)
        gauge.Advance(0.02f, false);
    EXPECT_FLOAT_EQ(gauge.angle(), SmeltGauge::kStart) << "it rests at the start";
    // A long frame reaches the end exactly, and the end is reported once.
    EXPECT_TRUE(gauge.Advance(10.0f, true));
    EXPECT_FLOAT_EQ(gauge.angle(), SmeltGauge::kEnd);
    EXPECT_TRUE(gauge.finished());
    EXPECT_FALSE(gauge.Advance(0.02f, true));
    EXPECT_FALSE(gauge.Advance(0.02f, false));
    EXPECT_FLOAT_EQ(gauge.angle(), SmeltGauge::kEnd) << "a finished melt does not fall back";
}

}  // namespace
}  // namespace aftest
