/*
 * Manages the shop's display as an ordered map from slot to piece, and converts it to and from the
 * two parallel lists that are stored. Adding a piece makes it the featured one through flagIndex,
 * which the choice for a customer then reads and may redraw. Save has to run before the record is
 * written and Init after it is read, since the map itself is not stored.
 */
#include "data/config_shop_data.h"

#include "platform/log/log.h"

#include <algorithm>

namespace af {

int32_t ConfigShopData::AddShowAntDataList(ShowAntData showAntData) {
    // Copied now, because the piece is moved into the map before flagName is set.
    std::string name = showAntData.antHillData.name;
    if (ShowAntDataListCount() < UpperLimitIndex()) {
        // With slots 0, 1 and 3 taken, the new piece gets key 2, yet it comes last in display
        // order.
        for (int32_t key = 0; key < UpperLimitIndex(); ++key) {
            if (_showAntDataList.contains(key)) continue;
            _showAntDataList.add(key, std::move(showAntData));
            flagIndex = key;
            flagName = std::move(name);
            return 0;
        }
    }
    // Full display: the first piece in display order gives way to the new one, same key, same place.
    if (_showAntDataList.empty()) return 0;  // only with no slots at all
    auto first = _showAntDataList.begin();
    first->value = std::move(showAntData);
    flagIndex = first->key;
    flagName = std::move(name);
    return 0;
}

// flagIndex is left alone even if it named this piece; the next ordinary choice finds the key
// missing and draws again.
void ConfigShopData::RemoveShowAntDataList(int32_t key) {
    _showAntDataList.erase(key);
}

int32_t ConfigShopData::RandomShowAntDataListIndex(bool isRandm, Random& random) {
    if (isRandm) {
        for (const auto& entry : _showAntDataList)
            if (entry.key != flagIndex) return entry.key;
        return -2;
    }
    if (_showAntDataList.contains(flagIndex)) return flagIndex;
    flagIndex = -1;
    // The draw is a position in display order, not a key: with keys 4, 0, 7, a draw of 2 gives key
    // 7. On an empty display the loop does not run and -1 stays.
    int n = random.Range(0, ShowAntDataListCount());
    int i = 0;
    for (const auto& entry : _showAntDataList) {
        if (i++ == n) {
            flagIndex = entry.key;
            break;
        }
    }
    return flagIndex;
}

void ConfigShopData::Save() {
    ShowAntDataListKey.clear();
    ShowAntDataListValue.clear();
    for (const auto& entry : _showAntDataList) {
        ShowAntDataListKey.push_back(entry.key);
        ShowAntDataListValue.push_back(entry.value);
    }
}

bool ConfigShopData::Init() {
    auto log = log::Get("data");
    bool clean = true;
    _showAntDataList.clear();
    if (ShowAntDataListValue.size() < ShowAntDataListKey.size()) {
        log->error(
            "ConfigShopData: {} display keys but only {} pieces; the keys without a piece are left out",
            ShowAntDataListKey.size(), ShowAntDataListValue.size());
        clean = false;
    }
    if (ShowAntDataListValue.size() > ShowAntDataListKey.size()) {
        log->error(
            "ConfigShopData: {} pieces but only {} display keys; the pieces without a key are left out",
            ShowAntDataListValue.size(), ShowAntDataListKey.size());
        clean = false;
    }
    size_t n = std::min(ShowAntDataListKey.size(), ShowAntDataListValue.size());
    for (size_t i = 0; i < n; ++i) {
        int32_t key = ShowAntDataListKey[i];
        // A key outside the range would add to the count without filling a slot, and
        // AddShowAntDataList could then take the display for full while a slot is free.
        if (key < 0 || key >= UpperLimitIndex()) {
            log->error(
                "ConfigShopData: display key {} is not a display slot (0 to {}); that piece is left out", key,
                UpperLimitIndex() - 1);
            clean = false;
            continue;
        }
        if (!_showAntDataList.add(key, ShowAntDataListValue[i])) {
            log->error("ConfigShopData: display key {} appears twice; the later piece is left out", key);
            clean = false;
        }
    }
    return clean;
}

}  // namespace af
