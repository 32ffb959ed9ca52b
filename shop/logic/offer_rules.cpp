/*
 * Draws a customer's offers and judges the price asked in return. A draw picks a band, a second
 * draw picks a percentage within it, and TruncatePrice turns the result into whole money. The band
 * travels with the price in Offer, because JudgeBargain decides by it how far above the offer the
 * player may go.
 */
#include "shop/logic/offer_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace af {

int32_t TruncatePrice(float price) {
    // NaN and out-of-range values are caught first, because converting them to int32_t is
    // undefined. -2^31 itself is a valid int32, hence the strict comparison on that side.
    if (std::isnan(price)) return 0;
    // 2^31 is the first float past the int32 range; the conversion itself truncates toward zero.
    if (price >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (price < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(price);
}

int32_t PriceAtPercent(float d, int32_t estimate) {
    return TruncatePrice(d / 100.0f * static_cast<float>(estimate));
}

int32_t FirstSalePrice(int32_t estimate) {
    return TruncatePrice(static_cast<float>(estimate) * 1.2f);
}

BidRange BandOfDraw(float r) {
    if (r < 32.0f) return BidRange::Less_50;
    if (r <= 64.0f) return BidRange::In_50_And_100;
    return BidRange::Greater_100;
}

namespace {

float DrawPercent(BidRange band, Random& random) {
    switch (band) {
        case BidRange::Less_50:
            return random.Range(30.0f, 50.0f);
        case BidRange::In_50_And_100:
            return random.Range(50.0f, 100.0f);
        case BidRange::Greater_100:
            // Leaves the switch for the shared return below.
            break;
    }
    return random.Range(100.0f, 200.0f);
}

}  // namespace

Offer DrawFirstOffer(int32_t estimate, int32_t excavateCount, Random& random) {
    float r = random.Range(0.0f, 100.0f);
    // The high band is stored along with the fixed price, so bargaining follows that band's rule:
    // estimate 100 offers 120, and an ask of up to 144 sells.
    if (excavateCount == 1) return {BidRange::Greater_100, FirstSalePrice(estimate)};
    BidRange band = BandOfDraw(r);
    return {band, PriceAtPercent(DrawPercent(band, random), estimate)};
}

Offer DrawSecondOffer(int32_t estimate, int32_t oldPrice, int32_t asked, Random& random) {
    float r = random.Range(0.0f, 100.0f);
    BidRange band = r <= 50.0f ? BidRange::In_50_And_100 : BidRange::Greater_100;
    int32_t price = PriceAtPercent(DrawPercent(band, random), estimate);
    if (asked < price) {
        // With an old offer of 40, an ask of 60 and a drawn price of 75, the new price is (40 +
        // 60) / 2 = 50. The sum is 64-bit so that two large prices cannot overflow. The drawn band
        // is kept even though the price changed.
        int64_t middle = (static_cast<int64_t>(oldPrice) + asked) / 2;
        price = static_cast<int32_t>(std::max<int64_t>(middle, 0));
    }
    return {band, price};
}

BargainAnswer JudgeBargain(const Offer& offer, int32_t asked, bool isSecondQuotation) {
    if (offer.price >= asked) return BargainAnswer::Sold;
    switch (offer.bidRange) {
        case BidRange::Greater_100:
            return static_cast<float>(offer.price) * 1.2f >= static_cast<float>(asked)
                       ? BargainAnswer::Sold
                       : BargainAnswer::NotSold;
        case BidRange::In_50_And_100:
            // An offer of 80 sells at up to 160. Doubling in 64 bits keeps a large offer from
            // overflowing.
            return 2 * static_cast<int64_t>(offer.price) >= asked ? BargainAnswer::Sold
                                                                  : BargainAnswer::NotSold;
        case BidRange::Less_50:
            break;
    }
    return isSecondQuotation ? BargainAnswer::SecondOffer : BargainAnswer::NotSold;
}

}  // namespace af
