#pragma once
// The workshop record ("ConfigExcavateData.txt"). Most of it is the state of the current visit and
// is not stored.
#include "data/config_ant_hill_data.h"
#include "data/insertion_order_map.h"
#include "data/smelt_object_data.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace af {

struct ConfigExcavateData : ConfigDataBase {
    // Not stored: the ant hills offered in the current visit, by ant-hill object name, in the order
    // they were added. The values are the built-in table's own records (shared, not copies), and two
    // keys may hold the same record.
    InsertionOrderMap<std::string, std::shared_ptr<ConfigAntHillData>> antHillDataList;

    int32_t count = 0;               // pieces finished in the workshop
    bool _isEspeciaisScene = false;  // the current piece is being made for a special customer
    bool _isNoviceGuide = true;      // stored; nothing reads or changes it

    // Not stored: the objects chosen for smelting for the current piece.
    std::vector<SmeltObjectData>& SmeltObjects() { return _smeltObjects; }
    const std::vector<SmeltObjectData>& SmeltObjects() const { return _smeltObjects; }

    // Not stored: key of the chosen ant hill in antHillDataList; unset until one is chosen.
    const std::optional<std::string>& SelectIndex() const { return _selectIndex; }
    void SelectIndex(std::optional<std::string> value) { _selectIndex = std::move(value); }

private:
    std::vector<SmeltObjectData> _smeltObjects;
    std::optional<std::string> _selectIndex;
};
AF_JSON_DEFINE_DERIVED_TYPE_NON_INTRUSIVE(ConfigExcavateData, ConfigDataBase, count, _isEspeciaisScene,
                                          _isNoviceGuide)

}  // namespace af
