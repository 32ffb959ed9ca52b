#pragma once
// Money as the player reads it: plain digits below 1000, groups of three digits separated by commas
// from 1000 on ("0,000": 1000 is "1,000", 1234567 is "1,234,567"). Negative amounts keep their sign
// in front ("-1,500").
#include <cstdint>
#include <string>

namespace af {

std::string FormatMoney(int64_t amount);

}  // namespace af
