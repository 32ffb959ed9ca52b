// Ordinary, random and special customers: which piece each takes, the offers, bargaining, the
// closing of a deal and the hand-over.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "shop/logic/offer_rules.h"
#include "shop_rules_fixture.h"

namespace aftest {
namespace {

using af::BidRange;
using af::NpcType;
using K = LogicType_Send;

// Plays deals step by step against the trading rules and checks the answers, the display and the
// money after each step. A deal runs from NpcPutDownAnt, which ties a piece's key to the customer,
// through NpcCheckOut, which makes an offer, to acceptance or a bargain. Closing then removes a
// sold piece and moves shopNpcID on, while the money arrives only with HereyouGoMoneyPlase.
// Special customers skip the offer, random ones choose their piece through RandomNPC_Up, and stock
// sales bypass the deal. Draws must be queued before the call that consumes them.
class TradingRulesTest : public ShopRulesTest {
protected:
    // Null until a deal has closed since the log was last cleared, so tests that may lack one
    // assert it before reading.
    std::shared_ptr<af::NpcClosedTradeClass> Closed() {
        return log.Last<af::NpcClosedTradeClass>(K::NpcClosedTrade);
    }
    // The rules send the same offer record each time, so a pointer kept from an earlier call shows
    // the values of the newest offer.
    std::shared_ptr<af::NpcOfferPriceClass> Offered() {
        return log.Last<af::NpcOfferPriceClass>(K::NpcOfferPrice);
    }
};

// --- which piece a customer takes -------------------------------------------------------------

TEST_F(TradingRulesTest, OrdinaryCustomersTakeTheFeaturedPieceWhileItIsOnDisplay) {
    Place(100);
    Place(200);
    int32_t featured = Place(300);  // the last placed piece is featured
    SetCustomers({NpcType::Ordinary, NpcType::Ordinary});

    rules.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(Customer(0)));
    EXPECT_EQ(Customer(0)->configAntHillDataIndex, featured);
    // The order matters here: the counter computer is refreshed before the put-down is answered.
    EXPECT_EQ(log.Keys(), (std::vector<K>{K::RefreshComputerData, K::NpcPutDownAnt}));
    EXPECT_EQ(
        log.Last<af::RefreshComputerDataClass>(K::RefreshComputerData)->npcCheckOutData.antHillData.price,
        300);

    // Refused: the featured piece stays, and the next customer goes for it too.
    random.PushFloat(50.0f);
    random.PushFloat(60.0f);
    rules.NpcCheckOut(std::make_shared<af::NpcCheckOutClass>(0));
    // A middle-band customer pays at most twice the offer. The offer is about 60 percent of 300,
    // so 2000 is far past the limit and the deal closes unsold at once.
    Bargain(2000);
    ASSERT_FALSE(Closed()->isSell);
    // The refusal has moved shopNpcID to 1; before that, a request from this customer would have
    // been ignored.
    rules.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(Customer(1)));
    EXPECT_EQ(Customer(1)->configAntHillDataIndex, featured);
}

TEST_F(TradingRulesTest, PutDownAnswersWithTheRequestsOwnPayload) {
    Place(100);
    SetCustomers({NpcType::Ordinary});
    // The request is held so that the answer can be compared by pointer; a copy with equal
    // contents would fail.
    auto request = std::make_shared<af::NpcPutDownAntClass>(Customer(0));
    rules.NpcPutDownAnt(request);
    EXPECT_EQ(log.Last<af::NpcPutDownAntClass>(K::NpcPutDownAnt), request);
}

TEST_F(TradingRulesTest, AfterTheFeaturedPieceIsSoldTheNextOneIsDrawnInDisplayOrder) {
    Place(100);  // key 0
    Place(200);  // key 1
    Place(300);  // key 2, featured
    SetCustomers({NpcType::Ordinary, NpcType::Ordinary});
    // No integer is scripted for the first customer, because a featured piece still on display is
    // taken without a draw.
    PutDownAndCheckOut(0, 50.0f, 80.0f);
    rules.AcceptOfferPrice();
    ASSERT_FALSE(shop().ShowAntDataList().contains(2));

    random.PushInt(1);  // entry number 1 in display order: key 1
    rules.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(Customer(1)));
    EXPECT_EQ(Customer(1)->configAntHillDataIndex, 1);
    EXPECT_EQ(shop().flagIndex, 1);  // and it becomes the featured piece
}

TEST_F(TradingRulesTest, DisplayOrderReusesTheLastFreedPlace) {
    Place(100);  // key 0
    Place(200);  // key 1
    Place(300);  // key 2
    // Key and place are chosen separately. Keys 0 and 1 become free, and the place of key 1 is on
    // top of the freed ones, so the next piece gets key 0 in the second place and the one after
    // gets key 1 in the first. Walking the places then reads 1, 0, 2.
    shop().RemoveShowAntDataList(0);
    shop().RemoveShowAntDataList(1);
    // The workshop's next two pieces: the lowest free key, in the place freed last first.
    EXPECT_EQ(Place(400), 0);  // place of key 1 (freed last)
    EXPECT_EQ(Place(500), 1);  // place of key 0
    std::vector<int32_t> order;
    for (const auto& entry : shop().ShowAntDataList())
        order.push_back(entry.key);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 0, 2}));

    // A random customer takes the first piece in that order that is not featured (key 1 is).
    SetCustomers({NpcType::RandomNPC});
    auto npc = Customer(0);
    rules.RandomNPC_Up(npc);
    EXPECT_EQ(npc->configAntHillDataIndex, 0);
}

TEST_F(TradingRulesTest, FullDisplayReplacesTheFirstPieceInDisplayOrder) {
    // Twelve pieces fill the display.
    for (int i = 0; i < 12; ++i)
        Place(100 + i);
    // With a single gap there is one free key and one free place, so the refill restores the
    // original order.
    shop().RemoveShowAntDataList(5);
    Place("Ant Art 002", af::AntArtLevel::Rare, 999);  // fills key 5 in its own place
    // Display order is now 0..11; the thirteenth piece goes in place of key 0.
    EXPECT_EQ(Place("Ant Art 001", af::AntArtLevel::Legendary, 5000), 0);
    // The count stays at twelve because the old piece is overwritten, and the newcomer is featured
    // under the reused key 0.
    EXPECT_EQ(shop().ShowAntDataListCount(), 12);
    EXPECT_EQ(shop().flagName, "Ant Art 001");
    EXPECT_EQ(shop().ShowAntDataList().begin()->key, 0);

    SetCustomers({NpcType::Ordinary});
    rules.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(Customer(0)));
    EXPECT_EQ(Customer(0)->configAntHillDataIndex, 0);
    EXPECT_EQ(rules.npcCheckOutData->antHillData.price, 5000);
}

TEST_F(TradingRulesTest, EmptyDisplayLeavesTheCustomerEmptyHandedAndTheDealUnsold) {
    SetCustomers({NpcType::Ordinary});
    // A leftover from an earlier deal. Check-out must clear it, or a later hand-over could pay out
    // for a sale that never took place.
    rules.acceptPrice = 55;
    rules.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(Customer(0)));
    EXPECT_EQ(Customer(0)->configAntHillDataIndex, -1);
    EXPECT_EQ(shop().flagIndex, -1);
    EXPECT_EQ(log.Keys(), std::vector<K>{K::NpcPutDownAnt});  // nothing for the counter computer

    // No floats are scripted: without a piece there is nothing to price, so check-out goes
    // straight to closing.
    rules.NpcCheckOut(std::make_shared<af::NpcCheckOutClass>(0));
    EXPECT_EQ(rules.acceptPrice, 0);
    EXPECT_EQ(log.Count(K::NpcOfferPrice), 0);
    ASSERT_NE(Closed(), nullptr);
    EXPECT_FALSE(Closed()->isSell);
    EXPECT_TRUE(Closed()->isContinue);
    EXPECT_FALSE(Closed()->isCustomers);
}

TEST_F(TradingRulesTest, RequestsForAnotherCustomerAreIgnored) {
    Place(100);
    SetCustomers({NpcType::Ordinary, NpcType::Demand});
    // SetCustomers leaves customer 0 at the counter, so both requests below carry the wrong id and
    // must change nothing and send nothing.
    rules.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(Customer(1)));
    EXPECT_EQ(Customer(1)->configAntHillDataIndex, -1);
    rules.NpcInNeed(Customer(1));
    EXPECT_TRUE(log.answers.empty());
    EXPECT_EQ(rules.npcInNeed, nullptr);
}

// --- random customers --------------------------------------------------------------------------

TEST_F(TradingRulesTest, RandomCustomerNeverGetsTheFeaturedPiece) {
    int32_t only = Place(100);
    SetCustomers({NpcType::Ordinary, NpcType::RandomNPC});
    auto randomNpc = Customer(1);
    rules.RandomNPC_Up(randomNpc);
    // Only the featured piece on display: the random customer leaves without a deal.
    EXPECT_EQ(randomNpc->configAntHillDataIndex, -2);
    EXPECT_EQ(shop().flagIndex, only);
    ASSERT_EQ(log.Keys(), std::vector<K>{K::NpcClosedTrade});
    EXPECT_TRUE(Closed()->isRandomNPC);
    EXPECT_FALSE(Closed()->isSell);
    EXPECT_EQ(Closed()->closedTradeNpcID, 1);
    EXPECT_EQ(rules.shopNpcID, 0);  // the customer at the counter is still being served
    EXPECT_TRUE(Closed()->isCustomers);

    // With a second piece it takes that one, and the answer is its own payload.
    log.Clear();
    int32_t other = Place(200);
    // Place features the newest piece, so the flag is moved back; otherwise the new piece would be
    // the one the random customer may not take.
    shop().flagIndex = only;
    // Back to undecided, since a customer still at -2 would be closed again without looking at the
    // display.
    randomNpc->configAntHillDataIndex = -1;
    rules.RandomNPC_Up(randomNpc);
    EXPECT_EQ(randomNpc->configAntHillDataIndex, other);
    EXPECT_EQ(log.Last<af::NpcData>(K::RandomNPC_Up), randomNpc);
    EXPECT_EQ(shop().flagIndex, only);
}

TEST_F(TradingRulesTest, RandomCustomerWhoDecidedOnNothingIsClosedAndSkipped) {
    Place(100);
    Place(200);
    SetCustomers({NpcType::Ordinary, NpcType::RandomNPC});
    // Two pieces are on display, so one is free to take; the -2 alone makes the customer leave.
    Customer(1)->configAntHillDataIndex = -2;
    rules.RandomNPC_Up(Customer(1));
    EXPECT_TRUE(Closed()->isRandomNPC);
    EXPECT_EQ(Customer(1)->configAntHillDataIndex, -2);

    // The first customer's deal ends; nobody with a deal is left.
    PutDownAndCheckOut(0, 50.0f, 80.0f);
    rules.AcceptOfferPrice();
    // Closing customer 0 steps over customer 1, who has no deal, and ends one past the list of
    // two.
    EXPECT_EQ(rules.shopNpcID, 2);
    EXPECT_FALSE(Closed()->isCustomers);
    EXPECT_FALSE(Closed()->isRandomNPC);
}

TEST_F(TradingRulesTest, RandomCustomerAtTheCounterKeepsItsPiece) {
    Place(100);  // key 0, taken by the random customer
    int32_t featured = Place(200);
    SetCustomers({NpcType::RandomNPC});
    rules.RandomNPC_Up(Customer(0));
    ASSERT_EQ(Customer(0)->configAntHillDataIndex, 0);
    // The customer arrives with key 0 already chosen, so putting down neither switches it to the
    // featured piece nor moves the flag.
    rules.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(Customer(0)));
    EXPECT_EQ(Customer(0)->configAntHillDataIndex, 0);
    EXPECT_EQ(shop().flagIndex, featured);
    EXPECT_EQ(rules.npcCheckOutData->antHillData.price, 100);
}

// --- offers --------------------------------------------------------------------------------

TEST_F(TradingRulesTest, FirstSaleOfTheGameIsOfferedEstimateTimesOnePointTwo) {
    // A count of 1 switches on the fixed opening offer, 100 x 1.2 = 120 in the top band, whatever
    // the scripted draws would have given.
    data.ExcavateData().count = 1;
    Place(100);
    SetCustomers({NpcType::Ordinary});
    PutDownAndCheckOut(0, 5.0f, 30.0f);  // a low-band draw does not matter
    auto offer = Offered();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->bidRange, BidRange::Greater_100);
    EXPECT_EQ(offer->price, 120);
    EXPECT_FALSE(offer->isTow);
    EXPECT_EQ(offer->npcID, 0);
}

TEST_F(TradingRulesTest, OfferIsTheOneReusedRecordWithTheBandAndPrice) {
    // Any count past the first sale lets the band and percent draws decide.
    data.ExcavateData().count = 4;
    Place(250);
    Place(300);
    SetCustomers({NpcType::Ordinary, NpcType::Ordinary});
    PutDownAndCheckOut(0, 40.0f, 80.0f);
    auto first = Offered();
    EXPECT_EQ(first, rules.npcOfferPrice);
    EXPECT_EQ(first->bidRange, BidRange::In_50_And_100);
    // The expected price comes from the same helper, so this test pins which percent and estimate
    // are used and leaves rounding to that helper.
    EXPECT_EQ(first->price, af::PriceAtPercent(80.0f, 300));
    EXPECT_EQ(rules.npcCheckOutIndex, 1);
    rules.AcceptOfferPrice();

    // The featured piece was sold, so the second customer draws among what is left: a single
    // entry, number 0.
    random.PushInt(0);
    PutDownAndCheckOut(1, 90.0f, 133.3f);
    EXPECT_EQ(Offered(), first);
    EXPECT_EQ(first->bidRange, BidRange::Greater_100);
    EXPECT_EQ(first->price, af::PriceAtPercent(133.3f, 250));
    EXPECT_EQ(first->npcID, 1);
}

TEST_F(TradingRulesTest, PriceEntryGetsTheOfferAndTheEstimate) {
    Place(321);
    SetCustomers({NpcType::Ordinary});
    PutDownAndCheckOut(0, 40.0f, 60.0f);
    rules.GetNpcPrite();
    auto prices = log.Last<af::GetNpcPriteClass>(K::GetNpcPrite);
    ASSERT_NE(prices, nullptr);
    // Compared with the offer itself, so the price entry must show exactly what the customer was
    // told.
    EXPECT_EQ(prices->npcPrice, Offered()->price);
    EXPECT_EQ(prices->estPrice, 321);
}

// --- bargaining ---------------------------------------------------------------------------

TEST_F(TradingRulesTest, BargainLimitsThroughTheCounter) {
    struct Case {
        float r;  // band draw
        float d;  // percent of the estimate 100
        int32_t asked;
        bool sold;
    };
    // The limit depends on the band: twice the offer in the middle, 2 x 90 = 180, and 1.2 times in
    // the top band, 1.2 x 150 = 180. The limit itself is still accepted. In the last row the ask
    // is under the offer, so even a low-band customer buys at once, for the 30 asked.
    const Case cases[] = {
        {50.0f, 90.0f, 180, true},                                // offer 90 in the middle band
        {50.0f, 90.0f, 181, false},  {80.0f, 150.0f, 180, true},  // offer 150 in the high band
        {80.0f, 150.0f, 181, false}, {80.0f, 150.0f, 150, true},  // asking the offer itself
        {10.0f, 40.0f, 30, true},                                 // asking below a low offer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " d " << c.d << " asked " << c.asked);
        // A refused piece from the row before would still be on display, so each row starts empty.
        shop().ShowAntDataList().clear();
        int32_t key = Place(100);
        main().money = 1000;
        main().dayMoney = 10;
        SetCustomers({NpcType::Ordinary});
        log.Clear();
        PutDownAndCheckOut(0, c.r, c.d);
        Bargain(c.asked);

        ASSERT_EQ(log.Count(K::NpcClosedTrade), 1);
        EXPECT_EQ(log.Count(K::NpcOfferPrice), 1);  // no second offer outside the low band
        EXPECT_EQ(Closed()->isSell, c.sold);
        EXPECT_FALSE(Closed()->isContinue);
        EXPECT_EQ(shop().ShowAntDataList().contains(key), !c.sold);
        EXPECT_EQ(main().money, 1000);  // nothing is credited before the hand-over

        // Called for refused rows as well, where it must credit nothing and fire no ShowMoney.
        rules.HereyouGoMoneyPlase();
        EXPECT_EQ(main().money, c.sold ? 1000 + c.asked : 1000);
        EXPECT_EQ(main().dayMoney, c.sold ? 10 + c.asked : 10);
        EXPECT_EQ(log.showMoney, c.sold ? 1 : 0);
    }
}

TEST_F(TradingRulesTest, LowBandCustomerMakesOneSecondOffer) {
    struct Case {
        float r;  // second band draw
        float d;  // second percent, estimate 100
        BidRange band;
        int32_t price;
        int32_t secondAsk;
        bool sold;
    };
    // The first offer is 40 and the first ask 100. A new percent price the ask already reaches
    // stands as it is; one above the ask, such as 120, is replaced by the middle of first offer
    // and ask. The band then sets the limit as for a first offer. A band draw of 10, which is low
    // for a first offer, gives the middle band here.
    const Case cases[] = {
        {10.0f, 70.0f, BidRange::In_50_And_100, 70, 140, true},  // 100 >= 70: stays 70; 2 x 70 >= 140
        {10.0f, 70.0f, BidRange::In_50_And_100, 70, 141, false},
        {80.0f, 120.0f, BidRange::Greater_100, 70, 84, true},  // (40 + 100) / 2; 1.2 x 70 = 84
        {80.0f, 120.0f, BidRange::Greater_100, 70, 85, false},
        {80.0f, 120.0f, BidRange::Greater_100, 70, 70, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " d " << c.d << " second ask " << c.secondAsk);
        shop().ShowAntDataList().clear();
        Place(100);
        main().money = 0;
        SetCustomers({NpcType::Ordinary});
        log.Clear();
        PutDownAndCheckOut(0, 10.0f, 40.0f);
        ASSERT_EQ(Offered()->bidRange, BidRange::Less_50);
        ASSERT_EQ(Offered()->price, 40);

        // Bargain itself draws the second band and percent, so these are queued after the first
        // offer has used its own pair.
        random.PushFloat(c.r);
        random.PushFloat(c.d);
        Bargain(100);
        ASSERT_EQ(log.Count(K::NpcClosedTrade), 0);
        ASSERT_EQ(log.Count(K::NpcOfferPrice), 2);
        EXPECT_TRUE(Offered()->isTow);
        EXPECT_EQ(Offered()->bidRange, c.band);
        EXPECT_EQ(Offered()->price, c.price);
        // False means the second offer is spent, so the next bargain closes the deal either way.
        EXPECT_FALSE(rules.isSecondQuotation);

        Bargain(c.secondAsk);
        ASSERT_EQ(log.Count(K::NpcClosedTrade), 1);
        EXPECT_EQ(Closed()->isSell, c.sold);
        EXPECT_TRUE(rules.isSecondQuotation);  // re-armed for the next deal
        rules.HereyouGoMoneyPlase();
        // A sale pays the second ask, not the offer of 70.
        EXPECT_EQ(main().money, c.sold ? c.secondAsk : 0);
    }
}

TEST_F(TradingRulesTest, AcceptingASecondOfferPaysThatOffer) {
    Place(100);
    SetCustomers({NpcType::Ordinary});
    PutDownAndCheckOut(0, 10.0f, 40.0f);
    random.PushFloat(80.0f);
    random.PushFloat(120.0f);
    Bargain(100);
    ASSERT_EQ(Offered()->price, 70);
    // The second offer is (40 + 100) / 2 = 70. Accepting must pay that, neither the first 40 nor
    // the 100 asked.
    rules.AcceptOfferPrice();
    EXPECT_TRUE(Closed()->isSell);
    rules.HereyouGoMoneyPlase();
    EXPECT_EQ(main().money, 70);
}

TEST_F(TradingRulesTest, NegativeAskedPriceIsTakenAsZero) {
    Place(100);
    SetCustomers({NpcType::Ordinary});
    main().money = 500;
    PutDownAndCheckOut(0, 50.0f, 90.0f);
    Bargain(-300);
    // Zero is below the offer of 90, so the deal is sold, for nothing. Without the floor, the
    // hand-over would take 300 from the player.
    EXPECT_TRUE(Closed()->isSell);
    rules.HereyouGoMoneyPlase();
    EXPECT_EQ(main().money, 500);
}

// --- closing and hand-over ---------------------------------------------------------------

TEST_F(TradingRulesTest, AcceptedSaleIsCreditedExactlyOnceAtTheHandOver) {
    int32_t key = Place(200);
    SetCustomers({NpcType::Ordinary, NpcType::Ordinary});
    main().money = 50;
    // 75 percent of 200 is 150, which brings the 50 in hand to 200 at the hand-over.
    PutDownAndCheckOut(0, 50.0f, 75.0f);
    rules.AcceptOfferPrice();
    auto closed = Closed();
    EXPECT_TRUE(closed->isSell);
    EXPECT_TRUE(closed->isCustomers);
    EXPECT_EQ(closed->closedTradeNpcID, 0);
    EXPECT_FALSE(shop().ShowAntDataList().contains(key));
    // The key stays readable after the piece itself has left the display.
    EXPECT_EQ(rules.npcCheckOutIndex, key);
    EXPECT_EQ(rules.shopNpcID, 1);
    EXPECT_EQ(main().money, 50);

    rules.HereyouGoMoneyPlase();
    EXPECT_EQ(main().money, 200);
    EXPECT_EQ(main().dayMoney, 150);
    EXPECT_EQ(log.showMoney, 1);
    // The first hand-over uses up the accepted price, so a repeated call finds nothing to credit
    // and stays silent.
    rules.HereyouGoMoneyPlase();  // a second hand-over without a new sale
    EXPECT_EQ(main().money, 200);
    EXPECT_EQ(log.showMoney, 1);
}

TEST_F(TradingRulesTest, RefusedBargainLeavesNothingToHandOver) {
    Place(100);
    SetCustomers({NpcType::Ordinary});
    PutDownAndCheckOut(0, 50.0f, 90.0f);
    // The limit is 2 x 90 = 180, so 1000 is refused outright.
    Bargain(1000);
    ASSERT_FALSE(Closed()->isSell);
    rules.HereyouGoMoneyPlase();
    EXPECT_EQ(main().money, 0);
    EXPECT_EQ(log.showMoney, 0);
}

TEST_F(TradingRulesTest, MoneySaturatesInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Place(1000);
    SetCustomers({NpcType::Ordinary});
    // The sale brings about 900, but only 10 and 5 are left below the 32-bit maximum. Both totals
    // must stop there, since signed overflow is undefined.
    main().money = kMax - 10;
    main().dayMoney = kMax - 5;
    PutDownAndCheckOut(0, 50.0f, 90.0f);
    rules.AcceptOfferPrice();
    rules.HereyouGoMoneyPlase();
    EXPECT_EQ(main().money, kMax);
    EXPECT_EQ(main().dayMoney, kMax);
}

TEST_F(TradingRulesTest, SpecialCustomerBuysAtFiveTimesTheEstimate) {
    struct Case {
        int32_t estimate;
        int32_t expected;
    };
    // The last estimate times five is 5,000,000,000, past the 32-bit range, so the price stops at
    // the maximum. An estimate of zero still counts as a sale.
    const Case cases[] = {
        {100, 500}, {333, 1665}, {0, 0}, {1'000'000'000, std::numeric_limits<int32_t>::max()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.estimate);
        shop().ShowAntDataList().clear();
        int32_t key = Place(c.estimate);
        main().money = 0;
        SetCustomers({NpcType::Special});
        log.Clear();
        // Putting down comes first because it picks the piece that check-out prices and removes.
        // No draws are scripted, as the price is fixed.
        rules.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(Customer(0)));
        rules.SpecialNpcCheckOut(Customer(0));
        EXPECT_EQ(log.Count(K::NpcOfferPrice), 0);  // no haggling
        EXPECT_TRUE(Closed()->isSell);
        EXPECT_FALSE(shop().ShowAntDataList().contains(key));
        EXPECT_EQ(rules.acceptPrice, c.expected);
        rules.HereyouGoMoneyPlase();
        EXPECT_EQ(main().money, c.expected);
    }
}

TEST_F(TradingRulesTest, ClosingReportsWhetherCustomersAreLeft) {
    Place(100);
    Place(200);
    SetCustomers({NpcType::Ordinary, NpcType::Ordinary});
    rules.isInNeed = true;
    // The third argument comes back as isContinue. Each call closes the customer at the counter
    // and moves on, so of two customers one is left after this call and none after the next.
    rules.ClosedTrade(false, false, true);
    EXPECT_TRUE(Closed()->isCustomers);
    EXPECT_TRUE(Closed()->isContinue);
    EXPECT_TRUE(Closed()->isInNeed);
    EXPECT_EQ(Closed()->closedTradeNpcID, 0);
    rules.ClosedTrade(false, false, false);
    EXPECT_FALSE(Closed()->isCustomers);
    EXPECT_EQ(Closed()->closedTradeNpcID, 1);
    EXPECT_EQ(shop().ShowAntDataListCount(), 2);  // unsold deals leave the display alone
}

// --- stock panel ---------------------------------------------------------------------------

TEST_F(TradingRulesTest, StockSaleCreditsAtOnceAndRemovesThePiece) {
    Place(100);
    int32_t key = Place(200);
    SetCustomers({NpcType::Ordinary});
    rules.shopNpcID = 0;
    main().money = 7;
    // The credit is the price in the request, 400, not the estimate of 200: 7 + 400 = 407. The
    // sale sends no answer and leaves the customer at the counter, so it cannot disturb an open
    // deal.
    rules.StockSold(std::make_shared<af::StockSoldClass>(400, key));
    EXPECT_EQ(main().money, 407);
    EXPECT_EQ(main().dayMoney, 400);
    EXPECT_FALSE(shop().ShowAntDataList().contains(key));
    EXPECT_EQ(log.showMoney, 1);
    EXPECT_EQ(rules.shopNpcID, 0);
    EXPECT_TRUE(log.answers.empty());

    // A key no longer on display sells nothing.
    rules.StockSold(std::make_shared<af::StockSoldClass>(400, key));
    EXPECT_EQ(main().money, 407);
    EXPECT_EQ(log.showMoney, 1);
}

}  // namespace
}  // namespace aftest
