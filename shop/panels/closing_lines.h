#pragma once
// What a customer says once the trade is decided. The two deal lines bring up the hand-over button.
#include <string_view>

namespace af::closing_lines {

inline constexpr std::string_view kSpecialDeal = "Thank you! \nI Love it!";  // sold to a special customer
inline constexpr std::string_view kDeal = "Make sense! Deal!";               // sold to anyone else
inline constexpr std::string_view kStillWants = "I really want it!";         // not sold, still interested
inline constexpr std::string_view kRefused = "I don't want it!";             // not sold

inline bool IsDealLine(std::string_view line) {
    return line == kSpecialDeal || line == kDeal;
}

}  // namespace af::closing_lines
