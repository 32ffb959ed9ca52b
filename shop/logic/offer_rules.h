#pragma once
// What a customer offers for a piece and how the customer answers a price the player names.
//
// All prices are computed in single precision and truncated toward zero, as the counter has always
// shown them; the estimate is the piece's antHillData.price. A float draw includes both ends.
//
// Offer bands, by a draw r from 0 to 100:
//   r < 32         Less_50        30 % to 50 % of the estimate
//   32 <= r <= 64  In_50_And_100  50 % to 100 %
//   r > 64         Greater_100    100 % to 200 %
// The very first piece of the game (ConfigExcavateData.count 1) always gets estimate x 1.2.
#include <cstdint>

#include "framework/logic/logic_types.h"
#include "platform/random/random.h"

namespace af {

using BidRange = NpcOfferPriceClass::BidRange;

struct Offer {
    BidRange bidRange = BidRange::Less_50;
    int32_t price = 0;

    bool operator==(const Offer&) const = default;
};

// A float price truncated toward zero, held inside the int32 range (NaN reads as 0).
int32_t TruncatePrice(float price);

// d / 100 x estimate, d in percent.
int32_t PriceAtPercent(float d, int32_t estimate);

// estimate x 1.2: the fixed offer for the game's first sale.
int32_t FirstSalePrice(int32_t estimate);

// The band a draw r (0 to 100) falls in.
BidRange BandOfDraw(float r);

// The customer's first offer. Draws r (0..100) and then d in the band's range; with
// excavateCount 1 it still draws r (the draw order stays the same) but offers FirstSalePrice.
Offer DrawFirstOffer(int32_t estimate, int32_t excavateCount, Random& random);

// A low-band customer's second offer after the player asked `asked`: r (0..100) <= 50 gives
// In_50_And_100 with d 50..100, otherwise Greater_100 with d 100..200. When the player asked less
// than that, the customer meets in the middle of its old offer and the asked price instead.
Offer DrawSecondOffer(int32_t estimate, int32_t oldPrice, int32_t asked, Random& random);

// How a customer answers the price `asked` against its offer.
enum class BargainAnswer {
    Sold,         // at the asked price
    NotSold,      // the customer leaves
    SecondOffer,  // (low band, once per deal) the customer makes another offer
};
BargainAnswer JudgeBargain(const Offer& offer, int32_t asked, bool isSecondQuotation);

}  // namespace af
