#pragma once
// What the ant-hill buttons ask for. A Common hill costs 50, a Rare one 100, a Legendary one a
// rewarded advertisement; Common and Rare are free in the first days, for a player who cannot pay,
// and on a commission (shown with the legendary picture).
#include <cstdint>
#include <string>
#include <vector>

#include "data/config_excavate_data.h"
#include "data/enums.h"

namespace af {

struct SelectAntCost {
    int32_t money = 0;
    std::string label;  // "-50", "-100", "FREE"; empty: keep the template's own (the advert badge)
};

inline constexpr int32_t kCommonAntCost = 50;
inline constexpr int32_t kRareAntCost = 100;
inline constexpr int kPaidFromDay = 3;

SelectAntCost SelectAntButtonCost(AntArtLevel level, int32_t day, int32_t money, bool isSpecialPicture);

// One button of the choice: which hill, which template (rarity), and whether it wears the
// legendary picture of a commission.
struct SelectAntButtonPlan {
    std::string key;
    AntArtLevel level = AntArtLevel::Common;
    bool legendaryPicture = false;
};

// The buttons for the visit's hills, in the list's order. At most one Legendary button, and only on
// every third piece; any other legendary label shows as Rare. A commission shows every hill as a
// free Common button with the legendary picture.
std::vector<SelectAntButtonPlan> PlanSelectAntButtons(const ConfigExcavateData& excavate);

}  // namespace af
