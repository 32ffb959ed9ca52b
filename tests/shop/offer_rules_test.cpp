// The customer's offers and answers to a named price, as pure rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/random/random.h"
#include "shop/logic/offer_rules.h"

namespace af {
namespace {

TEST(OfferRules, PricesAreSinglePrecisionTruncatedTowardZero) {
    struct Case {
        float d;
        int32_t estimate;
        int32_t expected;
    };
    // d / 100 x estimate, computed in float and cut toward zero (never rounded up).
    const Case cases[] = {
        {30.0f, 99, static_cast<int32_t>(30.0f / 100.0f * 99.0f)},      // 29.7 -> 29
        {50.0f, 101, 50},                                               // 50.5 -> 50
        {99.9f, 1000, static_cast<int32_t>(99.9f / 100.0f * 1000.0f)},  // 999.0 in float
        {200.0f, 7, 14},
        {100.0f, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PriceAtPercent(c.d, c.estimate), c.expected) << c.d << "% of " << c.estimate;
    EXPECT_EQ(PriceAtPercent(30.0f, 99), 29);
}

TEST(OfferRules, TruncationStaysInsideTheInt32Range) {
    EXPECT_EQ(TruncatePrice(-0.9f), 0);
    EXPECT_EQ(TruncatePrice(std::nanf("")), 0);
    EXPECT_EQ(TruncatePrice(3.0e9f), std::numeric_limits<int32_t>::max());
    // 200 % of the largest estimate would overflow a plain conversion.
    EXPECT_EQ(PriceAtPercent(200.0f, std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
}

TEST(OfferRules, FirstSaleIsEstimateTimesOnePointTwoWhateverTheDraw) {
    struct Case {
        int32_t estimate;
        int32_t expected;
    };
    const Case cases[] = {{100, 120}, {7, 8}, {0, 0}, {1234, static_cast<int32_t>(1234.0f * 1.2f)}};
    for (float r : {0.0f, 31.0f, 50.0f, 100.0f}) {
        for (const Case& c : cases) {
            ScriptedRandom random;
            random.PushFloat(r);
            Offer offer = DrawFirstOffer(c.estimate, 1, random);
            EXPECT_EQ(offer.bidRange, BidRange::Greater_100);
            EXPECT_EQ(offer.price, c.expected) << "estimate " << c.estimate << ", r " << r;
        }
    }
}

TEST(OfferRules, BandsSplitTheDrawAt32And64) {
    struct Case {
        float r;
        BidRange band;
    };
    const Case cases[] = {
        {0.0f, BidRange::Less_50},        {31.99f, BidRange::Less_50},     {32.0f, BidRange::In_50_And_100},
        {64.0f, BidRange::In_50_And_100}, {64.01f, BidRange::Greater_100}, {100.0f, BidRange::Greater_100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BandOfDraw(c.r), c.band) << "r " << c.r;
}

TEST(OfferRules, EachBandDrawsItsPercentRange) {
    struct Case {
        float r;
        float d;  // queued; clamped into the band's range by the draw
        BidRange band;
        float usedD;
    };
    const Case cases[] = {
        {10.0f, 40.0f, BidRange::Less_50, 40.0f},
        {10.0f, 90.0f, BidRange::Less_50, 50.0f},  // the low band never offers more than half
        {40.0f, 90.0f, BidRange::In_50_And_100, 90.0f},
        {40.0f, 10.0f, BidRange::In_50_And_100, 50.0f},
        {80.0f, 150.0f, BidRange::Greater_100, 150.0f},
        {80.0f, 250.0f, BidRange::Greater_100, 200.0f},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        random.PushFloat(c.r);
        random.PushFloat(c.d);
        Offer offer = DrawFirstOffer(333, 2, random);
        EXPECT_EQ(offer.bidRange, c.band) << "r " << c.r;
        EXPECT_EQ(offer.price, PriceAtPercent(c.usedD, 333)) << "r " << c.r << " d " << c.d;
    }
}

TEST(OfferRules, BargainLimitsPerBand) {
    struct Case {
        BidRange band;
        int32_t offer;
        int32_t asked;
        bool isSecondQuotation;
        BargainAnswer expected;
    };
    const Case cases[] = {
        // Asking no more than the offer always sells.
        {BidRange::Less_50, 40, 40, true, BargainAnswer::Sold},
        {BidRange::In_50_And_100, 90, 10, true, BargainAnswer::Sold},
        // The middle band pays up to twice its offer.
        {BidRange::In_50_And_100, 90, 180, true, BargainAnswer::Sold},
        {BidRange::In_50_And_100, 90, 181, true, BargainAnswer::NotSold},
        // The high band pays up to 1.2 times its offer.
        {BidRange::Greater_100, 150, 180, true, BargainAnswer::Sold},
        {BidRange::Greater_100, 150, 181, true, BargainAnswer::NotSold},
        // The low band offers again once, then refuses.
        {BidRange::Less_50, 40, 100, true, BargainAnswer::SecondOffer},
        {BidRange::Less_50, 40, 41, false, BargainAnswer::NotSold},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeBargain({c.band, c.offer}, c.asked, c.isSecondQuotation), c.expected)
            << "band " << static_cast<int>(c.band) << " offer " << c.offer << " asked " << c.asked;
}

TEST(OfferRules, MiddleBandLimitDoesNotOverflow) {
    EXPECT_EQ(JudgeBargain({BidRange::In_50_And_100, 1'500'000'000}, 2'000'000'000, true),
              BargainAnswer::Sold);
}

TEST(OfferRules, LowBandSecondOffer) {
    struct Case {
        float r;
        float d;
        BidRange band;
        int32_t price;
    };
    // Offer 40 on an estimate of 100, the player asks 100.
    const Case cases[] = {
        {10.0f, 70.0f, BidRange::In_50_And_100, 70},    // 100 >= 70: the new offer stands
        {50.0f, 100.0f, BidRange::In_50_And_100, 100},  // r 50 is still the middle band; 100 = asked stands
        {80.0f, 120.0f, BidRange::Greater_100, 70},     // 100 < 120: (40 + 100) / 2
        {80.0f, 101.0f, BidRange::Greater_100, 70},     // just above the asked price: the middle too
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        random.PushFloat(c.r);
        random.PushFloat(c.d);
        Offer offer = DrawSecondOffer(100, 40, 100, random);
        EXPECT_EQ(offer.bidRange, c.band) << "r " << c.r;
        EXPECT_EQ(offer.price, c.price) << "r " << c.r << " d " << c.d;
    }
}

TEST(OfferRules, SecondOfferMiddleIsTruncatedAndNeverNegative) {
    ScriptedRandom random;
    random.PushFloat(80.0f);
    random.PushFloat(150.0f);
    EXPECT_EQ(DrawSecondOffer(100, 41, 100, random).price, 70);  // (41 + 100) / 2 = 70.5 -> 70
    random.PushFloat(80.0f);
    random.PushFloat(150.0f);
    EXPECT_EQ(DrawSecondOffer(100, 0, 0, random).price, 0);
}

}  // namespace
}  // namespace af
