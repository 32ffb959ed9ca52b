#pragma once
// The shop-upgrade record ("ConfigShopUpGradeData.txt"). The room-object fields hold which variant of
// that object is shown (-1 none); an upgrade step names the field it sets.
#include "data/config_data_base.h"
#include "data/enums.h"

namespace af {

struct ConfigShopUpGradeData : ConfigDataBase {
    int32_t buttonCount = 0;  // upgrades bought since the buttons last switched to needing an ad
    int32_t showMoney = 0;    // the player's money at the last upgrade purchase
    UpGradeButtonState furnitureState = UpGradeButtonState::enough;
    UpGradeButtonState decoState = UpGradeButtonState::enough;
    int32_t furnitureLevel = 0;  // furniture steps bought (index into the built-in furniture table)
    int32_t decoLevel = 0;       // decoration steps bought
    int32_t table = -1;
    int32_t chair = -1;
    int32_t house = 0;
    int32_t counter = 0;
    int32_t displayCase = 0;
    int32_t oneDisplayCase = 0;
    int32_t plants = -1;
    int32_t camera = -1;
    int32_t painting = -1;

    bool operator==(const ConfigShopUpGradeData&) const = default;
};
AF_JSON_DEFINE_DERIVED_TYPE_NON_INTRUSIVE(ConfigShopUpGradeData, ConfigDataBase, buttonCount, showMoney,
                                          furnitureState, decoState, furnitureLevel, decoLevel, table, chair,
                                          house, counter, displayCase, oneDisplayCase, plants, camera,
                                          painting)

}  // namespace af
