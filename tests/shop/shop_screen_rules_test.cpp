// The shop's small rules as tables: the calendar (tax days, progress dots), money as shown, the
// keypad's number, the manager's collect label, upgrade prices, taxes and the mini-game rotation.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "shop/day/shop_calendar.h"
#include "shop/panels/game_play_panel.h"
#include "shop/panels/main_panel.h"
#include "shop/panels/money_text.h"
#include "shop/panels/pay_taxes_panel.h"
#include "shop/panels/price_entry.h"

namespace af {
namespace {

// Feeds literal inputs to small functions and compares each result with a worked value, mostly in
// tables that stress the edges. There is no fixture and no shared state, so the tests can run in
// any order. Negative amounts, inconsistent saves and 32-bit or 64-bit limits are legal input here
// and have a defined result.
TEST(ShopCalendar, TaxDaysCloseEachGameDay) {
    // Day 1 spans two shop days, day 2 three, day 3 four, every later day five.
    for (int32_t shopCount = 0; shopCount <= 40; ++shopCount) {
        // The closing days are running sums of the day lengths: 2, 2+3=5, 5+4=9, 9+5=14, then 19,
        // 24 and so on. The lower bound of 14 is needed because 4 - 14 = -10 also divides by 5,
        // yet 4 is no tax day.
        const bool expected = shopCount == 2 || shopCount == 5 || shopCount == 9 ||
                              (shopCount >= 14 && (shopCount - 14) % 5 == 0);
        EXPECT_EQ(IsTaxDay(shopCount), expected) << "shopCount " << shopCount;
    }
}

TEST(ShopCalendar, ProgressDotsCountTheShopDaysOfTheGameDay) {
    struct Case {
        int32_t day, shopCount;
        ProgressDots dots;
    };
    // The first dot number is the length of the game day, the second the shop days since it began:
    // day 5 begins at 14, so shopCount 16 gives 16 - 14 = 2.
    const Case
        cases[] =
            {
                {1, 0, {2, 0}},  {1, 1, {2, 1}},  {2, 2, {3, 0}}, {2, 4, {3, 2}},
                {3, 5, {4, 0}},  {3, 8, {4, 3}},  {4, 9, {5, 0}}, {4, 13, {5, 4}},
                {5, 14, {5, 0}}, {5, 16, {5, 2}}, {9, 3, {5, 4}},  // a hand-edited save: the position stays
                                                                   // on a dot
            };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressDotsFor(c.day, c.shopCount), c.dots)
            << "day " << c.day << ", shopCount " << c.shopCount;
}

TEST(MoneyText, PlainBelowAThousandGroupedFromAThousand) {
    struct Case {
        int64_t amount;
        const char* shown;
    };
    // The smallest 64-bit value has no positive counterpart, so code that flips the sign in the
    // same type before grouping would overflow on it.
    const Case cases[] = {{0, "0"},
                          {999, "999"},
                          {1000, "1,000"},
                          {25300, "25,300"},
                          {1234567, "1,234,567"},
                          {-1500, "-1,500"},
                          {std::numeric_limits<int32_t>::max(), "2,147,483,647"},
                          {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatMoney(c.amount), c.shown);
}

TEST(PriceEntry, DigitsAppendUpToTheCapAndNoErasesTheLast) {
    int32_t n = 0;
    // The number grows by times ten plus the digit: 3, 30, 300, then 3000, which is cut to the
    // cap.
    for (int d : {3, 0, 0, 0})
        n = AppendPriceDigit(n, d);
    EXPECT_EQ(n, kMaxAskedPrice) << "3000 is capped";
    for (int i = 0; i < 12; ++i)
        n = AppendPriceDigit(n, 9);
    EXPECT_EQ(n, kMaxAskedPrice) << "more presses stay at the cap, never wrap";
    // Erasing is a whole division by ten, so zero stays zero.
    EXPECT_EQ(EraseLastPriceDigit(n), 200);
    EXPECT_EQ(EraseLastPriceDigit(0), 0);
    n = 0;
    for (int d : {1, 2, 5})
        n = AppendPriceDigit(n, d);
    EXPECT_EQ(n, 125);
    // A number that no longer fits a 32-bit price ignores the digit; a bad digit changes nothing.
    EXPECT_EQ(AppendPriceDigit(std::numeric_limits<int32_t>::max(), 7), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(AppendPriceDigit(12, 10), 12);
    EXPECT_EQ(AppendPriceDigit(12, -1), 12);
}

TEST(MainScreen, CollectLabelAndUpgradePrices) {
    const std::string open = "<color=#FFFFFF><b>COLLECT:</b></color><color=#FFEE00>$";
    struct Case {
        int32_t m;
        const char* amount;
    };
    // From 1000 on, the amount is shown in thousands with at most two decimals and no trailing
    // zeros. 1235 rounds up to 1.24k, and 999999 rounds to 1000k because there is no larger unit.
    const Case cases[] = {{0, "0"},     {999, "999"},    {1000, "1k"},    {1500, "1.5k"},
                          {2000, "2k"}, {1234, "1.23k"}, {1235, "1.24k"}, {999999, "1000k"}};
    for (const Case& c : cases)
        EXPECT_EQ(MainPanel::CollectLabel(c.m), open + c.amount + "</color>") << c.m;
    // Each level costs one and a half times the one before: 1500, 2250, 3375.
    EXPECT_EQ(MainPanel::UpgradePrice(0), 1500);
    EXPECT_EQ(MainPanel::UpgradePrice(1), 2250);
    EXPECT_EQ(MainPanel::UpgradePrice(2), 3375);
}

TEST(Taxes, TenPercentOfTheWholeHundreds) {
    struct Case {
        int32_t dayMoney, tax;
    };
    // The division by 100 comes before the multiplication: 1234 gives 12 hundreds and a tax of
    // 120, not 123. A day with a loss owes nothing rather than a negative tax.
    const Case cases[] = {{0, 0}, {99, 0}, {100, 10}, {1234, 120}, {1999, 190}, {-500, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PayTaxesPanel::TaxDue(10, c.dayMoney), c.tax) << c.dayMoney;
}

TEST(StartOfDay, MiniGameRotation) {
    // The number is put straight after "Scene_0" without padding, so 10 gives three digits. The
    // other two games ignore the number.
    EXPECT_EQ(GamePlayPanel::MiniGameScene(0, 1), "Scene_01");
    EXPECT_EQ(GamePlayPanel::MiniGameScene(0, 10), "Scene_010");
    EXPECT_EQ(GamePlayPanel::MiniGameScene(1, 4), "StepOnTheAnt");
    EXPECT_EQ(GamePlayPanel::MiniGameScene(2, 4), "JoinScene");
}

}  // namespace
}  // namespace af
