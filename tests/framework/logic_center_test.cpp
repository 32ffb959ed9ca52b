/*
 * Checks both directions of the logic channel. Request() passes a key and a payload to the
 * LogicCenter held in the static receive, which checks the payload's type and calls the matching
 * LogicRules handler; SendMessage() carries answers to the listeners added with AddSend, within
 * the same call. The rules come from a static factory and are bound during Init(), so the factory
 * has to be installed first, and requests made before Init() reach no handler. Since receive, the
 * listeners and the factory are static, the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/model_manager.h"
#include "framework/logic/logic_center.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {
namespace {

// Rules that write down which handler ran and with which payload object.
class RecordingRules : public LogicRules {
public:
    // Static, because the rules object is created through the factory and handed over, so the
    // tests hold no pointer to it. The fixture clears the list for each test.
    static inline std::vector<std::string> calls;
    // Compared by address and never dereferenced. In the table test the case's own shared_ptr
    // keeps the payload alive until the comparison is done.
    static inline const ILogicBase* lastPayload = nullptr;
    static inline LogicBinding boundTo;

    void Bind(const LogicBinding& binding) override { boundTo = binding; }
    // Handlers without a payload leave p null, so lastPayload is overwritten on each call and
    // cannot show the object of an earlier one.
    void Note(std::string name, const ILogicBase* p = nullptr) {
        calls.push_back(std::move(name));
        lastPayload = p;
    }
    void ShopInit() override { Note("ShopInit"); }
    void NpcPutDownAnt(const std::shared_ptr<NpcPutDownAntClass>& d) override {
        Note("NpcPutDownAnt", d.get());
    }
    void NpcCheckOut(const std::shared_ptr<NpcCheckOutClass>& d) override { Note("NpcCheckOut", d.get()); }
    void AcceptOfferPrice() override { Note("AcceptOfferPrice"); }
    void BargainOfferPrice(const std::shared_ptr<BargainOfferPriceClass>& d) override {
        Note("BargainOfferPrice", d.get());
    }
    void NpcInNeed(const std::shared_ptr<NpcData>& d) override { Note("NpcInNeed", d.get()); }
    void MeetDemandNpc() override { Note("MeetDemandNpc"); }
    void NotMeetDemandNpc() override { Note("NotMeetDemandNpc"); }
    void NpcGetNewAnt(const std::shared_ptr<NpcGetNewAntClass>& d) override { Note("NpcGetNewAnt", d.get()); }
    void NotDemandNextNpc() override { Note("NotDemandNextNpc"); }
    void GetNpcPrite() override { Note("GetNpcPrite"); }
    void IsMeetDemandNpc() override { Note("IsMeetDemandNpc"); }
    void FindSelectAntCompare(const std::shared_ptr<FindSelectAntCompareClass>& d) override {
        Note("FindSelectAntCompare", d.get());
    }
    void StockSold(const std::shared_ptr<StockSoldClass>& d) override { Note("StockSold", d.get()); }
    void SpecialNpcCheckOut(const std::shared_ptr<NpcData>& d) override {
        Note("SpecialNpcCheckOut", d.get());
    }
    void RandomNPC_Up(const std::shared_ptr<NpcData>& d) override {
        Note("RandomNPC_Up", d.get());
        // Answer with the request's own payload, as the shop's rules do.
        LogicCenter::SendMessage(LogicType_Send::RandomNPC_Up, d);
    }
    void HereyouGoMoneyPlase() override { Note("HereyouGoMoneyPlase"); }
};

class AnswerListener : public Behaviour {
public:
    std::vector<std::string> heard;
    std::shared_ptr<NpcData> lastNpc;
    void Init() { heard.push_back("LogicCenterInit"); }
    void OnNpc(const std::shared_ptr<NpcData>& npc) {
        heard.push_back("NpcData");
        lastNpc = npc;
    }
    // Takes its own record type, so the bound callback has to cast. A null payload arrives as
    // null, while a record of another type does not arrive at all.
    void OnOffer(std::shared_ptr<NpcOfferPriceClass> offer) {
        heard.push_back(offer ? "offer" : "null offer");
    }
};

class LogicCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogicCenter::RemoveSend();
        LogicCenter::receive = {};
        RecordingRules::calls.clear();
        RecordingRules::lastPayload = nullptr;
        LogicCenter::SetRulesFactory([] { return std::make_unique<RecordingRules>(); });
    }
    void TearDown() override {
        LogicCenter::RemoveSend();
        LogicCenter::receive = {};
        LogicCenter::SetRulesFactory(nullptr);
    }
    World world;
    SceneObject& app = world.CreateObject("GameManager");
};

TEST_F(LogicCenterTest, InitAnswersLogicCenterInitBeforeReturning) {
    auto& listener = app.AddComponent<AnswerListener>();
    // Added before Init(), because the answer is sent during that call and would find no listener
    // otherwise.
    LogicCenter::AddSend(LogicType_Send::LogicCenterInit,
                         LogicCenter::Bind(&listener, &AnswerListener::Init));
    auto& center = app.AddComponent<LogicCenter>();
    // Adding the component is not enough: receive stays dead until Init() has run.
    EXPECT_FALSE(LogicCenter::receive.alive());
    center.Init();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"LogicCenterInit"}));
    EXPECT_TRUE(LogicCenter::receive.alive());
    // Bound to this centre, its world's generator and the records it fetched.
    EXPECT_EQ(RecordingRules::boundTo.center, &center);
    EXPECT_EQ(RecordingRules::boundTo.random, &world.random());
    EXPECT_EQ(RecordingRules::boundTo.data, center.allData);
}

TEST_F(LogicCenterTest, RequestsBeforeInitAreDropped) {
    app.AddComponent<LogicCenter>();
    log::StartCapture();
    LogicCenter::Request(LogicType_Receive::ShopInit);
    log::StopCapture();
    EXPECT_TRUE(RecordingRules::calls.empty());
    EXPECT_TRUE(log::CapturedContains("request ShopInit dropped"));
}

TEST_F(LogicCenterTest, EveryRequestReachesItsHandlerWithItsPayload) {
    auto& center = app.AddComponent<LogicCenter>();
    center.Init();
    struct Case {
        LogicType_Receive key;
        LogicPayload payload;
    };
    // Makes a fresh record per call, so that no two cases share an address and a mixed-up payload
    // would be noticed.
    auto npc = [] { return std::make_shared<NpcData>(NpcType::Demand, -1, 0); };
    const std::vector<Case> cases = {
        {LogicType_Receive::ShopInit, nullptr},
        {LogicType_Receive::NpcPutDownAnt, std::make_shared<NpcPutDownAntClass>(npc())},
        {LogicType_Receive::NpcCheckOut, std::make_shared<NpcCheckOutClass>(0)},
        {LogicType_Receive::AcceptOfferPrice, nullptr},
        {LogicType_Receive::BargainOfferPrice, std::make_shared<BargainOfferPriceClass>(180)},
        {LogicType_Receive::NpcInNeed, npc()},
        {LogicType_Receive::MeetDemandNpc, nullptr},
        {LogicType_Receive::NotMeetDemandNpc, nullptr},
        {LogicType_Receive::NpcGetNewAnt, std::make_shared<NpcGetNewAntClass>(300)},
        {LogicType_Receive::NotDemandNextNpc, nullptr},
        {LogicType_Receive::GetNpcPrite, nullptr},
        {LogicType_Receive::IsMeetDemandNpc, nullptr},
        {LogicType_Receive::FindSelectAntCompare, std::make_shared<FindSelectAntCompareClass>()},
        {LogicType_Receive::StockSold, std::make_shared<StockSoldClass>(120, 3)},
        {LogicType_Receive::SpecialNpcCheckOut, npc()},
        {LogicType_Receive::RandomNPC_Up, npc()},
        {LogicType_Receive::HereyouGoMoneyPlase, nullptr},
    };
    // Ties the table to the number of keys, 17: a key that is counted but has no row here stops
    // the test before the loop.
    ASSERT_EQ(cases.size(), static_cast<size_t>(kLogicTypeReceiveCount));
    for (const Case& c : cases) {
        // Cleared per row, so the size of 1 below also rules out a request that reaches two
        // handlers.
        RecordingRules::calls.clear();
        LogicCenter::Request(c.key, c.payload);
        ASSERT_EQ(RecordingRules::calls.size(), 1u) << ToString(c.key);
        EXPECT_EQ(RecordingRules::calls[0], ToString(c.key));
        // The same object must arrive, not a copy. For rows without a payload both sides are null.
        EXPECT_EQ(RecordingRules::lastPayload, c.payload.get()) << ToString(c.key);
    }
}

TEST_F(LogicCenterTest, OutOfRangeKeysAreIgnored) {
    auto& center = app.AddComponent<LogicCenter>();
    center.Init();
    // Valid keys run from 0 to 16, so 17 is the first value past the end, and 100 and -1 lie far
    // above and just below the range. Receive is called directly on an initialised centre, so a
    // missing receiver cannot be what stops these calls.
    for (int raw : {17, 100, -1})
        center.Receive(static_cast<LogicType_Receive>(raw), std::make_shared<NpcData>());
    EXPECT_TRUE(RecordingRules::calls.empty());
}

TEST_F(LogicCenterTest, APayloadOfTheWrongTypeIsDroppedWithALogLine) {
    auto& center = app.AddComponent<LogicCenter>();
    center.Init();
    log::StartCapture();
    LogicCenter::Request(LogicType_Receive::NpcCheckOut, std::make_shared<NpcData>());
    // A missing payload counts as a wrong one where the handler needs it: StockSold is not called
    // with null.
    LogicCenter::Request(LogicType_Receive::StockSold, nullptr);
    log::StopCapture();
    EXPECT_TRUE(RecordingRules::calls.empty());
    EXPECT_TRUE(log::CapturedContains("request NpcCheckOut needs a af::NpcCheckOutClass payload"));
}

TEST_F(LogicCenterTest, AnswersArriveInsideTheRequestWithTheSameObject) {
    auto& listener = app.AddComponent<AnswerListener>();
    LogicCenter::AddSend(LogicType_Send::RandomNPC_Up, LogicCenter::Bind(&listener, &AnswerListener::OnNpc));
    auto& center = app.AddComponent<LogicCenter>();
    center.Init();
    auto npc = std::make_shared<NpcData>(NpcType::RandomNPC, 4, 1);
    // The request calls the rules' RandomNPC_Up, which sends the answer, which calls OnNpc, all
    // before this line returns. Callers must therefore expect their listener to run inside the
    // request.
    LogicCenter::Request(LogicType_Receive::RandomNPC_Up, npc);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"NpcData"}));
    // Compares pointers: both shared_ptrs own the one NpcData, so a change made by a listener is
    // seen by the requester.
    EXPECT_EQ(listener.lastNpc, npc);
}

TEST_F(LogicCenterTest, AnswerListenersCastToTheirRecordAndSkipOthers) {
    auto& listener = app.AddComponent<AnswerListener>();
    auto cb = LogicCenter::Bind(&listener, &AnswerListener::OnOffer);
    LogicCenter::AddSend(LogicType_Send::NpcOfferPrice, cb);
    LogicCenter::SendMessage(LogicType_Send::NpcOfferPrice, std::make_shared<NpcOfferPriceClass>());
    LogicCenter::SendMessage(LogicType_Send::NpcOfferPrice, nullptr);
    log::StartCapture();
    // An NpcData is no NpcOfferPriceClass, so the cast fails. The listener is skipped rather than
    // called with null, which it could not tell from the null sent on purpose above.
    LogicCenter::SendMessage(LogicType_Send::NpcOfferPrice, std::make_shared<NpcData>());
    log::StopCapture();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"offer", "null offer"}));
    EXPECT_TRUE(log::CapturedContains("expected a af::NpcOfferPriceClass"));
    // The same add/remove rules as the bus.
    LogicCenter::AddSend(LogicType_Send::NpcOfferPrice, cb);
    // The same callback is now registered twice, so it takes two removals to empty the key.
    EXPECT_EQ(LogicCenter::SendCountOf(LogicType_Send::NpcOfferPrice), 2u);
    LogicCenter::RemoveSend(LogicType_Send::NpcOfferPrice, cb);
    LogicCenter::RemoveSend(LogicType_Send::NpcOfferPrice, cb);
    EXPECT_FALSE(LogicCenter::HasSend(LogicType_Send::NpcOfferPrice));
}

TEST_F(LogicCenterTest, AnswersWithoutListenersChangeNothing) {
    // NotMeetDemandNpc is sent by the rules but nobody listens for it.
    LogicCenter::SendMessage(LogicType_Send::NotMeetDemandNpc, std::make_shared<NpcData>());
    EXPECT_FALSE(LogicCenter::HasSend(LogicType_Send::NotMeetDemandNpc));
}

TEST_F(LogicCenterTest, ADestroyedLogicCenterTakesNoRequests) {
    auto& center = app.AddComponent<LogicCenter>();
    center.Init();
    world.Destroy(app);
    // The step lets the destruction take effect. The static receive outlives the centre, so it has
    // to notice that its target is gone, or the request would reach a dead object.
    world.Step(0.02f);
    LogicCenter::Request(LogicType_Receive::ShopInit);
    EXPECT_TRUE(RecordingRules::calls.empty());
}

TEST(LogicTypes, NamesFollowTheKeys) {
    EXPECT_EQ(ToString(LogicType_Send::RandomNPC_Up), "RandomNPC_Up");
    EXPECT_EQ(ToString(LogicType_Receive::HereyouGoMoneyPlase), "HereyouGoMoneyPlase");
    EXPECT_EQ(ToString(static_cast<LogicType_Receive>(17)), "?");
    // Pins the defaults of a new record: a caller that sets nothing asks for Material with the
    // range Greater.
    NpcInNeedClass need;
    EXPECT_EQ(need.inNeeds.inNeedType, NpcInNeedClass::InNeedType::Material);
    EXPECT_EQ(need.inNeeds.inNeedRange, NpcInNeedClass::InNeedRange::Greater);
    // Fixes the number behind this enumerator, so inserting another one before it fails here.
    EXPECT_EQ(static_cast<int>(NpcOfferPriceClass::BidRange::Greater_100), 2);
}

}  // namespace
}  // namespace af
