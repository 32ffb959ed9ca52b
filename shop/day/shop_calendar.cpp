#include "shop/day/shop_calendar.h"

namespace af {

bool IsTaxDay(int32_t shopCount) {
    if (shopCount == 2 || shopCount == 5 || shopCount == 9) return true;
    return shopCount >= 10 && (shopCount - 10) % 5 == 4;
}

ProgressDots ProgressDotsFor(int32_t day, int32_t shopCount) {
    if (day <= 1) return {2, shopCount};
    if (day == 2) return {3, shopCount - 2};
    if (day == 3) return {4, shopCount - 5};
    // A non-negative remainder even for a shopCount below 9 (a save edited by hand).
    int32_t p = (shopCount - 9) % 5;
    if (p < 0) p += 5;
    return {5, p};
}

}  // namespace af
