// Requests that belong to a shop day are refused before the first day begins: no answer, no money,
// nothing taken off the display, and no hand-over left waiting. Deal-closing requests also need a
// customer at the counter, so none credits money once the day's last customer has gone. Rules that
// were never bound to records and a generator refuse everything.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/log/log.h"
#include "shop_rules_fixture.h"

namespace aftest {
namespace {

using af::NpcType;

struct Request {
    std::string name;
    std::function<void(af::ShopLogicRules&)> send;
};

// Every request that needs a day, with a payload naming customer 0 and display key 0 (the piece the
// fixture places), so a missing guard would find something to act on.
std::vector<Request> DayRequests() {
    auto npc = [] { return std::make_shared<af::NpcData>(NpcType::Ordinary, 0, 0); };
    return {
        {"NpcPutDownAnt", [=](auto& r) { r.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(npc())); }},
        {"NpcCheckOut", [](auto& r) { r.NpcCheckOut(std::make_shared<af::NpcCheckOutClass>(0)); }},
        {"AcceptOfferPrice", [](auto& r) { r.AcceptOfferPrice(); }},
        {"BargainOfferPrice",
         [](auto& r) { r.BargainOfferPrice(std::make_shared<af::BargainOfferPriceClass>(5)); }},
        {"NpcInNeed", [=](auto& r) { r.NpcInNeed(npc()); }},
        {"MeetDemandNpc", [](auto& r) { r.MeetDemandNpc(); }},
        {"NotMeetDemandNpc", [](auto& r) { r.NotMeetDemandNpc(); }},
        {"NpcGetNewAnt", [](auto& r) { r.NpcGetNewAnt(std::make_shared<af::NpcGetNewAntClass>(400)); }},
        {"NotDemandNextNpc", [](auto& r) { r.NotDemandNextNpc(); }},
        {"GetNpcPrite", [](auto& r) { r.GetNpcPrite(); }},
        {"IsMeetDemandNpc", [](auto& r) { r.IsMeetDemandNpc(); }},
        {"FindSelectAntCompare",
         [=](auto& r) {
             auto pick = std::make_shared<af::FindSelectAntCompareClass>();
             pick->npcData = npc();
             r.FindSelectAntCompare(pick);
         }},
        {"SpecialNpcCheckOut", [=](auto& r) { r.SpecialNpcCheckOut(npc()); }},
        {"RandomNPC_Up", [=](auto& r) { r.RandomNPC_Up(npc()); }},
        {"HereyouGoMoneyPlase", [](auto& r) { r.HereyouGoMoneyPlase(); }},
    };
}

class DayGuardTest : public ShopRulesTest {
protected:
    void SetUp() override {
        Place(100);
        main().money = 1000;
        af::log::StartCapture();
    }
    void TearDown() override {
        af::log::StopCapture();
        ShopRulesTest::TearDown();
    }
    // Nothing answered, credited or sold, and the refusal says why.
    void ExpectRefused(const std::string& request, const std::string& reason) {
        EXPECT_TRUE(log.answers.empty()) << request << " answered " << log.answers.size() << " time(s)";
        EXPECT_EQ(log.showMoney, 0) << request;
        EXPECT_EQ(main().money, 1000) << request;
        EXPECT_EQ(shop().ShowAntDataListCount(), 1) << request;
        EXPECT_TRUE(af::log::CapturedContains(request + reason)) << request;
    }
};

TEST_F(DayGuardTest, EveryDayRequestIsRefusedBeforeTheFirstShopDay) {
    for (const Request& r : DayRequests()) {
        SCOPED_TRACE(r.name);
        log.Clear();
        r.send(rules);
        // A hand-over after the request must find nothing waiting.
        rules.HereyouGoMoneyPlase();
        ExpectRefused(r.name, " before any shop day");
        EXPECT_EQ(rules.shopNpcID, 0);
    }
}

TEST_F(DayGuardTest, DealClosingRequestsNeedACustomerAtTheCounter) {
    SetCustomers({NpcType::Ordinary});
    rules.shopNpcID = 1;  // the day's only customer has left
    for (const char* name : {"AcceptOfferPrice", "BargainOfferPrice", "NpcGetNewAnt", "NotDemandNextNpc"}) {
        SCOPED_TRACE(name);
        log.Clear();
        for (const Request& r : DayRequests())
            if (r.name == name) r.send(rules);
        rules.HereyouGoMoneyPlase();
        ExpectRefused(name, ": no customer is at the counter");
        EXPECT_EQ(rules.shopNpcID, 1) << "the closed day moved on";
    }
}

TEST_F(DayGuardTest, UnboundRulesRefuseEveryRequest) {
    af::ShopLogicRules unbound;
    unbound.ShopInit();
    ExpectRefused("ShopInit", " refused: the rules are not bound to the game's records");
    EXPECT_EQ(unbound.shopInitData, nullptr);
    af::ShopLogicRules noGenerator;
    noGenerator.Bind({.data = &data});
    noGenerator.ShopInit();
    ExpectRefused("ShopInit", " refused: the rules are not bound to the world's generator");
}

}  // namespace
}  // namespace aftest
