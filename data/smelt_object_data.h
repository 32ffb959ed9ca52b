#pragma once
// An object the player can melt down (no id: it is a list element).
#include "data/enums.h"
#include "platform/json/json.h"

#include <string>

namespace af {

struct SmeltObjectData {
    std::string smeltObjectName;  // also the name of its picture in the sprite asset folder
    int32_t price = 0;            // unlock price
    bool isLock = false;          // still locked
    AntArtColor color = AntArtColor::Aluminum;

    SmeltObjectData() = default;
    SmeltObjectData(std::string smeltObjectName, int32_t price, bool isLock, AntArtColor color)
        : smeltObjectName(std::move(smeltObjectName)), price(price), isLock(isLock), color(color) {}

    bool operator==(const SmeltObjectData&) const = default;
};
AF_JSON_DEFINE_TYPE_NON_INTRUSIVE(SmeltObjectData, smeltObjectName, price, isLock, color)

}  // namespace af
