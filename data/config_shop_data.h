#pragma once
// The shop record ("ConfigShopData.txt") and the shop's display of pieces.
//
// The display is a map from display slot (0 .. UpperLimitIndex - 1) to the piece shown there, kept in
// display order (see InsertionOrderMap): every operation below, the two stored lists and the stock
// view share that order. The map itself is not stored: Save copies it into ShowAntDataListKey /
// ShowAntDataListValue (position i of both lists is one entry) and Init rebuilds it from them.
#include "data/config_data_base.h"
#include "data/insertion_order_map.h"
#include "data/show_ant_data.h"
#include "platform/random/random.h"

#include <string>
#include <vector>

namespace af {

struct ConfigShopData : ConfigDataBase {
    using DisplayMap = InsertionOrderMap<int32_t, ShowAntData>;

    std::vector<int32_t> ShowAntDataListKey;        // the display's keys, written by Save
    std::vector<ShowAntData> ShowAntDataListValue;  // the display's pieces, same order as the keys
    int32_t roleCount = 0;                          // shop days started with pieces on display
    std::vector<bool> antBastDatas;                 // per ant base, in table order: locked?
    bool _isNoviceGuide = true;                     // stored; nothing reads or changes it
    int32_t tycoonAntMoney = 0;                     // price offered by the last special customer
    int32_t tycoonAntIndex = 0;                     // which ant the last special customer asked for
    int32_t flagIndex = 0;                          // display key of the featured piece
    std::string flagName;                           // ant-hill name of the piece most recently placed

    // Not stored: the pieces on display by slot.
    DisplayMap& ShowAntDataList() { return _showAntDataList; }
    const DisplayMap& ShowAntDataList() const { return _showAntDataList; }
    int32_t ShowAntDataListCount() const { return static_cast<int32_t>(_showAntDataList.size()); }
    // Not stored: the number of display slots (keys 0 to 11). Nothing changes it.
    int32_t UpperLimitIndex() const { return _upperLimitIndex; }

    // Places a finished piece (a copy of it) in the lowest free slot, or, on a full display, in place
    // of the first piece in display order. It becomes the featured piece. Always returns 0.
    int32_t AddShowAntDataList(ShowAntData showAntData);

    // Removes the piece at `key`; nothing happens if there is none.
    void RemoveShowAntDataList(int32_t key);

    // Chooses a piece for a customer and returns its key.
    // isRandm false (ordinary, demand and special customers): the featured piece while it is on
    //   display; otherwise a uniformly drawn piece, which becomes the featured one; -1 on an empty
    //   display (flagIndex is then -1 too).
    // isRandm true (random customers): the first piece in display order that is not the featured
    //   one; -2 if there is none. flagIndex is not changed.
    int32_t RandomShowAntDataListIndex(bool isRandm, Random& random);

    // Display map -> the two stored lists, in display order.
    void Save();
    // The two stored lists -> display map (entries in list order). Returns false when stored
    // entries had to be left out: a key without a piece, a key used twice, a key outside 0..11.
    // Each is logged.
    bool Init();

    bool operator==(const ConfigShopData&) const = default;

private:
    DisplayMap _showAntDataList;
    int32_t _upperLimitIndex = 12;
};
AF_JSON_DEFINE_DERIVED_TYPE_NON_INTRUSIVE(ConfigShopData, ConfigDataBase, ShowAntDataListKey,
                                          ShowAntDataListValue, roleCount, antBastDatas, _isNoviceGuide,
                                          tycoonAntMoney, tycoonAntIndex, flagIndex, flagName)

}  // namespace af
