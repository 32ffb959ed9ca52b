// Whole shop days played headless through scripted pointer input on the real scenes, seeded: the
// player presses buttons and keypad keys where they are drawn and never calls a panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

#include "content/game_content.h"
#include "content/shop/sample_stock.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/logic/logic_center.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/sdk/sdk_policy.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "shop/logic/shop_logic_rules.h"
#include "shop_player.h"
#include "workshop_visit_player.h"

namespace aftest {
namespace {

using namespace af;

class ShopDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps other runs of this test on the machine out of its folder.
        dir = std::filesystem::temp_directory_path() /
              ("af_shop_day_" + std::to_string(::getpid()) + "_" + std::string(info->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        sdk::ResetPolicy();
        ResetFrameworkState();
        files::SetDataDir(dir.string());
        Camera::SetScreenSize(1080, 1920);
    }
    void TearDown() override {
        ResetFrameworkState();
        files::SetDataDir("");
        std::filesystem::remove_all(dir);
    }

    // A saved game with `pieces` on display and roleCount set, as if the player had played before.
    void PrepareSave(int pieces, int32_t roleCount, int32_t shopCount = 0) {
        std::string error;
        ASSERT_TRUE(WriteSampleStock(pieces, 7, error)) << error;
        ModelAllData data;
        data.Load();
        data.ShopData().roleCount = roleCount;
        data.MainData().shopCount = shopCount;
        ASSERT_TRUE(data.Save());
    }

    void Start(World& world) {
        GameOptions o;
        o.dataDir = dir.string();
        o.noSdk = true;
        o.registerContent = RegisterGameContent;
        ASSERT_TRUE(SetUpGame(world, o));
    }

    // A fresh data folder (the framework's run state too), for a new start.
    void Fresh() {
        ResetFrameworkState();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        files::SetDataDir(dir.string());
    }

    // The first seed under which the random customer of the prepared day decides to take a piece
    // (whether it does is an even draw); 0 when none of the first 40 does.
    uint64_t SeedWhereTheRandomCustomerTakesAPiece() {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            Fresh();
            PrepareSave(4, 4);
            bool takes = false;
            {
                World world(seed);
                Start(world);
                ShopPlayer player(world);
                auto decided = [&] {
                    auto* rules = Rules().shopInitData.get();
                    return rules && rules->npcDatas.size() > 1 &&
                           rules->npcDatas[1]->configAntHillDataIndex != -1;
                };
                player.RunUntil(decided, 20);
                takes = decided() && Rules().shopInitData->npcDatas[1]->configAntHillDataIndex >= 0;
            }
            if (takes) {
                Fresh();
                return seed;
            }
        }
        return 0;
    }

    static ModelAllData& Data() { return *ModelManager::GetModel<ModelAllData>(); }
    static ShopLogicRules& Rules() {
        return *dynamic_cast<ShopLogicRules*>(GameManager::I()->GetComponent<LogicCenter>()->rules());
    }
    nlohmann::json SavedMain() const {
        std::ifstream in(dir.string() + ModelAllData::kMainDataFile);
        return nlohmann::json::parse(in);
    }
    static bool PanelOpen(PanelName name) { return Singleton<UIManager>::Instance().IsOpen(name); }

    std::filesystem::path dir;
};

// The customer at the counter puts its piece down; the player takes the first stand.
void TakeStand(ShopPlayer& player) {
    ASSERT_TRUE(player.Press("SelectButton", 60)) << "the stand choice never came up";
}

// Waits for the customer's offer in the bubble and returns it as read from the screen.
int ReadOffer(ShopPlayer& player) {
    EXPECT_TRUE(player.RunUntil([&] { return player.PressableButton("AcceptButton") != nullptr; }, 30));
    return ParseMoney(player.LabelText("MoneyText_1"));
}

TEST_F(ShopDayTest, AcceptBargainAndRefuseThroughThePointerAcrossTwoDays) {
    // Day one brings an ordinary customer and (roleCount 5) a random one; four pieces leave the
    // random customer a spare one to take once the first customer holds hers.
    const uint64_t seed = SeedWhereTheRandomCustomerTakesAPiece();
    ASSERT_NE(seed, 0u);
    PrepareSave(4, 4);
    World world(seed);
    Start(world);
    ShopPlayer player(world);
    ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ShopScene"; }, 10));
    ASSERT_TRUE(player.RunUntil([&] { return Rules().shopInitData != nullptr; }, 5));
    ASSERT_EQ(Rules().shopInitData->npcDatas.size(), 2u);
    EXPECT_EQ(Rules().shopInitData->npcDatas[0]->npcType, NpcType::Ordinary);
    EXPECT_EQ(Rules().shopInitData->npcDatas[1]->npcType, NpcType::RandomNPC);

    // First customer: accepted at the first offer.
    int32_t money = Data().MainData().money;
    TakeStand(player);
    const int firstOffer = ReadOffer(player);
    ASSERT_GT(firstOffer, 0);
    EXPECT_EQ(firstOffer, Rules().npcOfferPrice->price) << "the bubble shows the rules' offer";
    ASSERT_TRUE(player.Press("AcceptButton"));
    ASSERT_TRUE(player.Press("HereyouGoButton"));
    EXPECT_EQ(Data().MainData().money, money + firstOffer);
    EXPECT_EQ(Data().MainData().dayMoney, firstOffer);
    EXPECT_EQ(Data().ShopData().ShowAntDataListCount(), 3);

    // The random customer took a piece: bargained on the keypad, asking exactly its offer.
    money = Data().MainData().money;
    TakeStand(player);
    const int secondOffer = ReadOffer(player);
    ASSERT_GT(secondOffer, 0);
    ASSERT_TRUE(player.Press("BargainButton"));
    ASSERT_TRUE(player.RunUntil([&] { return player.LabelText("Npc") != ""; }, 5)) << "no price board";
    EXPECT_EQ(ParseMoney(player.LabelText("Npc")), secondOffer);
    const int asked = std::min(secondOffer, 2000);
    ASSERT_TRUE(player.TypePrice(asked));
    ASSERT_TRUE(player.Press("HereyouGoButton")) << "asking the offer itself sells";
    EXPECT_EQ(Data().MainData().money, money + asked);
    EXPECT_EQ(Data().MainData().dayMoney, firstOffer + asked);

    // The day ends on the start-of-day panel (shopCount 1 is no tax day); play goes to the workshop.
    ASSERT_TRUE(player.RunUntil([&] { return PanelOpen(PanelName::GamePlayPanel); }, 20));
    EXPECT_EQ(Data().MainData().shopCount, 1);
    EXPECT_EQ(Data().MainData().day, 1);
    EXPECT_EQ(Data().MainData().sceneName, "ExcavateScene");
    ASSERT_TRUE(player.Press("PlayButton"));
    const nlohmann::json saved = SavedMain();
    EXPECT_EQ(saved["money"], Data().MainData().money);
    EXPECT_EQ(saved["dayMoney"], firstOffer + asked);
    EXPECT_EQ(saved["shopCount"], 1);
    EXPECT_EQ(saved["sceneName"], "ExcavateScene");

    // A workshop visit makes a piece and the shop opens again: day two, one ordinary customer.
    ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ExcavateScene"; }, 10));
    ASSERT_NO_FATAL_FAILURE(WorkshopVisitPlayer(world, player).PlayVisit());
    ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ShopScene"; }, 10));
    ASSERT_TRUE(player.RunUntil([&] { return Rules().shopInitData && Rules().shopNpcID == 0; }, 5));
    ASSERT_EQ(Rules().shopInitData->npcDatas.size(), 1u);
    EXPECT_EQ(Rules().shopInitData->npcDatas[0]->npcType, NpcType::Ordinary);

    // Asking far too much: refused (a low first offer gets one more try, asked too much again).
    money = Data().MainData().money;
    const int pieces = Data().ShopData().ShowAntDataListCount();
    TakeStand(player);
    ReadOffer(player);
    for (int round = 0; round < 2 && !player.IsActive("EndText"); ++round) {
        ASSERT_TRUE(player.Press("BargainButton"));
        ASSERT_TRUE(player.RunUntil([&] { return player.LabelText("Npc") != ""; }, 5));
        ASSERT_TRUE(player.TypePrice(2000));
        player.RunUntil([&] { return player.IsActive("EndText") || player.PressableButton("AcceptButton"); },
                        10);
    }
    ASSERT_TRUE(player.RunUntil([&] { return player.LabelText("EndText") == "I don't want it!"; }, 5));
    EXPECT_EQ(player.PressableButton("HereyouGoButton"), nullptr) << "no hand-over after a refusal";

    // The piece goes back on display; the day (shopCount 2) is a tax day.
    ASSERT_TRUE(player.RunUntil([&] { return PanelOpen(PanelName::PayTaxesPanel); }, 30));
    EXPECT_EQ(Data().MainData().money, money);
    EXPECT_EQ(Data().ShopData().ShowAntDataListCount(), pieces);
    EXPECT_EQ(Data().MainData().shopCount, 2);
    EXPECT_EQ(Data().MainData().day, 2);
    const int32_t dayMoney = Data().MainData().dayMoney;
    ASSERT_TRUE(player.Press("PayButton", 10));
    EXPECT_EQ(Data().MainData().money, money - 10 * (dayMoney / 100));
    EXPECT_EQ(Data().MainData().dayMoney, 0);
    EXPECT_TRUE(player.RunUntil([&] { return PanelOpen(PanelName::GamePlayPanel); }, 5));
}

TEST_F(ShopDayTest, ADemandCustomerSentAwayAndADeclinedCommissionEndTheDay) {
    // shopCount 2 brings a demand customer first; roleCount 4 appends a special visitor. Every
    // piece on display is Common and the customer wishes (through the rules' generator) for a Rare.
    PrepareSave(3, 3, 2);
    {
        ModelAllData data;
        data.Load();
        for (auto& entry : data.ShopData().ShowAntDataList())
            entry.value.antHillData.antArtLevel = AntArtLevel::Common;
        ASSERT_TRUE(data.Save());
    }
    ScriptedRandom wish(1);
    wish.PushInt(static_cast<int>(AntArtLevel::Rare));
    World world(5);
    Start(world);
    ShopPlayer player(world);
    ASSERT_TRUE(player.RunUntil([&] { return Rules().shopInitData != nullptr; }, 10));
    Rules().Bind({.center = GameManager::I()->GetComponent<LogicCenter>(), .random = &wish, .data = &Data()});
    ASSERT_EQ(Rules().shopInitData->npcDatas.size(), 2u);
    EXPECT_EQ(Rules().shopInitData->npcDatas[0]->npcType, NpcType::Demand);
    EXPECT_EQ(Rules().shopInitData->npcDatas[1]->npcType, NpcType::Special);
    const int32_t money = Data().MainData().money;
    const int pieces = Data().ShopData().ShowAntDataListCount();

    // The wish is one that nothing on display meets: the customer is sent away.
    TakeStand(player);
    ASSERT_TRUE(player.Press("NoButton"));
    ASSERT_TRUE(player.Press("SendAwayButton"));
    ASSERT_TRUE(player.RunUntil([&] { return player.LabelText("EndText") == "I really want it!"; }, 5));
    ASSERT_TRUE(player.Press("DeclineButton", 60)) << "the special visitor never reached the counter";

    // Day three of the game (shopCount 3) is no tax day: the workshop is next.
    ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ExcavateScene"; }, 10));
    EXPECT_EQ(Data().MainData().shopCount, 3);
    EXPECT_EQ(Data().MainData().money, money);
    EXPECT_EQ(Data().ShopData().ShowAntDataListCount(), pieces);
    EXPECT_FALSE(Data().ExcavateData()._isEspeciaisScene);
    const nlohmann::json saved = SavedMain();
    EXPECT_EQ(saved["shopCount"], 3);
    EXPECT_EQ(saved["sceneName"], "ExcavateScene");
}

}  // namespace
}  // namespace aftest
