/*
 * Maps condition and rarity values to fixed text through a switch, and builds a metal list by
 * asking MetalName for each distinct metal.
 */
#include "shop/day/piece_names.h"

#include <algorithm>

namespace af {

std::string_view ConditionName(ConfigAntHillData::Condition condition) {
    using C = ConfigAntHillData::Condition;
    switch (condition) {
        case C::Good:
            return "Good";
        case C::Bad:
            return "Bad";
        case C::Repaired:
            return "Repaired";
    }
    return "";
}

std::string RarityLabel(AntArtLevel level) {
    switch (level) {
        case AntArtLevel::Common:
            return "<color=#8FD0FA>Common</color>";
        case AntArtLevel::Rare:
            return "<color=#FFDC15>Rare</color>";
        case AntArtLevel::Legendary:
            return "<color=#D36EED>Legendary</color>";
    }
    return "";
}

std::string MetalList(const std::vector<AntArtColor>& metals) {
    std::string out;
    for (size_t i = 0; i < metals.size(); ++i) {
        // Searches only the entries before i, so a metal that already appeared is skipped: in
        // copper, gold, copper the entry at 2 is found at 0. At i = 0 the range is empty and the
        // metal is kept.
        if (std::find(metals.begin(), metals.begin() + static_cast<std::ptrdiff_t>(i), metals[i]) !=
            metals.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        if (!out.empty()) out += ",";
        out += MetalName(metals[i]);
    }
    return out;
}

}  // namespace af
