/*
 * Shifts the price by one decimal place: appending 5 to 20 gives 205, and erasing from 205 gives
 * 20.
 */
#include "shop/panels/price_entry.h"

#include <limits>

namespace af {

int32_t AppendPriceDigit(int32_t number, int digit) {
    if (digit < 0 || digit > 9 || number < 0) return number;
    const int64_t next = static_cast<int64_t>(number) * 10 + digit;
    // Tested before the cap, so an overflowing digit leaves the number unchanged.
    if (next > std::numeric_limits<int32_t>::max()) return number;
    return next > kMaxAskedPrice ? kMaxAskedPrice : static_cast<int32_t>(next);
}

int32_t EraseLastPriceDigit(int32_t number) {
    return number / 10;
}

}  // namespace af
