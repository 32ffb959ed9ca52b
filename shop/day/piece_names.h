#pragma once
// The names a player reads for a piece's metals, condition and rarity (also the asset names of the
// metal materials, "Ant " + metal name).
#include <string>
#include <string_view>
#include <vector>

#include "data/config_ant_hill_data.h"
#include "data/enums.h"
#include "framework/pieces/ant_metals.h"  // MetalName

namespace af {

// "Good", "Bad", "Repaired"; "" otherwise.
std::string_view ConditionName(ConfigAntHillData::Condition condition);
// The rarity as a coloured label: "<color=#8FD0FA>Common</color>", "<color=#FFDC15>Rare</color>",
// "<color=#D36EED>Legendary</color>"; "" for a value no rarity has.
std::string RarityLabel(AntArtLevel level);
// A piece's metals as the player reads them: each metal once, in the order they went into the pot,
// joined by "," (copper, gold, copper reads "Copper,Gold").
std::string MetalList(const std::vector<AntArtColor>& metals);

}  // namespace af
