// Customers with a wish and special visitors, played through the pointer on the real shop scene:
// a demand customer served from the display, one served by a conjured piece, one sent away, and a
// special visitor's commission leading to the workshop made to order. The customer's wish is
// scripted through the rules' generator.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "data/model_all_data.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shop_game_fixture.h"
#include "workshop_visit_player.h"

namespace aftest {
namespace {

using namespace af;

// The display's pieces get these rarities, key by key; the last one is the featured piece the
// customer picks.
std::function<void(ModelAllData&)> DemandDay(std::initializer_list<AntArtLevel> rarities) {
    std::vector<AntArtLevel> levels(rarities);
    return [levels](ModelAllData& data) {
        data.MainData().shopCount = 2;  // the third shop day brings a demand customer
        data.ShopData().roleCount = 1;  // and nobody else
        int32_t key = 0;
        for (AntArtLevel level : levels)
            if (ShowAntData* piece = data.ShopData().ShowAntDataList().find(key++))
                piece->antHillData.antArtLevel = level;
    };
}

// "GIVE IT!\n$ 731 X2" -> 731.
int ConjuredReward(const std::string& text) {
    const size_t at = text.find("$ ");
    const size_t end = text.find(" X2");
    if (at == std::string::npos || end == std::string::npos || end <= at) return -1;
    return ParseMoney(text.substr(at, end - at));
}

class ShopDemandTest : public ShopGameTest {
protected:
    // The demand customer will wish for `level`.
    void ScriptTheWish(ShopPlayer& player, AntArtLevel level) {
        wishes.PushInt(static_cast<int>(level));
        ASSERT_TRUE(ScriptTheRules(player, wishes));
    }

    // The customer puts its piece down; the player takes the first stand and reads the wish.
    static void TakeStandAndReadTheWish(ShopPlayer& player) {
        ASSERT_TRUE(player.Press("SelectButton", 60)) << "the stand choice never came up";
        ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("NoButton") != nullptr; }, 5))
            << "the wish never came up";
        EXPECT_FALSE(player.IsActive("YesButton")) << "the picked piece does not fit";
    }

    ScriptedRandom wishes{1};  // outlives each test's world
};

TEST_F(ShopDemandTest, ACustomerServedFromTheDisplay) {
    using L = AntArtLevel;
    PrepareSave(4, DemandDay({L::Rare, L::Common, L::Legendary, L::Common}));
    World world(5);
    Start(world);
    ShopPlayer player(world);
    ScriptTheWish(player, L::Legendary);
    TakeStandAndReadTheWish(player);
    ASSERT_EQ(Rules().npcInNeed->inNeeds.antArtLevel, L::Legendary);

    // The wish's badge at 80 % of its picture; another piece fits, so the answer is to look.
    auto* badge = world.Find("TitreImage") ? world.Find("TitreImage")->GetComponent<Image>() : nullptr;
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->spriteName(), "ui/badges/legendary") << "the third badge";
    EXPECT_NEAR(badge->rectTransform().sizeDelta().x, 0.8f * 360, 0.01f);
    EXPECT_NEAR(badge->rectTransform().sizeDelta().y, 0.8f * 144, 0.01f);
    EXPECT_EQ(player.LabelText("NoButtonText"), "CHECK STOCK");
    ASSERT_TRUE(player.Press("NoButton"));

    // The camera shows the piece that fits (key 2, the third); the next one does not fit.
    ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("SelectAntArtButton") != nullptr; }, 5));
    EXPECT_EQ(player.PressableButton("TrophyButton"), nullptr) << "the main screen stays faded meanwhile";
    EXPECT_FALSE(player.IsActive("ShowBase")) << "the counter's card stays with the counter view";
    const int32_t fitting = 2;
    EXPECT_EQ(player.LabelText("SelectCount"), std::to_string(fitting + 1));
    EXPECT_EQ(player.LabelText("SelectListCount"), "/4");
    EXPECT_EQ(player.LabelText("TitreText"), "Legendary");
    ASSERT_TRUE(player.Press("SelectDownButton"));
    EXPECT_EQ(player.LabelText("SelectCount"), std::to_string(fitting + 2));
    EXPECT_EQ(player.LabelText("TitreText"), "Common");
    EXPECT_TRUE(player.IsActive("SelectAntArtButton"));
    EXPECT_EQ(player.PressableButton("SelectAntArtButton"), nullptr)
        << "a piece that does not fit cannot be given";
    ASSERT_TRUE(player.Press("SelectUpButton"));
    EXPECT_EQ(player.LabelText("SelectCount"), std::to_string(fitting + 1));

    // Given (a double tap gives it once); the customer takes it to the counter and offers.
    ASSERT_TRUE(player.DoubleTap("SelectAntArtButton"));
    EXPECT_FALSE(PanelOpen(PanelName::AntDemandPanel));
    ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("AcceptButton") != nullptr; }, 10));
    const int offer = ParseMoney(player.LabelText("MoneyText_1"));
    const int32_t money = Data().MainData().money;
    ASSERT_TRUE(player.Press("AcceptButton"));
    ASSERT_TRUE(player.Press("HereyouGoButton"));
    EXPECT_EQ(Data().MainData().money, money + offer);
    EXPECT_EQ(Data().ShopData().ShowAntDataList().find(fitting), nullptr) << "the given piece is sold";
    EXPECT_NE(Data().ShopData().ShowAntDataList().find(3), nullptr) << "the first pick stays on display";
    EXPECT_EQ(Data().ShopData().ShowAntDataListCount(), 3);
}

class ShopConjureTest : public ShopDemandTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(ShopConjureTest, NothingFitsAConjuredPieceSellsForDoubleOrTheCustomerIsSentAway) {
    const AdCase& c = GetParam();
    using L = AntArtLevel;
    PrepareSave(3, DemandDay({L::Common, L::Common, L::Common}));
    World world(5);
    Start(world, true, c.fill, c.watch);
    ShopPlayer player(world);
    ScriptTheWish(player, L::Rare);
    TakeStandAndReadTheWish(player);
    ASSERT_EQ(Rules().npcInNeed->inNeeds.antArtLevel, L::Rare);
    EXPECT_EQ(player.LabelText("NoButtonText"), "I DON'T HAVE IT");
    ASSERT_TRUE(player.Press("NoButton"));
    ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("GetAntButton") != nullptr; }, 5));
    const int reward = ConjuredReward(player.LabelText("GetAntText"));
    EXPECT_GE(reward, 500);
    EXPECT_LE(reward, 1500);
    const int32_t money = Data().MainData().money;

    ASSERT_TRUE(player.Press("GetAntButton"));
    player.RunFor(kAdSeconds);
    if (c.granted) {
        ASSERT_TRUE(player.Press("HereyouGoButton", 5)) << "the conjured piece is sold at the counter";
        EXPECT_EQ(Data().MainData().money, money + 2 * reward);
        EXPECT_EQ(Data().ShopData().ShowAntDataListCount(), 3) << "nothing left the display";
        return;
    }
    // Nothing granted: the panel still offers both ways; the customer is sent away.
    EXPECT_EQ(Data().MainData().money, money);
    EXPECT_NE(player.PressableButton("GetAntButton"), nullptr);
    ASSERT_TRUE(player.Press("SendAwayButton"));
    ASSERT_TRUE(player.RunUntil([&] { return player.LabelText("EndText") == "I really want it!"; }, 5));
    ASSERT_TRUE(player.RunUntil([&] { return PanelOpen(PanelName::GamePlayPanel); }, 20));
    EXPECT_EQ(Data().MainData().money, money);
    EXPECT_EQ(Data().ShopData().ShowAntDataListCount(), 3);
    EXPECT_EQ(Data().MainData().shopCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Ads, ShopConjureTest, ::testing::ValuesIn(kAdCases), AdCaseName);

TEST_F(ShopDemandTest, ADeclinedOrderOnTheFifthShopDayOpensTheTaxes) {
    using L = AntArtLevel;
    // The fifth shop day: a demand customer (nothing fits its wish), then (roleCount 4) a special
    // visitor; the day's earnings so far are 500.
    PrepareSave(3, [](ModelAllData& data) {
        DemandDay({L::Common, L::Common, L::Common})(data);
        data.MainData().shopCount = 4;
        data.MainData().dayMoney = 500;
        data.MainData().money = 1000;
        data.ShopData().roleCount = 3;
    });
    World world(5);
    Start(world);
    ShopPlayer player(world);
    ScriptTheWish(player, L::Legendary);
    TakeStandAndReadTheWish(player);
    ASSERT_TRUE(player.Press("NoButton"));
    ASSERT_TRUE(player.Press("SendAwayButton"));
    const int32_t day = Data().MainData().day;
    const int32_t money = Data().MainData().money;

    ASSERT_TRUE(player.Press("DeclineButton", 60)) << "the special visitor never reached the counter";
    ASSERT_TRUE(player.RunUntil([&] { return PanelOpen(PanelName::PayTaxesPanel); }, 2));
    EXPECT_EQ(player.ActiveScene(), "ShopScene") << "the taxes come before the workshop";
    EXPECT_EQ(Data().MainData().shopCount, 5);
    EXPECT_EQ(Data().MainData().day, day + 1);
    EXPECT_EQ(Data().MainData().sceneName, "ExcavateScene");
    EXPECT_FALSE(Data().ExcavateData()._isEspeciaisScene);
    EXPECT_FALSE(PanelOpen(PanelName::SaleTitlePanel));
    EXPECT_EQ(player.LabelText("MoneyText"), "- $50");
    ASSERT_TRUE(player.Press("PayButton", 4));
    EXPECT_EQ(Data().MainData().money, money - 50);
    EXPECT_TRUE(PanelOpen(PanelName::GamePlayPanel));
}

// --- a special visitor's commission --------------------------------------------------------------

class ShopCommissionTest : public ShopDemandTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(ShopCommissionTest, AnAcceptedCommissionMakesTheNextWorkshopVisitToOrder) {
    const AdCase& c = GetParam();
    // An ordinary customer first, then (roleCount 4) a special visitor.
    PrepareSave(3, [](ModelAllData& data) { data.ShopData().roleCount = 3; });
    World world(9);
    Start(world, true, c.fill, c.watch);
    ShopPlayer player(world);
    ASSERT_TRUE(player.Press("SelectButton", 60));
    ASSERT_TRUE(player.Press("AcceptButton", 30));
    ASSERT_TRUE(player.Press("HereyouGoButton"));

    ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("AcceptOrderButton") != nullptr; }, 60))
        << "the special visitor never reached the counter";
    EXPECT_EQ(player.PressableButton("DeclineButton"), nullptr) << "declining shows up after 3 s";
    const ConfigShopData& shop = Data().ShopData();
    EXPECT_GE(shop.tycoonAntMoney, 400);
    EXPECT_LE(shop.tycoonAntMoney, 700);
    EXPECT_EQ(ParseMoney(player.LabelText("RewardText")), shop.tycoonAntMoney);
    const int32_t index = shop.tycoonAntIndex;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 4);
    auto* picture = world.Find("AntImage")->GetComponent<Image>();
    EXPECT_EQ(picture->spriteName(), "ui/pieces/t_ant_art_00" + std::to_string(index + 1));
    const int32_t reward = shop.tycoonAntMoney;

    ASSERT_TRUE(player.Press("AcceptOrderButton"));
    player.RunFor(kAdSeconds);
    if (!c.granted) {
        EXPECT_TRUE(PanelOpen(PanelName::SpecialNpcPanel)) << "nothing granted: the visitor still waits";
        EXPECT_FALSE(Data().ExcavateData()._isEspeciaisScene);
        ASSERT_TRUE(player.Press("DeclineButton"));
        ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ExcavateScene"; }, 10));
        EXPECT_FALSE(Data().ExcavateData()._isEspeciaisScene);
        EXPECT_EQ(Data().MainData().shopCount, 1);
        return;
    }
    // The day ends (the first shop day is no tax day) and the workshop opens to make the order.
    ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ExcavateScene"; }, 10));
    EXPECT_TRUE(Data().ExcavateData()._isEspeciaisScene);
    EXPECT_EQ(Data().MainData().shopCount, 1);
    {
        std::ifstream in(dir.string() + ModelAllData::kExcavateDataFile);
        EXPECT_EQ(nlohmann::json::parse(in)["_isEspeciaisScene"], true) << "the order is saved";
    }
    ASSERT_NO_FATAL_FAILURE(WorkshopVisitPlayer(world, player).PlayVisit());
    const int32_t made = Data().ShopData().flagIndex;
    const ShowAntData* piece = Data().ShopData().ShowAntDataList().find(made);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->antHillData.name,
              Data().InitialLoadData().t_antHillDataList[static_cast<size_t>(index)]->name);
    EXPECT_EQ(piece->antHillData.price, reward);

    // The next shop day opens with the visitor, who takes the commissioned piece.
    ASSERT_TRUE(
        player.RunUntil([&] { return player.ActiveScene() == "ShopScene" && Rules().shopInitData; }, 10));
    EXPECT_EQ(Rules().shopInitData->npcDatas[0]->npcType, NpcType::Special);
    const int32_t money = Data().MainData().money;
    ASSERT_TRUE(player.Press("HereyouGoButton", 60));
    EXPECT_GT(Data().MainData().money, money);
    EXPECT_EQ(Data().ShopData().ShowAntDataList().find(made), nullptr);
    EXPECT_FALSE(Data().ExcavateData()._isEspeciaisScene);
}

INSTANTIATE_TEST_SUITE_P(Ads, ShopCommissionTest, ::testing::ValuesIn(kAdCases), AdCaseName);

}  // namespace
}  // namespace aftest
