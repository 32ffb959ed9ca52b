#pragma once
// The rules by which a workshop visit offers its three ant hills and picks its first step. Pure:
// they touch only the records and the generator they are given, so they are tested without a scene.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/config_ant_hill_data.h"
#include "data/enums.h"
#include "platform/random/random.h"

namespace af {

class ModelAllData;

// The ant-hill objects of the workshop scene, in the order the scene script starts with.
inline const std::array<std::string, 3> kAntHillKeys = {"AntPosition (1)", "AntPosition (2)",
                                                        "AntPosition (3)"};

// A visit's three offers before a record is picked: the level to draw and the label it is shown under.
struct AntHillOffer {
    int level = 1;
    AntArtLevel levelFlag = AntArtLevel::Common;
};

// Shuffles the three keys in place: for each place in turn, swap it with a place drawn from all three.
void ShuffleAntKeys(std::array<std::string, 3>& keys, Random& random);

// The level and label of the offer on place 0, 1 or 2 (one roll of 1..100). The very first piece of a
// game (count 0) always offers a level-3 hill on the first place; every third piece ((count + 1)
// divisible by 3) offers a legendary one on the third place, without a roll.
AntHillOffer DrawAntHillOffer(int place, int count, Random& random);

// The n-th record (n drawn from 1..5) of the given level in the table, walking round from the start
// as often as needed; labels it and returns the table's own record. Null when no record has the level
// (the built-in table always has each level; a broken table is logged by the caller, not crashed on).
std::shared_ptr<ConfigAntHillData> GetRandomAntHillData(
    const std::vector<std::shared_ptr<ConfigAntHillData>>& table, int level, AntArtLevel levelFlag,
    Random& random);

// Fills ConfigExcavateData.antHillDataList for a new visit: shuffles the keys, draws the three offers
// and stores the picked records; on a special visit the commissioned piece, made legendary, under all
// three keys. Returns false (and leaves the list empty) when the tables cannot supply a record.
bool DrawVisitAntHills(ModelAllData& data, std::array<std::string, 3> keys, Random& random);

// No smelting on the first day: the visit opens with the ant-hill choice before day 2.
inline bool IsNeededSmeltFirst(int day) {
    return day >= 2;
}

// Walking ants per ant hill: two for each size step (S 2 ... XL 8).
inline int AntsForHill(ConfigAntHillData::AntHillSize size) {
    return 2 * static_cast<int>(size);
}

}  // namespace af
