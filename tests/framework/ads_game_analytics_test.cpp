/*
 * Calls the analytics wrappers directly with fixed arguments, then reads the recorded lines back
 * and checks their names and parameters. The lines come back in call order and are checked by
 * index, so adding, removing or moving a call shifts the ones after it.
 */
#include <gtest/gtest.h>

#include "framework/ads/game_analytics.h"
#include "framework_fixture.h"
#include "platform/sdk/analytics_log.h"

namespace af {
namespace {

using aftest::FrameworkTest;

class GameAnalyticsTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // No game is started here, so the test initialises this SDK itself, after the base
        // fixture's own set-up.
        sdk::ProgressStats::Initialize();
    }
};

TEST_F(GameAnalyticsTest, TheVocabularyReachesBothSdksWithItsNames) {
    analytics::LevelStart("ShopScene_Start");
    analytics::LevelEnd("MakeScene_End", 4);
    analytics::LevelUp("FurnitureUpLevel", 2);
    analytics::MoneyNumber(1500, 500);
    analytics::Progression(sdk::ProgressionStatus::Start, "MakeScene_Rinse", 3);
    analytics::ProgressionScore(sdk::ProgressionStatus::Complete, "ShopScene_End", 6);
    analytics::Design("MakeScene_End:levelFinish_05");
    analytics::Design("DecoUpLevel", 3);
    auto lines = sdk::ReadAnalyticsEvents();
    // Eight calls give nine lines, because MoneyNumber writes two: an event at index 3 and a
    // resource entry at index 4.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0]["name"], "level_start");
    EXPECT_EQ(lines[0]["parameters"]["level_name"], "ShopScene_Start");
    EXPECT_EQ(lines[1]["name"], "level_end");
    EXPECT_EQ(lines[1]["parameters"]["success"], 4);
    EXPECT_EQ(lines[2]["parameters"]["character"], "FurnitureUpLevel");
    EXPECT_EQ(lines[2]["parameters"]["level"], 2);
    EXPECT_EQ(lines[3]["name"], "Money_Number");
    EXPECT_EQ(lines[3]["parameters"]["MoneyAllValue"], 1500);
    EXPECT_EQ(lines[3]["parameters"]["MoneyValue"], 500);
    EXPECT_EQ(lines[4]["kind"], "resource");
    EXPECT_EQ(lines[4]["name"], "Money");
    // The resource amount is MoneyNumber's second argument, 500, not the 1500 passed first.
    EXPECT_EQ(lines[4]["parameters"]["amount"], 500.0);
    EXPECT_EQ(lines[4]["parameters"]["itemType"], "");
    EXPECT_EQ(lines[4]["parameters"]["itemId"], "1");
    EXPECT_EQ(lines[5]["name"], "MakeScene_Rinse");
    EXPECT_EQ(lines[5]["parameters"]["progression02"], "3");
    EXPECT_EQ(lines[6]["parameters"]["score"], 6);
    EXPECT_EQ(lines[7]["kind"], "design");
    EXPECT_EQ(lines[7]["name"], "MakeScene_End:levelFinish_05");
    EXPECT_EQ(lines[8]["parameters"]["value"], 3.0);
}

}  // namespace
}  // namespace af
