#pragma once
// Base of the persisted records that carry an id. The id is written first in each file; nothing in
// the game sets it, so it reads 0.
#include "platform/json/json.h"

#include <cstdint>

namespace af {

struct ConfigDataBase {
    int32_t _id = 0;

    int32_t ID() const { return _id; }
    bool operator==(const ConfigDataBase&) const = default;
};
AF_JSON_DEFINE_TYPE_NON_INTRUSIVE(ConfigDataBase, _id)

}  // namespace af
