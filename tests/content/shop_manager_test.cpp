// The shop manager's jar on the real game: filling over play time, the catch-up after the app was
// closed (from a clock the test sets), a stored clock time that cannot be read, and hiring through a
// rewarded advertisement, all pressed through the pointer.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/model_all_data.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "shop/upgrade/shop_manager_rules.h"
#include "upgrade_fixture.h"

namespace aftest {
namespace {

using namespace af;

// Turns a count of seconds into the clock fields the save record holds, so a case can place the
// last stored time before or after kNow by plain subtraction.
TimeTextClass Stored(int64_t seconds) {
    return manager::ToTimeText(CivilFromSeconds(seconds));
}

class ShopManagerTest : public UpgradeFixture {
protected:
    // Reads the live record on each call and returns a copy, so a value kept earlier, such as the
    // start amount below, stays a fixed point to compare with.
    static int32_t Jar() { return Data().MainData().shopManagerMoney; }
};

// Plays three minutes from a fresh save and checks that the jar gained 3 x 10 = 30. The button's
// label and the stored clock must agree with that amount.
TEST_F(ShopManagerTest, TheJarFillsByTenAMinuteOfPlayAndStoresTheClock) {
    PrepareSave();
    World world(21);
    Start(world, true);
    ShopPlayer player(world);
    WaitForShop(player);
    const int32_t start = Jar();
    EXPECT_EQ(start, 0) << "a game that never stored a clock time catches up nothing";
    // One second beyond three minutes, so the third minute is surely complete while the fourth is
    // far from it.
    player.RunFor(3 * 60.0f + 1.0f);
    EXPECT_EQ(Jar(), start + 30);
    EXPECT_EQ(player.LabelText("ShopManagerText"), "COLLECT:$30");
    // The last minute's clock time is stored: the start of the run plus the minutes played.
    const auto stored = manager::StoredSeconds(Data().MainData().timeManager);
    ASSERT_TRUE(stored.has_value());
    // The minutes are played on top of the wait for the shop, so the stored time may lie past
    // three minutes. The upper bound leaves another 90 seconds for that wait.
    EXPECT_GE(*stored, kNow + 3 * 60);
    EXPECT_LE(*stored, kNow + 4 * 60 + 30);
}

struct AwayCase {
    const char* label;
    // How long before kNow the clock was last stored. A negative value puts the stored time after
    // kNow, as when the device clock was set back in the meantime.
    int64_t awaySeconds;
    int32_t jarBefore;
    int32_t jarAfter;
    const char* shown;  // the collect label's text
};

class ManagerCatchUpTest : public ShopManagerTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(ManagerCatchUpTest, TheJarCatchesUpOnTheTimeTheAppWasClosed) {
    const AwayCase c = GetParam();
    PrepareSave([&](ModelAllData& d) {
        // The absence has to be in the save before the world starts, because the jar is already
        // expected to be caught up once the shop is ready.
        d.MainData().timeManager = Stored(kNow - c.awaySeconds);
        d.MainData().shopManagerMoney = c.jarBefore;
    });
    World world(22);
    Start(world, true);
    ShopPlayer player(world);
    WaitForShop(player);
    EXPECT_EQ(Jar(), c.jarAfter) << c.label;
    EXPECT_EQ(player.LabelText("ShopManagerText"), c.shown) << c.label;
}

// From 3 hours on the gain stays at 1200: 100 becomes 1300, and two days from 0 give 1200. The jar
// itself stops at 2000, so 1500 + 1200 = 2700 is cut to 2000. Under a minute adds nothing.
INSTANTIATE_TEST_SUITE_P(Away, ManagerCatchUpTest,
                         ::testing::Values(AwayCase{"90 minutes: 600 + 30 x 10", 90 * 60, 0, 900,
                                                    "COLLECT:$900"},
                                           AwayCase{"3 hours", 3 * 3600, 100, 1300, "COLLECT:$1.3k"},
                                           AwayCase{"2 days", 2 * 86400, 0, 1200, "COLLECT:$1.2k"},
                                           AwayCase{"never beyond 2000", 3 * 3600, 1500, 2000, "COLLECT:$2k"},
                                           AwayCase{"a clock set back 90 minutes counts the same", -90 * 60,
                                                    0, 900, "COLLECT:$900"},
                                           AwayCase{"under a minute", 59, 40, 40, "COLLECT:$40"}));

struct DamagedClock {
    const char* label;
    // Raw fields instead of a value from Stored(), since values such as month 13 or hour 24 could
    // not come out of a real count of seconds.
    TimeTextClass stored;
};

class DamagedClockTest : public ShopManagerTest, public ::testing::WithParamInterface<DamagedClock> {};

// An unreadable time must neither empty the jar nor count as a long absence.
TEST_P(DamagedClockTest, AStoredTimeThatCannotBeReadCountsAsNeverStored) {
    const DamagedClock c = GetParam();
    PrepareSave([&](ModelAllData& d) {
        d.MainData().timeManager = c.stored;
        // An amount that exposes both mistakes: a jar that was reset would show 0, and one
        // credited with the full catch-up 250 + 1200 = 1450.
        d.MainData().shopManagerMoney = 250;
    });
    World world(23);
    Start(world, true);
    ShopPlayer player(world);
    WaitForShop(player);
    EXPECT_EQ(Jar(), 250) << c.label;
    EXPECT_TRUE(manager::StoredSeconds(Data().MainData().timeManager).has_value())
        << c.label << ": the current time is stored in its place";
}

// Fields in the record's own order: hour, minute, second, year, month, day.
INSTANTIATE_TEST_SUITE_P(Fields, DamagedClockTest,
                         ::testing::Values(DamagedClock{"never stored", {0, 0, 0, 0, 0, 0}},
                                           DamagedClock{"month 13", {9, 0, 0, 2026, 13, 1}},
                                           DamagedClock{"30 February", {9, 0, 0, 2026, 2, 30}},
                                           DamagedClock{"hour 24", {24, 0, 0, 2026, 3, 1}},
                                           DamagedClock{"negative minute", {9, -5, 0, 2026, 3, 1}},
                                           DamagedClock{"year 1", {9, 0, 0, 1, 3, 1}},
                                           DamagedClock{"day 0", {9, 0, 0, 2026, 3, 0}}));

// The saved 700 must not survive: the jar reads 0 because the whole main record is rebuilt, unlike
// the cases above, where just the clock's values are out of range and the jar is kept.
TEST_F(ShopManagerTest, ADamagedMainRecordStartsTheJarEmptyWithoutAFortune) {
    PrepareSave([](ModelAllData& d) { d.MainData().shopManagerMoney = 700; });
    // The clock field of the saved record is no clock at all: the record is kept aside and rebuilt.
    const std::string path = dir.string() + ModelAllData::kMainDataFile;
    std::ifstream in(path);
    nlohmann::json main = nlohmann::json::parse(in);
    // Closed before the same path is opened for writing below.
    in.close();
    main["timeManager"] = "yesterday";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // world loads the complete file.
    std::ofstream(path) << main.dump(2);
    World world(24);
    Start(world, true);
    ShopPlayer player(world);
    ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("ShopManagerButton") != nullptr; }, 20));
    EXPECT_EQ(Jar(), 0);
}

struct HireCase {
    const char* label;
    sdk::AdFill fill;
    sdk::AdWatch watch;
    bool hired;
};

class HireTest : public ShopManagerTest, public ::testing::WithParamInterface<HireCase> {};

// Follows the money through a hire: 50 in hand plus a jar of 900 gives 950, and the next minute's
// 10 makes it 960. Without a finished advertisement neither amount moves.
TEST_P(HireTest, HiringTakesAWatchedAdAndPaysOutTheJar) {
    const HireCase c = GetParam();
    // Set before the world starts, so the advertisement requested by the hire button loads and
    // ends as the case says.
    sdk::Policy().adFill = c.fill;
    sdk::Policy().adWatch = c.watch;
    PrepareSave([](ModelAllData& d) {
        d.MainData().money = 50;
        // The 90 minutes away fill the jar to 900 without playing them, the same sum as in the
        // catch-up cases.
        d.MainData().timeManager = Stored(kNow - 90 * 60);
    });
    World world(25);
    Start(world);
    ShopPlayer player(world);
    WaitForShop(player);
    ASSERT_EQ(Jar(), 900);
    ASSERT_TRUE(player.Press("ShopManagerButton"));
    ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("HireButton") != nullptr; }, 2));
    EXPECT_EQ(player.LabelText("FlagText"), "$900");
    // The jar rests while the panel is open.
    ASSERT_TRUE(player.Press("HireButton"));
    player.RunFor(3.0f);
    // A reference into the live record, so the later checks on money see each change without
    // fetching it again.
    const auto& main = Data().MainData();
    EXPECT_EQ(main.isShopManager, c.hired) << c.label;
    if (!c.hired) {
        EXPECT_EQ(main.money, 50) << c.label;
        EXPECT_EQ(Jar(), 900) << c.label;
        // Still usable: declining closes it (its button has grown in after 3 s).
        ASSERT_TRUE(player.Press("CloseButton", 2)) << c.label;
        EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::ShopManagerPanel));
        return;
    }
    EXPECT_EQ(main.money, 950);
    EXPECT_EQ(Jar(), 0);
    EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::ShopManagerPanel));
    // Read back from the file, since the hire and its payout must be on disk and not just in
    // memory.
    std::ifstream in(dir.string() + ModelAllData::kMainDataFile);
    const nlohmann::json saved = nlohmann::json::parse(in);
    EXPECT_EQ(saved["isShopManager"], true);
    EXPECT_EQ(saved["money"], 950);
    // A minute later the hired manager's button collects the jar.
    player.RunFor(61.0f);
    // 61 seconds hold one full minute, so exactly one step of 10 is in the jar that the payout had
    // emptied.
    ASSERT_EQ(Jar(), 10);
    // The same button that opened the hiring panel before now pays out directly, with no panel or
    // advertisement between.
    ASSERT_TRUE(player.Press("ShopManagerButton"));
    EXPECT_EQ(main.money, 960);
    EXPECT_EQ(Jar(), 0);
    EXPECT_EQ(player.LabelText("ShopManagerText"), "COLLECT:$0");
}

INSTANTIATE_TEST_SUITE_P(
    Ads, HireTest,
    ::testing::Values(HireCase{"filled and watched", sdk::AdFill::Fill, sdk::AdWatch::Full, true},
                      HireCase{"no fill", sdk::AdFill::NoFill, sdk::AdWatch::Full, false},
                      HireCase{"dismissed", sdk::AdFill::Fill, sdk::AdWatch::Dismiss, false}));

}  // namespace
}  // namespace aftest
