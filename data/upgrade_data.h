#pragma once
// One shop-upgrade step: set the room object `name` (a field of ConfigShopUpGradeData) to variant `id`.
#include <cstdint>
#include <string>

namespace af {

struct UpGradeData {
    std::string name;
    int32_t id = 0;

    UpGradeData() = default;
    UpGradeData(std::string name, int32_t id) : name(std::move(name)), id(id) {}

    bool operator==(const UpGradeData&) const = default;
};

}  // namespace af
