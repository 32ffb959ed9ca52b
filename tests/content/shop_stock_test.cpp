// The warehouse view and the tax panel, played through the pointer on the real shop scene: the
// player presses what is drawn, reads the labels, and the money and the display are checked
// against what the screen showed.
#include <gtest/gtest.h>

#include <string>

#include "data/model_all_data.h"
#include "platform/core/world.h"
#include "shop/scene/shop_scene_main_script.h"
#include "shop_game_fixture.h"

namespace aftest {
namespace {

using namespace af;

// Plays the warehouse and the tax panel through ShopPlayer and compares the saved data with the
// labels read beforehand. A test prepares a save, starts a World on it, brings the scene to the
// panel with a helper and then presses buttons. The warehouse tests take a snapshot of key, price
// and estimate before a sale, because the labels move on to another piece afterwards. The
// parameterised tests repeat one scenario for several advertisement outcomes or tax amounts.
class ShopStockTest : public ShopGameTest {
protected:
    // A day whose one ordinary customer waits at the counter with an offer while the player opens
    // the warehouse from the trophy.
    void OpenTheWarehouseDuringAnOffer(World& world, ShopPlayer& player) {
        // The order matters: the offer comes up only after the stand is chosen, and the warehouse
        // is opened while that offer is still waiting.
        ASSERT_TRUE(player.Press("SelectButton", 60)) << "the stand choice never came up";
        ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("AcceptButton") != nullptr; }, 30));
        ASSERT_TRUE(player.Press("TrophyButton"));
        ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("QuickSellButton") != nullptr; }, 5))
            << "the warehouse never opened";
        // Looked up in this test's World, so the pointer is good only as long as that World lives.
        shop = world.FindObjectOfType<ShopSceneMainScript>();
        ASSERT_NE(shop, nullptr);
    }

    // A field of -1 means nothing was shown: no stock data for the key, or no digits in the label
    // for the two amounts.
    struct Shown {
        int32_t key = -1;
        int price = -1;
        int estimate = -1;
    };
    // Needs `shop`, which OpenTheWarehouseDuringAnOffer sets. The key comes from the scene's own
    // data because the labels read here do not tell which piece is shown; the amounts come from
    // the labels, as a player would read them.
    Shown ReadShown(ShopPlayer& player) const {
        return {shop->showStockData ? shop->showStockData->listKey : -1,
                ParseMoney(player.LabelText("QuickSellText")), ParseMoney(player.LabelText("EstValueText"))};
    }

    static void SaveOneCustomerDay(ModelAllData& data) {
        data.ShopData().roleCount = 1;  // no second customer today
    }

    ShopSceneMainScript* shop = nullptr;
};

TEST_F(ShopStockTest, QuickSalesCreditThePriceShownAndTakeExactlyThatPiece) {
    PrepareSave(4, SaveOneCustomerDay);
    World world(11);
    Start(world);
    ShopPlayer player(world);
    OpenTheWarehouseDuringAnOffer(world, player);
    EXPECT_FALSE(player.IsActive("ShowBase")) << "the counter's card stays with the counter view";
    // The customer holds one piece at the counter; the warehouse shows the other three.
    EXPECT_EQ(player.LabelText("StockCount"), "1");
    EXPECT_EQ(player.LabelText("StockListCount"), "/3");
    EXPECT_FALSE(player.LabelText("MaterialText").empty());
    EXPECT_FALSE(player.LabelText("ConditionText").empty());

    // The first piece, then one further along the display (pieces follow it).
    for (int sale = 0; sale < 2; ++sale) {
        if (sale == 1) {
            // Moves off the piece the view settled on after the first sale, so the second sale
            // shows that the piece on view is sold and not simply the first in the list.
            ASSERT_TRUE(player.Press("StockUpButton"));
        }
        const Shown shown = ReadShown(player);
        ASSERT_GE(shown.key, 0);
        ASSERT_EQ(shown.estimate, Data().ShopData().ShowAntDataList().find(shown.key)->antHillData.price);
        // The quick price lies between 80% and 96% of the estimate, with one dollar of slack at
        // the bottom for rounding: an estimate of 1000 allows 799 to 960.
        EXPECT_GE(shown.price, static_cast<int>(0.8f * static_cast<float>(shown.estimate)) - 1);
        EXPECT_LE(shown.price, static_cast<int>(0.96f * static_cast<float>(shown.estimate)));
        const int32_t money = Data().MainData().money;
        const int32_t dayMoney = Data().MainData().dayMoney;
        const int pieces = Data().ShopData().ShowAntDataListCount();
        // A double tap sells one piece.
        ASSERT_TRUE(player.DoubleTap("QuickSellButton"));
        EXPECT_EQ(Data().MainData().money, money + shown.price);
        EXPECT_EQ(Data().MainData().dayMoney, dayMoney + shown.price);
        EXPECT_EQ(Data().ShopData().ShowAntDataListCount(), pieces - 1);
        EXPECT_EQ(Data().ShopData().ShowAntDataList().find(shown.key), nullptr) << "the piece shown is sold";
        // Three pieces at the start: "/2" after the first sale and "/1" after the second.
        EXPECT_EQ(player.LabelText("StockListCount"), std::string("/").append(std::to_string(2 - sale)));
    }

    // A moment later the last piece goes too; with nothing left the sale buttons are greyed and
    // inactive.
    player.RunFor(0.5f);
    ASSERT_TRUE(player.Press("QuickSellButton"));
    EXPECT_EQ(player.LabelText("QuickSellText"), "$ 0");
    EXPECT_EQ(player.LabelText("StockCount"), "0");
    EXPECT_EQ(player.LabelText("StockListCount"), "/0");
    // Null here covers a button that is drawn but not interactable, so greyed buttons pass without
    // having to disappear.
    EXPECT_EQ(player.PressableButton("QuickSellButton"), nullptr);
    EXPECT_EQ(player.PressableButton("BonusButton"), nullptr);
    // Read again after the third sale, so the check below covers only the arrow press on an empty
    // list.
    const int32_t money = Data().MainData().money;
    ASSERT_TRUE(player.Press("StockUpButton")) << "the arrows still answer";
    EXPECT_EQ(Data().MainData().money, money);

    // Back at the counter the customer's offer is still there to accept.
    ASSERT_TRUE(player.Press("StockCloseButton"));
    // The counter's card was inactive while the warehouse was open, so its return marks the end of
    // the way back.
    ASSERT_TRUE(player.RunUntil([&] { return player.IsActive("ShowBase"); }, 2));
    ASSERT_TRUE(player.Press("AcceptButton", 5));
    ASSERT_TRUE(player.Press("HereyouGoButton"));
    // Three of the four saved pieces went in quick sales and the last with the customer's deal.
    EXPECT_EQ(Data().ShopData().ShowAntDataListCount(), 0);
}

// Adds the parameter to the warehouse fixture in a class of its own, so the plain TEST_F cases
// above need no parameter.
class ShopStockAdTest : public ShopStockTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(ShopStockAdTest, TheDoubledSaleNeedsTheWholeAdvertisement) {
    const AdCase& c = GetParam();
    PrepareSave(3, SaveOneCustomerDay);
    World world(11);
    Start(world, true, c.fill, c.watch);
    ShopPlayer player(world);
    OpenTheWarehouseDuringAnOffer(world, player);
    const Shown shown = ReadShown(player);
    const int32_t money = Data().MainData().money;
    ASSERT_TRUE(player.Press("BonusButton"));
    // The reward can arrive only while frames run, so the advertisement's whole time is played
    // before anything is checked.
    player.RunFor(kAdSeconds);
    if (c.granted) {
        // The money is doubled, the piece is not: a shown price of 300 adds 600, and one piece
        // leaves. Of three saved pieces the customer holds one, so the warehouse goes from two to
        // one.
        EXPECT_EQ(Data().MainData().money, money + 2 * shown.price);
        EXPECT_EQ(Data().ShopData().ShowAntDataList().find(shown.key), nullptr);
        EXPECT_EQ(player.LabelText("StockListCount"), "/1");
        return;
    }
    // Nothing granted; the panel still works.
    EXPECT_EQ(Data().MainData().money, money);
    EXPECT_NE(Data().ShopData().ShowAntDataList().find(shown.key), nullptr);
    EXPECT_EQ(ReadShown(player).key, shown.key);
    ASSERT_TRUE(player.Press("QuickSellButton"));
    // The snapshot from before the advertisement still holds, and the ordinary sale pays the
    // single price.
    EXPECT_EQ(Data().MainData().money, money + shown.price);
}

INSTANTIATE_TEST_SUITE_P(Ads, ShopStockAdTest, ::testing::ValuesIn(kAdCases), AdCaseName);

// --- taxes -------------------------------------------------------------------------------------

// A tax day (the second finished shop day) whose one customer walks away: the day's earnings are
// what the save says.
class ShopTaxTest : public ShopGameTest {
protected:
    // The amounts go into the save before the World starts, so the tax panel works from known
    // earnings without a sale having to be played.
    void PrepareTaxDay(int32_t dayMoney, int32_t money) {
        PrepareSave(3, [=](ModelAllData& data) {
            data.ShopData().roleCount = 1;
            data.MainData().shopCount = 1;
            data.MainData().dayMoney = dayMoney;
            data.MainData().money = money;
        });
    }

    // Asks far too much until the customer leaves; then the tax panel comes.
    static void RefuseAndReachTheTaxPanel(ShopPlayer& player) {
        ASSERT_TRUE(player.Press("SelectButton", 60));
        ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("AcceptButton") != nullptr; }, 30));
        // One or two refusals may be needed, so the loop stops as soon as the customer's closing
        // text is active. The wait at the end of a round accepts either outcome, a renewed offer
        // or the closing text; whether the day really ended is settled by the wait for the panel
        // after the loop.
        for (int round = 0; round < 2 && !player.IsActive("EndText"); ++round) {
            ASSERT_TRUE(player.Press("BargainButton"));
            ASSERT_TRUE(player.RunUntil([&] { return player.LabelText("Npc") != ""; }, 5));
            ASSERT_TRUE(player.TypePrice(2000));
            player.RunUntil(
                [&] { return player.IsActive("EndText") || player.PressableButton("AcceptButton"); }, 10);
        }
        ASSERT_TRUE(player.RunUntil([&] { return PanelOpen(PanelName::PayTaxesPanel); }, 30));
    }
};

// `tax` is worked out from `dayMoney` but taken from `money`, which is why the two amounts vary
// separately.
struct TaxCase {
    int32_t dayMoney, money, tax, moneyAfter;
};

class ShopTaxTableTest : public ShopTaxTest, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(ShopTaxTableTest, PayingTakesTenPercentOfTheWholeHundredsNeverBelowZero) {
    const TaxCase& c = GetParam();
    PrepareTaxDay(c.dayMoney, c.money);
    World world(4);
    Start(world);
    ShopPlayer player(world);
    RefuseAndReachTheTaxPanel(player);
    // The expected tax rests on the prepared earnings, so an accidental sale on the way here has
    // to stop the test.
    ASSERT_EQ(Data().MainData().dayMoney, c.dayMoney) << "the refused customer paid nothing";
    EXPECT_EQ(player.LabelText("OffText"), "10% off");
    EXPECT_EQ(player.LabelText("MoneyText"), "- $" + std::to_string(c.tax));
    EXPECT_EQ(player.LabelText("AfterTaxEarnText"), "After tax earn: $" + std::to_string(c.dayMoney - c.tax));
    EXPECT_EQ(player.PressableButton("PayButton"), nullptr) << "the pay button comes after 3 s";
    // The 4 s limit leaves one second beyond the button's 3 s delay.
    ASSERT_TRUE(player.Press("PayButton", 4));
    EXPECT_EQ(Data().MainData().money, c.moneyAfter);
    EXPECT_EQ(Data().MainData().dayMoney, 0);
    EXPECT_EQ(Data().MainData().sceneName, "ExcavateScene");
    EXPECT_TRUE(player.RunUntil([&] { return PanelOpen(PanelName::GamePlayPanel); }, 2));
    EXPECT_FALSE(PanelOpen(PanelName::PayTaxesPanel));
}

// Earnings are cut to whole hundreds first: 99 gives no tax, 100 gives 10, and 1999 counts as 1900
// and gives 190. The last two rows cover the floor: 100 - 190 is held at 0, and 190 - 190 reaches
// 0 exactly.
INSTANTIATE_TEST_SUITE_P(Taxes, ShopTaxTableTest,
                         ::testing::Values(TaxCase{99, 500, 0, 500}, TaxCase{100, 500, 10, 490},
                                           TaxCase{1999, 500, 190, 310}, TaxCase{1999, 100, 190, 0},
                                           TaxCase{1999, 190, 190, 0}));

class ShopTaxAdTest : public ShopTaxTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(ShopTaxAdTest, AWatchedAdvertisementWaivesTheTax) {
    const AdCase& c = GetParam();
    PrepareTaxDay(1234, 800);
    World world(4);
    Start(world, true, c.fill, c.watch);
    ShopPlayer player(world);
    RefuseAndReachTheTaxPanel(player);
    ASSERT_TRUE(player.Press("TaxAdButton"));
    player.RunFor(kAdSeconds);
    if (c.granted) {
        // The waiver still closes the day: the money stays whole, but the day's earnings go back
        // to zero just as after paying.
        EXPECT_EQ(Data().MainData().money, 800);
        EXPECT_EQ(Data().MainData().dayMoney, 0);
        EXPECT_FALSE(PanelOpen(PanelName::PayTaxesPanel));
        EXPECT_TRUE(PanelOpen(PanelName::GamePlayPanel));
        return;
    }
    EXPECT_TRUE(PanelOpen(PanelName::PayTaxesPanel)) << "nothing granted: the panel stays";
    EXPECT_EQ(Data().MainData().money, 800);
    ASSERT_TRUE(player.Press("PayButton"));
    // 1234 counts as 12 whole hundreds, so the tax is 120 and 680 remains.
    EXPECT_EQ(Data().MainData().money, 800 - 120);
    EXPECT_TRUE(PanelOpen(PanelName::GamePlayPanel));
}

INSTANTIATE_TEST_SUITE_P(Ads, ShopTaxAdTest, ::testing::ValuesIn(kAdCases), AdCaseName);

}  // namespace
}  // namespace aftest
