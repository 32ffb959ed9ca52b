#pragma once
// The counter-price typed on the keypad. A digit appends to the number, "no" erases the last digit.
// The customer hears at most kMaxAskedPrice: a larger number is replaced by it, and a digit that
// would no longer fit a 32-bit price is ignored rather than wrapped.
#include <cstdint>

namespace af {

inline constexpr int32_t kMaxAskedPrice = 2000;

// `number` with `digit` (0..9) appended, then capped; a digit outside 0..9 changes nothing.
int32_t AppendPriceDigit(int32_t number, int digit);
// `number` without its last digit ("no").
int32_t EraseLastPriceDigit(int32_t number);

}  // namespace af
