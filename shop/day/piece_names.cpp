#include "shop/day/piece_names.h"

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

}  // namespace af
