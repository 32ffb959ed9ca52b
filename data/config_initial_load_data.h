#pragma once
// The game's built-in tables, built in code by Init once per run and never stored. A new game copies
// the smelt objects and the ant-base flags into its records; a continued game uses them to bring
// records from an older build up to date.
#include "data/config_ant_hill_data.h"
#include "data/smelt_object_data.h"
#include "data/upgrade_data.h"

#include <memory>
#include <vector>

namespace af {

struct ConfigInitialLoadData : ConfigDataBase {
    // The dig sites the workshop draws from. Shared records: the workshop writes its measurements
    // onto the very record it drew (see ConfigExcavateData::antHillDataList).
    std::vector<std::shared_ptr<ConfigAntHillData>> antHillDataList;
    // The pieces a special customer can order (ConfigShopData::tycoonAntIndex indexes this list).
    std::vector<std::shared_ptr<ConfigAntHillData>> t_antHillDataList;
    std::vector<UpGradeData> furnitureData;  // furniture upgrade steps, bought in this order
    std::vector<UpGradeData> decoData;       // decoration upgrade steps, bought in this order
    std::vector<bool> antBastDatas;          // per ant base ("Ant Base " + index): locked?
    std::vector<SmeltObjectData> smeltObjectList;
    int32_t startMoney = 0;

    // Appends every row; call once, on a fresh object.
    void Init();
};

}  // namespace af
