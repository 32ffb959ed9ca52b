#pragma once
// The smelting record ("ConfigSmeltData.txt"): the smeltable objects and their lock flags. It has no
// id member.
#include "data/smelt_object_data.h"

#include <vector>

namespace af {

struct ConfigSmeltData {
    std::vector<SmeltObjectData> smeltObjects;  // in table order; a new game copies the built-in list

    bool operator==(const ConfigSmeltData&) const = default;
};
AF_JSON_DEFINE_TYPE_NON_INTRUSIVE(ConfigSmeltData, smeltObjects)

}  // namespace af
