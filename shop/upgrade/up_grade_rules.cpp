#include "shop/upgrade/up_grade_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace af::upgrade {

int32_t Price(int32_t level) {
    // 1.5^n is exact in a double up to n = 33, far past any table; above INT32_MAX the cap holds.
    const double price = std::floor(1000.0 * std::pow(1.5, static_cast<double>(std::max(level, 0)) + 1.0));
    if (price >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(price);
}

std::string PriceLabel(int32_t price) {
    // Rounding on the exact decimal value (price thousandths of a "k"), not on a binary fraction.
    const int64_t p = std::max<int64_t>(price, 0);
    int64_t hundredths = p / 10;
    const int64_t rest = p % 10;
    if (rest > 5 || (rest == 5 && hundredths % 2 != 0)) ++hundredths;
    std::string text = "$ " + std::to_string(hundredths / 100);
    const int64_t frac = hundredths % 100;
    if (frac != 0) {
        text += '.';
        text += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) text += static_cast<char>('0' + frac % 10);
    }
    return text + "k";
}

int32_t* SlotOf(ConfigShopUpGradeData& data, std::string_view name) {
    if (name == "table") return &data.table;
    if (name == "chair") return &data.chair;
    if (name == "house") return &data.house;
    if (name == "counter") return &data.counter;
    if (name == "displayCase") return &data.displayCase;
    if (name == "oneDisplayCase") return &data.oneDisplayCase;
    if (name == "plants") return &data.plants;
    if (name == "camera") return &data.camera;
    if (name == "painting") return &data.painting;
    return nullptr;
}

int CameraViewOf(std::string_view name) {
    if (name == "chair" || name == "table") return 1;
    if (name == "displayCase") return 2;
    if (name == "oneDisplayCase") return 3;
    if (name == "painting" || name == "plants" || name == "camera") return 4;
    return 0;  // house, counter, and a name that is no slot
}

int ApplyRow(ConfigShopUpGradeData& data, const UpGradeData& row) {
    int32_t* slot = SlotOf(data, row.name);
    if (!slot) return 0;
    *slot = row.id;
    return CameraViewOf(row.name);
}

int32_t ClampLevel(int32_t level, int32_t steps) {
    return std::clamp(level, 0, std::max(steps, 0));
}

}  // namespace af::upgrade
