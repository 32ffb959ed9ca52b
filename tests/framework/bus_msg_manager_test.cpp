/*
 * Pins down the rules of the static message bus. A callback is registered under a key with Add,
 * Invoke runs the key's callbacks in order with an optional boxed payload, and Remove takes out
 * one callback, one key or everything, depending on its arguments. Callbacks are compared by
 * identity (object plus member, function pointer or token), so an equal one can be rebuilt for
 * removal. Registrations are static and outlive a test, so the fixture empties the bus before and
 * after each one; the Callback test at the end needs no bus.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/smelt_object_data.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_types.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/math/vector.h"

namespace af {
namespace {

// Records what it heard, in order, into a shared journal.
class Listener : public Behaviour {
public:
    // Borrowed from the fixture. It may stay null, in which case hits are counted and nothing is
    // written.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    // -1 marks a listener that was not called; no payload in these tests uses that value.
    float lastFloat = -1;
    int hits = 0;
    void Hit() {
        ++hits;
        if (journal) journal->push_back(tag);
    }
    void Other() {
        if (journal) journal->push_back(tag + "-other");
    }
    void Slider(float v) { lastFloat = v; }
    void Raw(const std::any& box) { lastFloat = box.has_value() ? 1.0f : 0.0f; }
};

class MsgManagerTest : public ::testing::Test {
protected:
    void SetUp() override { MsgManager::Remove(); }
    // Runs before the fixture's members are destroyed, so no registration is left pointing at a
    // listener of this world.
    void TearDown() override { MsgManager::Remove(); }
    Listener& Make(const std::string& tag) {
        auto& l = world.CreateObject(tag).AddComponent<Listener>();
        l.journal = &journal;
        l.tag = tag;
        return l;
    }
    World world;
    std::vector<std::string> journal;
};

// This key carries no payload, which suits Hit and Other, the members without a parameter.
constexpr auto kKey = MsgManagerType::ShowMoney;

TEST_F(MsgManagerTest, SameCallbackTwiceRunsTwiceAndRemoveTakesOneOccurrence) {
    Listener& a = Make("a");
    MsgManager::Add(kKey, MsgManager::Bind(&a, &Listener::Hit));
    MsgManager::Add(kKey, MsgManager::Bind(&a, &Listener::Hit));
    MsgManager::Invoke(kKey);
    EXPECT_EQ(a.hits, 2);
    // Bind builds a fresh callback that equals the registered ones. One of the two entries goes,
    // so the next firing adds a single hit: 2 + 1 = 3.
    MsgManager::Remove(kKey, MsgManager::Bind(&a, &Listener::Hit));
    MsgManager::Invoke(kKey);
    EXPECT_EQ(a.hits, 3);
    EXPECT_EQ(MsgManager::CountOf(kKey), 1u);
}

TEST_F(MsgManagerTest, RemoveTakesTheLastOccurrenceAndKeepsOrder) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    auto cbA = MsgManager::Bind(&a, &Listener::Hit);
    MsgManager::Add(kKey, cbA);
    MsgManager::Add(kKey, MsgManager::Bind(&b, &Listener::Hit));
    MsgManager::Add(kKey, cbA);
    // The list is a, b, a. Dropping the last a leaves a, b; dropping the first would leave b, a
    // and fail the check below.
    MsgManager::Remove(kKey, cbA);
    MsgManager::Invoke(kKey);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MsgManagerTest, IdentityIsObjectPlusMember) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    MsgManager::Add(kKey, MsgManager::Bind(&a, &Listener::Hit));
    // Another member of the same object, or the same member of another object, is a different callback.
    MsgManager::Remove(kKey, MsgManager::Bind(&a, &Listener::Other));
    MsgManager::Remove(kKey, MsgManager::Bind(&b, &Listener::Hit));
    EXPECT_EQ(MsgManager::CountOf(kKey), 1u);
    // A callback rebuilt from the same pair is equal and removes it.
    MsgManager::Remove(kKey, MsgManager::Bind(&a, &Listener::Hit));
    EXPECT_FALSE(MsgManager::Contains(kKey));
}

TEST_F(MsgManagerTest, RemovingTheLastCallbackDropsTheKey) {
    Listener& a = Make("a");
    auto cb = MsgManager::Bind(&a, &Listener::Hit);
    MsgManager::Add(kKey, cb);
    MsgManager::Remove(kKey, cb);
    EXPECT_FALSE(MsgManager::Contains(kKey));
    MsgManager::Invoke(kKey);  // nothing registered: nothing happens
    EXPECT_EQ(a.hits, 0);
    MsgManager::Add(kKey, cb);  // a new entry
    MsgManager::Invoke(kKey);
    EXPECT_EQ(a.hits, 1);
    // Removing what is not there changes nothing.
    MsgManager::Remove(MsgManagerType::AntMove, cb);
    MsgManager::Remove(kKey, MsgManager::Bind(&a, &Listener::Other));
    EXPECT_EQ(MsgManager::CountOf(kKey), 1u);
}

TEST_F(MsgManagerTest, RemoveKeyAndRemoveAll) {
    Listener& a = Make("a");
    MsgManager::Add(kKey, MsgManager::Bind(&a, &Listener::Hit));
    MsgManager::Add(kKey, MsgManager::Bind(&a, &Listener::Other));
    MsgManager::Add(MsgManagerType::AntMove, MsgManager::Bind(&a, &Listener::Hit));
    // Without a callback argument the whole key goes, here both Hit and Other, and other keys keep
    // theirs.
    MsgManager::Remove(kKey);
    EXPECT_FALSE(MsgManager::Contains(kKey));
    EXPECT_TRUE(MsgManager::Contains(MsgManagerType::AntMove));
    MsgManager::Remove();
    EXPECT_FALSE(MsgManager::Contains(MsgManagerType::AntMove));
}

TEST_F(MsgManagerTest, ChangesDuringAFiringApplyToTheNextOne) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    CallbackToken token;
    auto cbB = MsgManager::Bind(&b, &Listener::Hit);
    // The first callback removes b and adds itself again while the key is being fired.
    auto meddler = MsgCallback::Token(token, [&](const std::any&) {
        journal.push_back("meddler");
        // The firing under way keeps to the callbacks it started with: b is already among them and
        // still runs, while the added Hit of a waits. Afterwards the key holds meddler and a.
        MsgManager::Remove(kKey, cbB);
        MsgManager::Add(kKey, MsgManager::Bind(&a, &Listener::Hit));
    });
    MsgManager::Add(kKey, meddler);
    MsgManager::Add(kKey, cbB);
    MsgManager::Invoke(kKey);
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler", "b"}));
    journal.clear();
    // Without this removal the second firing would run meddler again, which would add yet another
    // Hit of a.
    MsgManager::Remove(kKey, meddler);
    MsgManager::Invoke(kKey);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(MsgManagerTest, CallbacksMayFireOtherKeys) {
    Listener& a = Make("a");
    CallbackToken token;
    MsgManager::Add(MsgManagerType::AntMove, MsgManager::Bind(&a, &Listener::Hit));
    MsgManager::Add(kKey, MsgCallback::Token(
                              token, [](const std::any&) { MsgManager::Invoke(MsgManagerType::AntMove); }));
    // The lambda fires AntMove from inside this firing, and the nested call has finished by the
    // time Invoke returns.
    MsgManager::Invoke(kKey);
    EXPECT_EQ(a.hits, 1);
}

TEST_F(MsgManagerTest, DestroyedListenerIsSkippedAndDropped) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    MsgManager::Add(kKey, MsgManager::Bind(&a, &Listener::Hit));
    MsgManager::Add(kKey, MsgManager::Bind(&b, &Listener::Hit));
    world.Destroy(a.sceneObject());
    world.Step(0.02f);
    log::StartCapture();
    MsgManager::Invoke(kKey);
    log::StopCapture();
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    // The firing itself cleans up: of the two entries only b's is left, although nobody removed
    // the one for a.
    EXPECT_EQ(MsgManager::CountOf(kKey), 1u);
    EXPECT_TRUE(log::CapturedContains("destroyed objects"));
}

TEST_F(MsgManagerTest, AThrowingCallbackStopsTheRestAndReachesTheCaller) {
    Listener& a = Make("a");
    CallbackToken token;
    MsgManager::Add(kKey,
                    MsgCallback::Token(token, [](const std::any&) { throw std::runtime_error("boom"); }));
    MsgManager::Add(kKey, MsgManager::Bind(&a, &Listener::Hit));
    // The bus lets the exception out of Invoke, and a, registered later, is not reached. The order
    // of registration therefore decides who still hears the message.
    EXPECT_THROW(MsgManager::Invoke(kKey), std::runtime_error);
    EXPECT_EQ(a.hits, 0);
}

TEST_F(MsgManagerTest, PayloadsAreUnboxedAsTheKeysType) {
    Listener& a = Make("a");
    MsgManager::Add(MsgManagerType::RinsePanelUpSlider, MsgManager::Bind(&a, &Listener::Slider));
    MsgManager::Invoke(MsgManagerType::RinsePanelUpSlider, 1.0f);  // the value sent when rinsing completes
    EXPECT_FLOAT_EQ(a.lastFloat, 1.0f);

    // A double is not a float: logged twice (the sender and the listener), listener not called.
    a.lastFloat = -1;
    log::StartCapture();
    // 0.5 without the f suffix is a double. std::any matches the exact type and converts nothing,
    // so a float key needs a float such as 0.5f.
    MsgManager::Invoke(MsgManagerType::RinsePanelUpSlider, 0.5);
    log::StopCapture();
    EXPECT_FLOAT_EQ(a.lastFloat, -1.0f);
    EXPECT_TRUE(log::CapturedContains("RinsePanelUpSlider carries a"));
    EXPECT_TRUE(log::CapturedContains("a bus listener expected a"));
}

TEST_F(MsgManagerTest, StringLiteralsTravelAsStrings) {
    std::string got;
    CallbackToken token;
    MsgManager::Add(MsgManagerType::ClosedTradeSell, MsgCallback::Token(token, [&](const std::any& box) {
                        got = MsgManager::Unbox<std::string>(box);
                    }));
    // Boxed as it is, a literal would be held as a const char pointer, which std::any does not
    // give back as std::string. Here it reaches the listener as a string, so senders need no
    // explicit conversion.
    MsgManager::Invoke(MsgManagerType::ClosedTradeSell, "Thank you!");
    EXPECT_EQ(got, "Thank you!");
}

TEST_F(MsgManagerTest, RawListenersSeeTheBox) {
    Listener& a = Make("a");
    MsgManager::Add(MsgManagerType::ShowStockData, MsgManager::Bind(&a, &Listener::Raw));
    // This key's payload kind is Foreign. A listener that takes the std::any itself gets it
    // without unboxing, so even an int passes here.
    MsgManager::Invoke(MsgManagerType::ShowStockData, std::any(42));  // a record of another module
    EXPECT_FLOAT_EQ(a.lastFloat, 1.0f);
}

TEST(MsgManagerTypes, EveryKeyHasItsNameAndPayload) {
    EXPECT_EQ(ToString(MsgManagerType::CheckOutPanel_OfferPrice), "CheckOutPanel_OfferPrice");
    EXPECT_EQ(ToString(MsgManagerType::ScenePullText), "ScenePullText");
    // With keys numbered from 0, the last one is the count minus one; changing only one of the two
    // fails here.
    EXPECT_EQ(static_cast<int>(MsgManagerType::ScenePullText), kMsgManagerTypeCount - 1);
    EXPECT_EQ(ToString(static_cast<MsgManagerType>(56)), "?");
    struct Case {
        MsgManagerType key;
        MsgPayloadKind kind;
    };
    const Case cases[] = {
        {MsgManagerType::CheckOutPanel_OfferPrice, MsgPayloadKind::Int32},
        {MsgManagerType::NotDemandGetNewAnt, MsgPayloadKind::Int32},
        {MsgManagerType::NotDemandNextNpc, MsgPayloadKind::None},
        {MsgManagerType::SelectSmeltItem, MsgPayloadKind::SmeltObject},
        {MsgManagerType::PouringPanelUpSlider, MsgPayloadKind::Float},
        {MsgManagerType::RinsePanelUpSlider, MsgPayloadKind::Float},
        {MsgManagerType::ShowMoney, MsgPayloadKind::None},
        {MsgManagerType::CheckOutPanel_OfferText, MsgPayloadKind::Bool},
        {MsgManagerType::ClosedTradeSell, MsgPayloadKind::String},
        {MsgManagerType::SelectSmeltItemCount, MsgPayloadKind::Int32},
        {MsgManagerType::SelectAntData, MsgPayloadKind::FindSelectAntCompare},
        {MsgManagerType::ShowStockData, MsgPayloadKind::Foreign},
        {MsgManagerType::RinseAntTriggerBad, MsgPayloadKind::Int32},
        {MsgManagerType::RinsePanelBad, MsgPayloadKind::String},
        {MsgManagerType::CheckOutPanelButtonScale, MsgPayloadKind::Bool},
        {MsgManagerType::ShowSaleTitle, MsgPayloadKind::Bool},
        {MsgManagerType::SelectAntNest, MsgPayloadKind::String},
        {MsgManagerType::ExcavateSlider, MsgPayloadKind::Float},
        {MsgManagerType::ReemplazarAntBase_Next, MsgPayloadKind::String},
        {MsgManagerType::SceneFoodTransform, MsgPayloadKind::Vector3},
        {MsgManagerType::SceneFoodText, MsgPayloadKind::Int32},
        {MsgManagerType::ScenePullText, MsgPayloadKind::Int32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MsgPayloadType(c.key), c.kind) << ToString(c.key);
}

TEST(Callbacks, FreeFunctionsAndTokensHaveIdentity) {
    // Static, because member functions of a local struct cannot use the test's automatic
    // variables.
    static int count = 0;
    struct Fns {
        static void F(int v) { count += v; }
        static void G(int v) { count -= v; }
    };
    auto f = Callback<int>::Function(&Fns::F);
    EXPECT_TRUE(f == Callback<int>::Function(&Fns::F));
    EXPECT_FALSE(f == Callback<int>::Function(&Fns::G));
    CallbackToken t1, t2;
    auto a = Callback<int>::Token(t1, [](int) {});
    // Two lambda expressions have different types and cannot be compared, so the token alone
    // decides: the same token makes the callbacks equal, another token makes them different.
    EXPECT_TRUE(a == Callback<int>::Token(t1, [](int) {}));
    EXPECT_FALSE(a == Callback<int>::Token(t2, [](int) {}));
    f(3);
    EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace af
