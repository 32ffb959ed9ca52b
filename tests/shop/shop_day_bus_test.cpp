// Whole shop days through the logic centre, as the views drive them: requests go in through
// LogicCenter::Request, every answer comes back before the request returns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "data/model_manager.h"
#include "framework/app/scene_level_manager.h"
#include "framework/ui/resources_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_manager.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "shop/logic/install_shop_rules.h"
#include "shop/logic/offer_rules.h"
#include "shop_rules_fixture.h"
#include "temp_folder.h"

namespace aftest {
namespace {

using af::AntArtLevel;
using af::BidRange;
using af::LogicCenter;
using af::LogicType_Receive;
using af::NpcType;
using K = LogicType_Send;
using R = LogicType_Receive;

// Stands in for the real panels, which belong to the shop's scene and panel code.
class ShellPanel : public af::UIBase {};

// Plays shop days through the real logic centre, with a scripted generator, a new game in a
// temporary folder and empty panels around it. A test sets the saved data, queues draws in the
// order the rules will consume them, sends a request and then checks the logged answers, the
// display and the money. The rules object keeps its state between requests, so the order of
// requests within a day matters, as does the order of the queued draws.
class ShopDayBusTest : public ::testing::Test {
protected:
    // The order matters: the data folder is set before the models are created in it, and the rules
    // are installed before the logic centre is initialised and asked for them.
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        af::files::SetDataDir(folder_.path());
        af::ModelManager::Clear();
        af::SceneLevelManager::Reset();
        // The loading scene gets a builder that creates nothing, because the tests only check
        // which scene is active.
        world.scenes().Register(af::SceneLevelManager::kLoadingScene, [](af::World&, af::Scene&) {});
        RegisterPanelAssets();
        auto scripted = std::make_unique<af::ScriptedRandom>(99);
        // The raw pointer is taken before the generator moves into the world, which owns it from
        // then on. Tests queue their draws through this pointer.
        random = scripted.get();
        world.SetRandom(std::move(scripted));

        af::ModelManager::RegisterAll(std::make_unique<af::ModelAllData>());  // a new game in the folder
        data = af::ModelManager::GetModel<af::ModelAllData>();
        ASSERT_NE(data, nullptr);
        // A new game would otherwise open the start-of-day panel on the first ShopInit, and no
        // customers would come.
        data->MainData().isFirstTime = false;

        af::InstallShopRules();
        af::SceneObject& app = world.CreateObject("GameManager");
        world.DontDestroyOnLoad(app);
        center = &app.AddComponent<LogicCenter>();
        center->Init();
        // The cast gives null if the centre was built with other rules, and the assertion below
        // stops the test before such a pointer is used.
        rules = dynamic_cast<af::ShopLogicRules*>(center->rules());
        ASSERT_NE(rules, nullptr);
        // Answers sent during start-up do not belong to a test's first request.
        log.Clear();
    }
    // Undoes the state that lives outside the fixture, such as singletons, the rules factory and
    // the data folder, which would otherwise leak into the next test. This runs before the members
    // are destroyed, so the world still exists while the UI manager is reset.
    void TearDown() override {
        af::Singleton<af::UIManager>::Reset();
        af::ResourcesManager::RemoveObject();
        LogicCenter::SetRulesFactory(nullptr);
        af::SceneLevelManager::Reset();
        af::ModelManager::Clear();
        af::files::SetDataDir("");
    }

    // The UI manager and resources manager are dropped first, so that the next use builds them
    // from the prefabs of this test's world and not from objects of an earlier one.
    void RegisterPanelAssets() {
        af::Singleton<af::UIManager>::Reset();
        af::ResourcesManager::RemoveObject();
        auto& assets = world.System<af::AssetRegistry>();
        assets.RegisterPrefab("UI/UI_Canvas", [](af::World& w, af::Transform* parent) -> af::SceneObject& {
            af::SceneObject& root = w.CreateObject("UI_Canvas", parent);
            af::SceneObject& canvas = w.CreateObject("UIManagerCanvas", &root.transform());
            w.CreateObject("Normal", &canvas.transform());
            w.CreateObject("Pop", &canvas.transform());
            return root;
        });
        // The builders capture the name pointer by value, and it points at a literal, so it stays
        // valid when they run long after the loop has ended.
        for (const char* name : {"GamePlayPanel", "AntDemandPanel"}) {
            assets.RegisterPrefab(std::string("UI/Panel/") + name,
                                  [name](af::World& w, af::Transform* parent) -> af::SceneObject& {
                                      af::SceneObject& panel = w.CreateObject(name, parent);
                                      panel.AddComponent<ShellPanel>();
                                      return panel;
                                  });
        }
    }
    static af::UIManager& UI() { return af::Singleton<af::UIManager>::Instance(); }

    af::ConfigMainData& main() { return data->MainData(); }
    af::ConfigShopData& shop() { return data->ShopData(); }
    // Gives the keys in display order, unsorted, so a comparison checks the place of a piece as
    // well as its presence.
    std::vector<int32_t> DisplayKeys() {
        std::vector<int32_t> keys;
        for (const auto& entry : shop().ShowAntDataList())
            keys.push_back(entry.key);
        return keys;
    }
    // The count check does not stop the test, and the result is null if no such answer was logged,
    // so callers that can't rely on one assert it before use.
    template <class T>
    std::shared_ptr<T> Only(K key) {
        EXPECT_EQ(log.Count(key), 1) << af::ToString(key);
        return log.Last<T>(key);
    }
    // Expects exactly these answers since the last call, in order, and clears the log.
    void ExpectAnswers(std::vector<K> keys) { EXPECT_EQ(log.Keys(), keys); }
    // Clearing first means that the checks after a request see the answers to that request alone.
    void Request(R key, af::LogicPayload payload = nullptr) {
        log.Clear();
        LogicCenter::Request(key, std::move(payload));
    }
    // Returns the rules' own record, so a piece the rules assign shows up through it. It is valid
    // only after a ShopInit that brought customers, and the index is not checked.
    std::shared_ptr<af::NpcData> Customer(int i) {
        return rules->shopInitData->npcDatas[static_cast<size_t>(i)];
    }
    void ExpectClosed(bool isSell, bool isCustomers, int32_t id, bool isInNeed, bool isContinue) {
        auto closed = Only<af::NpcClosedTradeClass>(K::NpcClosedTrade);
        ASSERT_NE(closed, nullptr);
        EXPECT_EQ(closed->isSell, isSell);
        EXPECT_EQ(closed->isCustomers, isCustomers);
        EXPECT_EQ(closed->closedTradeNpcID, id);
        EXPECT_EQ(closed->isInNeed, isInNeed);
        EXPECT_EQ(closed->isContinue, isContinue);
        EXPECT_FALSE(closed->isRandomNPC);
    }
    // isTow is false for a first offer and true for the second one that follows a refused low
    // offer. A failed assertion leaves only this helper, and the calling test goes on.
    void ExpectOffer(BidRange band, bool isTow, int32_t id, int32_t price) {
        auto offer = Only<af::NpcOfferPriceClass>(K::NpcOfferPrice);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->bidRange, band);
        EXPECT_EQ(offer->isTow, isTow);
        EXPECT_EQ(offer->npcID, id);
        EXPECT_EQ(offer->price, price);
    }
    // An empty name means that the last request refreshed nothing.
    std::string Refreshed() {
        auto refresh = log.Last<af::RefreshComputerDataClass>(K::RefreshComputerData);
        return refresh ? refresh->npcCheckOutData.antHillData.name : "";
    }

    af::World world;
    af::ScriptedRandom* random = nullptr;
    af::ModelAllData* data = nullptr;
    LogicCenter* center = nullptr;
    af::ShopLogicRules* rules = nullptr;
    AnswerLog log;

private:
    // As the last member it is destroyed first, by which time TearDown has already pointed the
    // file layer away from it.
    aftest::TempFolder folder_{"shop"};
};

TEST_F(ShopDayBusTest, TwoScriptedDays) {
    main().money = 1000;
    main().shopCount = 5;
    shop().roleCount = 9;
    data->ExcavateData().count = 3;
    shop().AddShowAntDataList(Piece("Ant Art 006", AntArtLevel::Common, 200));     // key 0
    shop().AddShowAntDataList(Piece("Ant Art 001", AntArtLevel::Legendary, 500));  // key 1
    shop().AddShowAntDataList(Piece("Ant Art 007", AntArtLevel::Common, 100));     // key 2, featured

    // ---- Day one: an ordinary customer and (roleCount 10) a random one.
    PushIdentityShuffle(*random);
    // With shopCount 5 the ordinary customer is fixed without a draw, so only the shuffle is
    // queued. ShopInit raises roleCount from 9 to 10 before using it, which brings the random
    // customer. The identity shuffle leaves the first two looks at 4 and 8.
    Request(R::ShopInit);
    ExpectAnswers({K::ShopInit});
    auto day = Only<af::ShopInitDataClass>(K::ShopInit);
    ASSERT_EQ(day->npcDatas.size(), 2u);
    EXPECT_EQ(day->npcDatas[0]->npcType, NpcType::Ordinary);
    EXPECT_EQ(day->npcDatas[0]->modelID, 4);
    EXPECT_EQ(day->npcDatas[1]->npcType, NpcType::RandomNPC);
    EXPECT_EQ(day->npcDatas[1]->npcID, 1);
    EXPECT_EQ(day->npcDatas[1]->modelID, 8);
    EXPECT_EQ(shop().roleCount, 10);

    // The random customer looks at the display and takes the first piece that is not featured.
    Request(R::RandomNPC_Up, Customer(1));
    ExpectAnswers({K::RandomNPC_Up});
    EXPECT_EQ(Customer(1)->configAntHillDataIndex, 0);

    // The first customer takes the featured piece, is offered 80 % of 100 and refuses 161.
    Request(R::NpcPutDownAnt, std::make_shared<af::NpcPutDownAntClass>(Customer(0)));
    ExpectAnswers({K::RefreshComputerData, K::NpcPutDownAnt});
    EXPECT_EQ(Refreshed(), "Ant Art 007");
    EXPECT_EQ(Customer(0)->configAntHillDataIndex, 2);
    random->PushFloat(50.0f);
    random->PushFloat(80.0f);
    Request(R::NpcCheckOut, std::make_shared<af::NpcCheckOutClass>(0));
    ExpectAnswers({K::NpcOfferPrice});
    ExpectOffer(BidRange::In_50_And_100, false, 0, 80);
    Request(R::GetNpcPrite);
    auto prices = Only<af::GetNpcPriteClass>(K::GetNpcPrite);
    EXPECT_EQ(prices->npcPrice, 80);
    EXPECT_EQ(prices->estPrice, 100);
    // The middle band pays up to twice its offer, 2 x 80 = 160, so 161 is one too many.
    Request(R::BargainOfferPrice, std::make_shared<af::BargainOfferPriceClass>(161));
    ExpectAnswers({K::NpcClosedTrade});
    // The deal closes unsold, yet customers remain because the random one has not been served. The
    // refused piece stays on display under key 2.
    ExpectClosed(false, true, 0, false, false);
    EXPECT_EQ(DisplayKeys(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(main().money, 1000);

    // The random customer brings its piece, accepts 150 % of 200; the hand-over credits it.
    Request(R::NpcPutDownAnt, std::make_shared<af::NpcPutDownAntClass>(Customer(1)));
    ExpectAnswers({K::RefreshComputerData, K::NpcPutDownAnt});
    EXPECT_EQ(Refreshed(), "Ant Art 006");
    // A draw of 70 lies above 64 and selects the high band; 150 % of the estimate of 200 then
    // gives 300.
    random->PushFloat(70.0f);
    random->PushFloat(150.0f);
    Request(R::NpcCheckOut, std::make_shared<af::NpcCheckOutClass>(1));
    ExpectOffer(BidRange::Greater_100, false, 1, 300);
    Request(R::AcceptOfferPrice);
    ExpectAnswers({K::NpcClosedTrade});
    ExpectClosed(true, false, 1, false, false);
    EXPECT_EQ(DisplayKeys(), (std::vector<int32_t>{1, 2}));
    // The sale has taken the piece off the display, but the money waits for the hand-over request.
    EXPECT_EQ(main().money, 1000);
    Request(R::HereyouGoMoneyPlase);
    EXPECT_TRUE(log.answers.empty());
    EXPECT_EQ(main().money, 1300);
    EXPECT_EQ(main().dayMoney, 300);
    EXPECT_EQ(log.showMoney, 1);

    // ---- Between the days the workshop makes a rare piece; it takes key 0 in key 0's old place.
    main().shopCount = 6;
    shop().AddShowAntDataList(Piece("Ant Art 003", AntArtLevel::Rare, 400));
    EXPECT_EQ(DisplayKeys(), (std::vector<int32_t>{0, 1, 2}));
    // The piece added last is the featured one even though it reuses the lowest key, so the next
    // customer takes the rare piece.
    EXPECT_EQ(shop().flagIndex, 0);

    // ---- Day two: a demand customer (free choice), nobody appended (roleCount 11).
    random->PushInt(1);
    // The free choice of the first customer is drawn before the looks are shuffled. Queued the
    // other way round, the shuffle's values would decide the customer.
    PushIdentityShuffle(*random);
    Request(R::ShopInit);
    day = Only<af::ShopInitDataClass>(K::ShopInit);
    ASSERT_EQ(day->npcDatas.size(), 1u);
    EXPECT_EQ(day->npcDatas[0]->npcType, NpcType::Demand);
    EXPECT_EQ(rules->shopNpcID, 0);

    Request(R::NpcPutDownAnt, std::make_shared<af::NpcPutDownAntClass>(Customer(0)));
    EXPECT_EQ(Refreshed(), "Ant Art 003");
    random->PushInt(3);  // wishes for a legendary piece
    Request(R::NpcInNeed, Customer(0));
    ExpectAnswers({K::NpcInNeed});
    EXPECT_EQ(Only<af::NpcInNeedClass>(K::NpcInNeed)->inNeeds.antArtLevel, AntArtLevel::Legendary);
    Request(R::IsMeetDemandNpc);
    auto match = Only<af::IsMeetDemandNpcClass>(K::IsMeetDemandNpc);
    // The customer holds the rare piece under key 0, which misses the legendary wish, while the
    // legendary one under key 1 meets it.
    EXPECT_FALSE(match->isAllMeet);
    EXPECT_TRUE(match->isDataMeet);
    Request(R::NotMeetDemandNpc);
    ExpectAnswers({K::FindDemandAnt, K::RefreshComputerData});
    auto found = Only<af::NpcData>(K::FindDemandAnt);
    EXPECT_EQ(found->configAntHillDataIndex, 1);
    EXPECT_EQ(Refreshed(), "Ant Art 001");

    // The player picks the legendary piece, then bargains: a low first offer, a second offer.
    auto pick = std::make_shared<af::FindSelectAntCompareClass>();
    // The record from the search is handed back as the player's pick, and that is what moves key 1
    // into the customer's own record.
    pick->npcData = found;
    pick->count = 1;
    Request(R::FindSelectAntCompare, pick);
    ExpectAnswers({K::RefreshComputerData, K::FindSelectAntCompare});
    EXPECT_TRUE(Only<af::IsMeetDemandNpcClass>(K::FindSelectAntCompare)->isAllMeet);
    EXPECT_EQ(Customer(0)->configAntHillDataIndex, 1);

    random->PushFloat(10.0f);
    // The draw of 10 selects the low band, and 40 % of 500 gives the first offer of 200.
    random->PushFloat(40.0f);
    Request(R::NpcCheckOut, std::make_shared<af::NpcCheckOutClass>(0));
    ExpectOffer(BidRange::Less_50, false, 0, 200);
    random->PushFloat(80.0f);
    random->PushFloat(120.0f);  // would be 600; the player asked 450: (200 + 450) / 2
    Request(R::BargainOfferPrice, std::make_shared<af::BargainOfferPriceClass>(450));
    ExpectAnswers({K::NpcOfferPrice});
    // The band comes from the draw of 80, not from the final price: 325 is only 65 % of the
    // estimate, yet the high band's limit of 1.2 times the offer applies next.
    ExpectOffer(BidRange::Greater_100, true, 0, 325);
    // Asking exactly the limit still sells, at the asked price and not at the offer.
    Request(R::BargainOfferPrice, std::make_shared<af::BargainOfferPriceClass>(390));  // 1.2 x 325
    ExpectAnswers({K::NpcClosedTrade});
    ExpectClosed(true, false, 0, true, false);
    EXPECT_EQ(DisplayKeys(), (std::vector<int32_t>{0, 2}));
    Request(R::HereyouGoMoneyPlase);
    EXPECT_EQ(main().money, 1690);
    // The day's takings carry over from the first day here: 300 + 390 = 690.
    EXPECT_EQ(main().dayMoney, 690);

    // The stock panel sells the last common piece at once.
    Request(R::StockSold, std::make_shared<af::StockSoldClass>(100, 2));
    EXPECT_TRUE(log.answers.empty());
    EXPECT_EQ(log.showMoney, 1);
    EXPECT_EQ(main().money, 1790);
    EXPECT_EQ(main().dayMoney, 790);
    EXPECT_EQ(DisplayKeys(), std::vector<int32_t>{0});
}

TEST_F(ShopDayBusTest, ShopInitAfterAFinishedDayLoadsTheSavedSceneThroughTheLoadingScreen) {
    shop().AddShowAntDataList(Piece("Ant Art 006", AntArtLevel::Common, 200));
    // A saved scene name makes ShopInit continue there instead of starting a shop day.
    main().sceneName = "ExcavateScene";
    Request(R::ShopInit);
    EXPECT_TRUE(log.answers.empty());
    EXPECT_EQ(af::SceneLevelManager::SceneName(), "ExcavateScene");
    // The target is only remembered at this point; the loading scene is the active one.
    EXPECT_EQ(world.scenes().activeScene().name(), af::SceneLevelManager::kLoadingScene);
}

TEST_F(ShopDayBusTest, FirstStartOpensTheStartOfDayPanelAndNoCustomersCome) {
    // With a piece on display, the first-start flag is the only reason left for the panel to open.
    shop().AddShowAntDataList(Piece("Ant Art 006", AntArtLevel::Common, 200));
    main().isFirstTime = true;
    Request(R::ShopInit);
    EXPECT_TRUE(log.answers.empty());
    EXPECT_FALSE(main().isFirstTime);
    EXPECT_EQ(main().sceneName, "ExcavateScene");
    EXPECT_TRUE(UI().IsOpen(af::PanelName::GamePlayPanel));
    // An unchanged roleCount shows that no shop day was started.
    EXPECT_EQ(shop().roleCount, 0);
}

// SetUp has cleared the first-start flag, so the empty display alone leads to the panel.
TEST_F(ShopDayBusTest, EmptyDisplayOpensTheStartOfDayPanel) {
    Request(R::ShopInit);
    EXPECT_TRUE(log.answers.empty());
    EXPECT_EQ(main().sceneName, "ExcavateScene");
    EXPECT_TRUE(UI().IsOpen(af::PanelName::GamePlayPanel));
}

TEST_F(ShopDayBusTest, DemandCustomerFacingAnEmptyDisplayClosesTheDemandPanel) {
    shop().AddShowAntDataList(Piece("Ant Art 006", AntArtLevel::Common, 200));
    main().shopCount = 2;  // a demand customer first
    PushIdentityShuffle(*random);
    Request(R::ShopInit);
    ASSERT_EQ(Customer(0)->npcType, NpcType::Demand);
    Request(R::NpcPutDownAnt, std::make_shared<af::NpcPutDownAntClass>(Customer(0)));
    UI().OpenUI(af::PanelName::AntDemandPanel);  // the customer opens it at the counter
    ASSERT_TRUE(UI().IsOpen(af::PanelName::AntDemandPanel));
    // Meanwhile the stock panel sold the piece.
    Request(R::StockSold, std::make_shared<af::StockSoldClass>(50, Customer(0)->configAntHillDataIndex));
    Request(R::NpcInNeed, Customer(0));
    ExpectAnswers({K::NpcClosedTrade});
    // Nobody is waiting after this customer, so isCustomers is false, while isContinue is true as
    // in the other demand deals that end unsold.
    ExpectClosed(false, false, 0, true, true);
    EXPECT_FALSE(UI().IsOpen(af::PanelName::AntDemandPanel));
}

TEST_F(ShopDayBusTest, RequestOfAnUnknownKeyIsIgnored) {
    shop().AddShowAntDataList(Piece("Ant Art 006", AntArtLevel::Common, 200));
    // The piece on display matters: if either key were taken for ShopInit, a day would start and
    // roleCount would rise to 1.
    Request(static_cast<R>(17));
    Request(static_cast<R>(-1));
    EXPECT_TRUE(log.answers.empty());
    EXPECT_EQ(shop().roleCount, 0);
}

}  // namespace
}  // namespace aftest
