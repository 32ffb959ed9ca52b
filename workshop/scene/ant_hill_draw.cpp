#include "workshop/scene/ant_hill_draw.h"

#include <utility>

#include "data/model_all_data.h"
#include "platform/log/log.h"

namespace af {
namespace {

// The level for a roll of 1..100 given the highest roll of each band (level 3, then level 2).
int LevelForRoll(int roll, int lastLegendary, int lastRare) {
    if (roll <= lastLegendary) return 3;
    if (roll <= lastRare) return 2;
    return 1;
}

// The visit's hills are the table's own records, so a break or a weld from an earlier visit would
// still be on them when the same hill is drawn again: every cast of a new visit starts whole.
void StartWhole(InsertionOrderMap<std::string, std::shared_ptr<ConfigAntHillData>>& list) {
    for (auto& [key, record] : list)
        if (record) record->condition = ConfigAntHillData::Condition::Good;
}

}  // namespace

void ShuffleAntKeys(std::array<std::string, 3>& keys, Random& random) {
    for (int i = 0; i < 3; ++i) {
        const int j = random.Range(0, 3);
        std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
    }
}

AntHillOffer DrawAntHillOffer(int place, int count, Random& random) {
    switch (place) {
        case 0: {
            // Offered as Common: 1 % level 3 (always on the first piece), 4 % level 2.
            const int roll = random.RangeInclusive(1, 100);
            return {count == 0 ? 3 : LevelForRoll(roll, 1, 5), AntArtLevel::Common};
        }
        case 1:
            // Offered as Rare: 5 % level 3, 53 % level 2.
            return {LevelForRoll(random.RangeInclusive(1, 100), 5, 58), AntArtLevel::Rare};
        default:
            // A sure legendary on every third piece, else a Rare with fewer level-2 hills.
            if ((count + 1) % 3 == 0) return {3, AntArtLevel::Legendary};
            return {LevelForRoll(random.RangeInclusive(1, 100), 5, 35), AntArtLevel::Rare};
    }
}

std::shared_ptr<ConfigAntHillData> GetRandomAntHillData(
    const std::vector<std::shared_ptr<ConfigAntHillData>>& table, int level, AntArtLevel levelFlag,
    Random& random) {
    const int n = random.RangeInclusive(1, 5);
    std::vector<const std::shared_ptr<ConfigAntHillData>*> matching;
    for (const auto& record : table)
        if (record && static_cast<int>(record->antArtLevel) == level) matching.push_back(&record);
    if (matching.empty()) return nullptr;
    // Walking round the table until the n-th match is the same as taking match (n - 1) mod k.
    const auto& picked = *matching[static_cast<size_t>(n - 1) % matching.size()];
    picked->levelFlag(levelFlag);
    return picked;
}

bool DrawVisitAntHills(ModelAllData& data, std::array<std::string, 3> keys, Random& random) {
    ConfigExcavateData& excavate = data.ExcavateData();
    const ConfigInitialLoadData& tables = data.InitialLoadData();
    auto& list = excavate.antHillDataList;
    list.clear();
    ShuffleAntKeys(keys, random);
    for (size_t i = 0; i < 3; ++i) {
        const AntHillOffer offer = DrawAntHillOffer(static_cast<int>(i), excavate.count, random);
        auto record = GetRandomAntHillData(tables.antHillDataList, offer.level, offer.levelFlag, random);
        if (!record) {
            log::Get("workshop")->error("no ant hill of level {} in the table", offer.level);
            list.clear();
            return false;
        }
        list.set(keys[i], std::move(record));
    }
    if (!excavate._isEspeciaisScene) {
        StartWhole(list);
        return true;
    }
    // A commission: the one ordered piece, legendary, whichever hill the player picks.
    list.clear();
    const auto& orders = tables.t_antHillDataList;
    const int index = data.ShopData().tycoonAntIndex;
    if (index < 0 || static_cast<size_t>(index) >= orders.size() || !orders[static_cast<size_t>(index)]) {
        log::Get("workshop")->error("commissioned piece {} is not in the table", index);
        return false;
    }
    const auto& ordered = orders[static_cast<size_t>(index)];
    ordered->antArtLevel = AntArtLevel::Legendary;
    for (const std::string& key : kAntHillKeys)
        list.set(key, ordered);
    StartWhole(list);
    return true;
}

}  // namespace af
