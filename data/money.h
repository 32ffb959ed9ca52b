#pragma once
// Money and counters are 32-bit in the save files. Adding to them saturates at the ends of the range
// instead of wrapping, so a very rich player never sees a negative balance.
#include <cstdint>
#include <limits>

namespace af {

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace af
