#pragma once
// A piece on display. It owns its ant-hill record: placing a piece copies the record, so a later
// workshop visit that draws the same ant hill cannot change a piece already in the shop.
#include "data/config_ant_hill_data.h"

#include <vector>

namespace af {

struct ShowAntData : ConfigDataBase {
    // The metals the piece was cast from, one per smelted object, in the order chosen; a piece made
    // without smelting has the single entry Aluminum.
    std::vector<AntArtColor> antColor;
    ConfigAntHillData antHillData;

    bool operator==(const ShowAntData&) const = default;
};
AF_JSON_DEFINE_DERIVED_TYPE_NON_INTRUSIVE(ShowAntData, ConfigDataBase, antColor, antHillData)

}  // namespace af
