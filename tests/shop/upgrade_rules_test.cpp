// The upgrade prices and labels, the manager's catch-up and how a stored clock time is read.
#include <gtest/gtest.h>

#include "platform/clock/wall_clock.h"
#include "platform/core/world.h"
#include "shop/upgrade/shop_manager_rules.h"
#include "shop/upgrade/up_grade_rules.h"

namespace aftest {
namespace {

using namespace af;

// The price and its label round differently, so the table checks them separately.
TEST(UpgradeRules, PricesAndTheirLabelsRoundHalvesToTheEvenDigit) {
    struct Case {
        int32_t level, price;
        const char* label;
    };
    // Expected prices are 1500 * 1.5^level with the fraction dropped: level 4 gives 7593.75 and
    // expects 7593. Labels divide by 1000 and keep two decimals, where halves matter: 3.375 goes
    // up to 3.38, while 17.085 goes down to 17.08.
    const Case cases[] = {{0, 1500, "$ 1.5k"},    {1, 2250, "$ 2.25k"},   {2, 3375, "$ 3.38k"},
                          {3, 5062, "$ 5.06k"},   {4, 7593, "$ 7.59k"},   {5, 11390, "$ 11.39k"},
                          {6, 17085, "$ 17.08k"}, {7, 25628, "$ 25.63k"}, {8, 38443, "$ 38.44k"},
                          {9, 57665, "$ 57.66k"}};
    for (const Case& c : cases) {
        EXPECT_EQ(upgrade::Price(c.level), c.price) << "level " << c.level;
        EXPECT_EQ(upgrade::PriceLabel(c.price), c.label) << "level " << c.level;
    }
    // Trailing zeros are dropped, so 2.00 prints as 2.
    EXPECT_EQ(upgrade::PriceLabel(2000), "$ 2k");
    EXPECT_EQ(upgrade::PriceLabel(2005), "$ 2k") << "2.005 is a half: to the even 2.00";
    EXPECT_EQ(upgrade::PriceLabel(2015), "$ 2.02k") << "2.015 is a half: to the even 2.02";
    // 1500 * 1.5^60 is about 5.5e13, far beyond the int32_t range.
    EXPECT_EQ(upgrade::Price(60), INT32_MAX) << "a level no table reaches is capped, not wrapped";
}

TEST(UpgradeRules, EachRowWritesItsSlotAndNamesItsCameraView) {
    // View 0 is also the answer for house and counter, which do have slots, so a return of 0 does
    // not tell that the row was ignored.
    const std::pair<const char*, int> views[] = {{"chair", 1},          {"table", 1},    {"displayCase", 2},
                                                 {"oneDisplayCase", 3}, {"painting", 4}, {"plants", 4},
                                                 {"camera", 4},         {"house", 0},    {"counter", 0}};
    for (const auto& [name, view] : views) {
        ConfigShopUpGradeData data;
        EXPECT_EQ(upgrade::ApplyRow(data, {name, 2}), view) << name;
        // Stops the test before the next line dereferences a null slot.
        ASSERT_NE(upgrade::SlotOf(data, name), nullptr) << name;
        EXPECT_EQ(*upgrade::SlotOf(data, name), 2) << name;
    }
    ConfigShopUpGradeData data;
    EXPECT_EQ(upgrade::ApplyRow(data, {"sofa", 1}), 0) << "a name that is no slot writes nothing";
    // Since 0 is ambiguous, the comparison with untouched data is what shows that nothing was
    // written.
    EXPECT_EQ(data, ConfigShopUpGradeData{});
}

TEST(ManagerRules, TheCatchUpPaysHoursAndMinutesOrTheLongAbsence) {
    // The gain is 10 for each whole minute, capped at 1200 from two hours on: 7199 s is 119 whole
    // minutes, so 1190. The sign is ignored, so a clock set back by 90 minutes still pays 900.
    // INT64_MIN has no positive counterpart in int64_t, so a plain negation would overflow.
    const std::pair<int64_t, int32_t> cases[] = {
        {0, 0},          {59, 0},          {60, 10},         {59 * 60, 590},    {3600, 600},
        {90 * 60, 900},  {7199, 1190},     {2 * 3600, 1200}, {23 * 3600, 1200}, {86400 + 60, 1200},
        {-90 * 60, 900}, {INT64_MIN, 1200}};
    for (const auto& [span, gain] : cases)
        EXPECT_EQ(manager::CatchUp(span), gain) << span << " s";
    EXPECT_EQ(manager::AddToJar(1990, 10), 2000);
    // The jar holds at most 2000, so 5 of these 10 are lost.
    EXPECT_EQ(manager::AddToJar(1995, 10), 2000);
    EXPECT_EQ(manager::AddToJar(-50, 10), 10) << "a damaged jar is brought into range first";
    EXPECT_EQ(manager::AddToJar(999999, 0), 2000);
}

TEST(ManagerRules, AStoredClockTimeReadsOnlyWhenEveryFieldIsInRange) {
    // hour, minute, second, year, month, day
    const std::pair<TimeTextClass, bool> cases[] = {
        {{0, 0, 0, 0, 0, 0}, false},     {{9, 30, 0, 2026, 3, 1}, true},     {{0, 0, 0, 2024, 2, 29}, true},
        {{0, 0, 0, 2025, 2, 29}, false}, {{23, 59, 59, 2026, 12, 31}, true}, {{24, 0, 0, 2026, 1, 1}, false},
        {{0, 60, 0, 2026, 1, 1}, false}, {{0, 0, -1, 2026, 1, 1}, false},    {{0, 0, 0, 2026, 0, 1}, false},
        {{0, 0, 0, 2026, 4, 31}, false}, {{0, 0, 0, 1969, 12, 31}, false},   {{0, 0, 0, 99999, 1, 1}, false}};
    for (const auto& [stored, readable] : cases)
        EXPECT_EQ(manager::StoredSeconds(stored).has_value(), readable)
            << stored.year << "-" << stored.month << "-" << stored.day << " " << stored.hour << ":"
            << stored.minute << ":" << stored.second;
    const int64_t t = *manager::StoredSeconds({9, 30, 0, 2026, 3, 1});
    // The fields are read as UTC with no zone offset; the next check turns the seconds back into
    // the same fields.
    EXPECT_EQ(t, 1772357400);
    EXPECT_EQ(manager::ToTimeText(CivilFromSeconds(t)), (TimeTextClass{9, 30, 0, 2026, 3, 1}));
}

TEST(WallClock, APinnedClockRunsWithTheWorldsUnscaledTime) {
    World world;
    WallClock& clock = world.System<WallClock>();
    clock.Set(1000);
    world.time().SetTimeScale(0.5f);
    // At half speed scaled time would move only 45 s and the clock would read 1045; the expected
    // 1090 needs the full 90 s.
    world.RunFor(90.0f);
    EXPECT_NEAR(static_cast<double>(clock.NowSeconds()), 1090.0, 1.0);
    clock.Advance(3600);
    EXPECT_NEAR(static_cast<double>(clock.NowSeconds()), 4690.0, 1.0);
    clock.UseSystemClock();
    EXPECT_GT(clock.NowSeconds(), 1700000000) << "the real time again";
}

}  // namespace
}  // namespace aftest
