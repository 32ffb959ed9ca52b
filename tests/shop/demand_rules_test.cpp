// Demand customers: the wish, whether the piece at hand or another one meets it, and the ways a
// demand deal ends.
#include <gtest/gtest.h>

#include <vector>

#include "shop/logic/demand_rules.h"
#include "shop_rules_fixture.h"

namespace aftest {
namespace {

using af::AntArtLevel;
using af::NpcType;
using K = LogicType_Send;

// Drives the demand side of the shop rules directly, without the logic centre. A test places
// pieces, seats a demand customer, queues the random draws the rules will consume, calls a rules
// method and reads the answers back from the log. The customer's record, the wish and the checkout
// data live in the shared rules object, so calls build on one another: a piece is taken first,
// then the wish is drawn, and only then can the wish be compared, searched for or refused.
class DemandRulesTest : public ShopRulesTest {
protected:
    // A demand customer at the counter holding the featured piece and wishing for `wish`.
    void DemandCustomerWishes(AntArtLevel wish) {
        // The ordinary customer behind the demand one is there so that a deal that closes still
        // reports customers waiting.
        SetCustomers({NpcType::Demand, NpcType::Ordinary});
        // The piece has to be in the customer's record before the wish is drawn, since the
        // comparisons that follow look at what the customer holds.
        rules.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(Customer(0)));
        random.PushInt(static_cast<int>(wish));
        rules.NpcInNeed(Customer(0));
        // Drops the answers to taking the piece and to the wish, so a test can compare the whole
        // key list with what its own call produced.
        log.Clear();
    }
    std::shared_ptr<af::IsMeetDemandNpcClass> Match(K key) { return log.Last<af::IsMeetDemandNpcClass>(key); }
};

TEST_F(DemandRulesTest, WishIsOnlyARarity) {
    // The queued integer is the rarity itself: 1, 2 and 3 come back unchanged as the level. The
    // other fields of the wish stay the same whatever is drawn.
    for (int level = 1; level <= 3; ++level) {
        af::ScriptedRandom r;
        r.PushInt(level);
        af::NpcInNeedClass::InNeed wish = af::DrawInNeed(r);
        EXPECT_EQ(wish.antArtLevel, static_cast<AntArtLevel>(level));
        EXPECT_EQ(wish.inNeedType, af::NpcInNeedClass::InNeedType::Material);
        EXPECT_EQ(wish.inNeedRange, af::NpcInNeedClass::InNeedRange::Greater);
        EXPECT_EQ(wish.inNeedNum, 0.0f);
        EXPECT_EQ(wish.antColor, af::AntArtColor::Aluminum);
    }
    // A generator with a fixed seed takes the place of the queue here, to show that the range
    // requested by the draw is itself 1 to 3 and not merely what a test happened to push.
    af::Random seeded(3);
    for (int i = 0; i < 200; ++i) {
        int level = static_cast<int>(af::DrawInNeed(seeded).antArtLevel);
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 3);
    }
}

TEST_F(DemandRulesTest, NpcInNeedSendsTheWishForTheCustomerAtTheCounter) {
    Place(100);
    SetCustomers({NpcType::Demand});
    random.PushInt(3);
    rules.NpcInNeed(Customer(0));
    EXPECT_TRUE(rules.isInNeed);
    auto wish = log.Last<af::NpcInNeedClass>(K::NpcInNeed);
    ASSERT_NE(wish, nullptr);
    // Comparing the pointers shows that the answer carries the very record the rules keep, not an
    // equal copy.
    EXPECT_EQ(wish, rules.npcInNeed);
    EXPECT_EQ(wish->npcData, Customer(0));
    EXPECT_EQ(wish->inNeeds.antArtLevel, AntArtLevel::Legendary);
}

// Customer 0 is still the one being served, so the request of customer 1 sets isInNeed but draws
// no wish and closes no deal.
TEST_F(DemandRulesTest, AnotherCustomersRequestStillMarksTheDayButGetsNoAnswer) {
    Place(100);
    SetCustomers({NpcType::Ordinary, NpcType::Demand});
    rules.NpcInNeed(Customer(1));
    EXPECT_TRUE(rules.isInNeed);
    EXPECT_TRUE(log.answers.empty());
}

// With nothing on display there is no piece to wish for, so the request itself closes the deal
// instead of answering with a wish. shopNpcID moves from 0 to 1, which hands the counter to the
// ordinary customer.
TEST_F(DemandRulesTest, EmptyDisplayEndsTheDemandDealUnsold) {
    SetCustomers({NpcType::Demand, NpcType::Ordinary});
    rules.NpcInNeed(Customer(0));
    ASSERT_EQ(log.Keys(), std::vector<K>{K::NpcClosedTrade});
    auto closed = log.Last<af::NpcClosedTradeClass>(K::NpcClosedTrade);
    EXPECT_FALSE(closed->isSell);
    EXPECT_TRUE(closed->isContinue);
    EXPECT_TRUE(closed->isInNeed);
    EXPECT_TRUE(closed->isCustomers);
    EXPECT_EQ(rules.shopNpcID, 1);
}

// isAllMeet speaks for the held piece and isDataMeet for the rest of the display. The second is
// looked up only when the first fails, so a held rare piece that fits reports true and false even
// with another rare one on display.
TEST_F(DemandRulesTest, WhetherThePieceAtHandOrAnotherMeetsTheWish) {
    struct Case {
        AntArtLevel held;
        std::vector<AntArtLevel> others;
        AntArtLevel wish;
        bool isAllMeet;
        bool isDataMeet;
    };
    const Case cases[] = {
        {AntArtLevel::Rare, {AntArtLevel::Common}, AntArtLevel::Rare, true, false},
        {AntArtLevel::Rare, {AntArtLevel::Rare}, AntArtLevel::Rare, true, false},  // met: no search
        {AntArtLevel::Common, {AntArtLevel::Legendary}, AntArtLevel::Legendary, false, true},
        {AntArtLevel::Common, {AntArtLevel::Common, AntArtLevel::Rare}, AntArtLevel::Legendary, false, false},
        {AntArtLevel::Common, {}, AntArtLevel::Rare, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "held " << static_cast<int>(c.held) << " wish " << static_cast<int>(c.wish));
        // The cases share one fixture, so a piece left from the previous case could satisfy the
        // wish and turn isDataMeet true.
        shop().ShowAntDataList().clear();
        for (AntArtLevel level : c.others)
            Place("other", level, 50);
        Place("held", c.held, 100);  // placed last: the featured piece the customer takes
        DemandCustomerWishes(c.wish);

        rules.IsMeetDemandNpc();
        auto match = Match(K::IsMeetDemandNpc);
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->isAllMeet, c.isAllMeet);
        EXPECT_EQ(match->isDataMeet, c.isDataMeet);
        EXPECT_EQ(match->npcData, Customer(0));
    }
}

TEST_F(DemandRulesTest, ConfirmingAFittingPieceAnswersMeetDemand) {
    Place("held", AntArtLevel::Rare, 100);
    DemandCustomerWishes(AntArtLevel::Rare);
    rules.MeetDemandNpc();
    ASSERT_EQ(log.Keys(), std::vector<K>{K::MeetDemandNpc});
    EXPECT_EQ(log.Last<af::NpcData>(K::MeetDemandNpc), Customer(0));

    // The customer then checks out like any other.
    random.PushFloat(50.0f);
    // The first draw, 50, selects the middle band and this one is the percentage: 90 % of the
    // estimate of 100 gives the offer of 90.
    random.PushFloat(90.0f);
    rules.NpcCheckOut(std::make_shared<af::NpcCheckOutClass>(0));
    EXPECT_EQ(log.Last<af::NpcOfferPriceClass>(K::NpcOfferPrice)->price, 90);
}

// The answer comes from comparing the piece again at this moment: the player's confirmation of a
// common piece does not override the wish for a rare one, and the deal stays open.
TEST_F(DemandRulesTest, ConfirmingAPieceThatDoesNotFitAnswersNotMeetDemand) {
    Place("held", AntArtLevel::Common, 100);
    DemandCustomerWishes(AntArtLevel::Rare);
    rules.MeetDemandNpc();
    ASSERT_EQ(log.Keys(), std::vector<K>{K::NotMeetDemandNpc});
    EXPECT_EQ(log.Last<af::NpcData>(K::NotMeetDemandNpc), Customer(0));
}

TEST_F(DemandRulesTest, ConfirmingAPieceThatLeftTheDisplayEndsTheDealUnsold) {
    int32_t key = Place("held", AntArtLevel::Rare, 100);
    DemandCustomerWishes(AntArtLevel::Rare);
    // The customer's record still names this key after the piece is gone. The rules therefore have
    // to look the key up again, and a failed lookup closes the deal without a sale.
    shop().RemoveShowAntDataList(key);
    rules.MeetDemandNpc();
    ASSERT_EQ(log.Keys(), std::vector<K>{K::NpcClosedTrade});
    auto closed = log.Last<af::NpcClosedTradeClass>(K::NpcClosedTrade);
    EXPECT_FALSE(closed->isSell);
    EXPECT_TRUE(closed->isContinue);
}

// Keys 1 and 2 both fit, and the earlier one wins. Key 3 fits as well but is the piece in the
// customer's hands, so offering it would be no alternative.
TEST_F(DemandRulesTest, AFittingPieceElsewhereIsFoundInDisplayOrder) {
    Place("a", AntArtLevel::Common, 10);                       // key 0
    int32_t first = Place("b", AntArtLevel::Legendary, 20);    // key 1: the first fitting one
    Place("c", AntArtLevel::Legendary, 30);                    // key 2
    int32_t held = Place("held", AntArtLevel::Legendary, 40);  // key 3, featured: excluded from the search
    ASSERT_EQ(held, 3);
    DemandCustomerWishes(AntArtLevel::Legendary);
    rules.NotMeetDemandNpc();
    ASSERT_EQ(log.Keys(), (std::vector<K>{K::FindDemandAnt, K::RefreshComputerData}));
    auto found = log.Last<af::NpcData>(K::FindDemandAnt);
    EXPECT_NE(found, Customer(0));  // a new record
    // The new record repeats the customer's id and type but carries the key of the suggested
    // piece. Writing that key into the customer's own record would swap the piece before the
    // player had agreed.
    EXPECT_EQ(found->configAntHillDataIndex, first);
    EXPECT_EQ(found->npcID, 0);
    EXPECT_EQ(found->npcType, NpcType::Demand);
    EXPECT_EQ(
        log.Last<af::RefreshComputerDataClass>(K::RefreshComputerData)->npcCheckOutData.antHillData.name,
        "b");
    // The checkout data already follows the suggestion, piece b at 20, while the customer's record
    // below still names the held one.
    EXPECT_EQ(rules.npcCheckOutData->antHillData.price, 20);
    EXPECT_EQ(Customer(0)->configAntHillDataIndex, held);  // it holds its piece until the player picks
}

// A failed search sends one answer with no payload and leaves the computer's view unrefreshed, so
// a receiver of this key has no record to read.
TEST_F(DemandRulesTest, NoFittingPieceAnywhereAnswersNotFind) {
    Place("a", AntArtLevel::Common, 10);
    Place("held", AntArtLevel::Rare, 40);
    DemandCustomerWishes(AntArtLevel::Legendary);
    rules.NotMeetDemandNpc();
    ASSERT_EQ(log.Keys(), std::vector<K>{K::NotFindDemandAnt});
    EXPECT_EQ(log.answers[0].payload, nullptr);
}

TEST_F(DemandRulesTest, PickingAPieceByHandSwapsItAndComparesIt) {
    struct Case {
        const char* picked;
        bool isAllMeet;
        bool isDataMeet;
    };
    const Case cases[] = {{"rare", true, false}, {"common", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        shop().ShowAntDataList().clear();
        int32_t rare = Place("rare", AntArtLevel::Rare, 10);
        int32_t common = Place("common", AntArtLevel::Common, 20);
        Place("held", AntArtLevel::Legendary, 30);
        DemandCustomerWishes(AntArtLevel::Rare);

        auto pick = std::make_shared<af::FindSelectAntCompareClass>();
        // The name is wrapped in a string because comparing two char pointers would compare
        // addresses. The keys are taken from this round's placements, as the display was just
        // cleared and refilled.
        int32_t key = std::string(c.picked) == "rare" ? rare : common;
        // The pick arrives in a record separate from the customer's, so the checks below prove
        // that its key was carried over into the customer's record.
        pick->npcData = std::make_shared<af::NpcData>(NpcType::Demand, key, 0);
        pick->count = 1;
        rules.FindSelectAntCompare(pick);

        ASSERT_EQ(log.Keys(), (std::vector<K>{K::RefreshComputerData, K::FindSelectAntCompare}));
        EXPECT_EQ(Customer(0)->configAntHillDataIndex, key);
        // The wish refers to a customer record too, and it must name the new piece, or later
        // comparisons would judge the one given back.
        EXPECT_EQ(rules.npcInNeed->npcData->configAntHillDataIndex, key);
        EXPECT_EQ(rules.npcCheckOutData->antHillData.name, c.picked);
        auto match = Match(K::FindSelectAntCompare);
        EXPECT_EQ(match->isAllMeet, c.isAllMeet);
        // Picking a common piece: the rare one elsewhere still fits.
        EXPECT_EQ(match->isDataMeet, c.isDataMeet);
    }
}

// The drawn price of 750 is doubled to 1500. The piece goes straight to the customer, so the
// display keeps both of its pieces, and the money arrives only with the hand-over: 1 + 1500 =
// 1501. Starting from 1 shows that the amount is added, not assigned.
TEST_F(DemandRulesTest, ANewlyMadePieceIsSoldAtTwiceTheDrawnPriceAndLeavesTheDisplayAlone) {
    Place("held", AntArtLevel::Common, 100);
    Place("other", AntArtLevel::Common, 100);
    DemandCustomerWishes(AntArtLevel::Legendary);
    main().money = 1;
    rules.NpcGetNewAnt(std::make_shared<af::NpcGetNewAntClass>(750));
    auto closed = log.Last<af::NpcClosedTradeClass>(K::NpcClosedTrade);
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->isSell);
    EXPECT_TRUE(closed->isInNeed);
    EXPECT_EQ(shop().ShowAntDataListCount(), 2);
    rules.HereyouGoMoneyPlase();
    EXPECT_EQ(main().money, 1501);
    EXPECT_EQ(main().dayMoney, 1500);
}

TEST_F(DemandRulesTest, SendingTheCustomerAwayEndsTheDealUnsold) {
    Place("held", AntArtLevel::Common, 100);
    DemandCustomerWishes(AntArtLevel::Legendary);
    // A price left over from an earlier deal is planted here; it must be cleared, and the
    // hand-over at the end must credit nothing.
    rules.acceptPrice = 99;
    rules.NotDemandNextNpc();
    EXPECT_EQ(rules.acceptPrice, 0);
    auto closed = log.Last<af::NpcClosedTradeClass>(K::NpcClosedTrade);
    EXPECT_FALSE(closed->isSell);
    EXPECT_TRUE(closed->isContinue);
    EXPECT_TRUE(closed->isInNeed);
    EXPECT_TRUE(closed->isCustomers);
    EXPECT_EQ(shop().ShowAntDataListCount(), 1);
    rules.HereyouGoMoneyPlase();
    EXPECT_EQ(main().money, 0);
}

}  // namespace
}  // namespace aftest
