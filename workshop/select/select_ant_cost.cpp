/*
 * Decides prices and button line-ups from plain values, without touching the scene, so the same
 * input gives the same result.
 */
#include "workshop/select/select_ant_cost.h"

#include <utility>

namespace af {

// On day 3 a Rare hill is "FREE" with 99 money and costs "-100" with 100; on day 2 it is free
// either way.
SelectAntCost SelectAntButtonCost(AntArtLevel level, int32_t day, int32_t money, bool isSpecialPicture) {
    if (level == AntArtLevel::Legendary) return {0, ""};
    const int32_t cost = level == AntArtLevel::Rare ? kRareAntCost : kCommonAntCost;
    if (day < kPaidFromDay || money < cost || isSpecialPicture) return {0, "FREE"};
    // Built by append: gcc 12 warns falsely about "-" + std::to_string under -O2.
    std::string label = std::to_string(cost);
    label.insert(label.begin(), '-');
    return {cost, std::move(label)};
}

std::vector<SelectAntButtonPlan> PlanSelectAntButtons(const ConfigExcavateData& excavate) {
    std::vector<SelectAntButtonPlan> plans;
    if (excavate._isEspeciaisScene) {
        for (const auto& entry : excavate.antHillDataList)
            plans.push_back({entry.key, AntArtLevel::Common, true});
        return plans;
    }
    // True for counts 2, 5, 8. The first Legendary hill in the list uses it up: with count 2,
    // Legendary, Common, Legendary become Legendary, Common, Rare.
    bool legendaryFree = (excavate.count + 1) % 3 == 0;
    for (const auto& entry : excavate.antHillDataList) {
        const AntArtLevel flag = entry.value ? entry.value->levelFlag() : AntArtLevel::Common;
        AntArtLevel shown = flag;
        if (flag == AntArtLevel::Legendary) {
            shown = legendaryFree ? AntArtLevel::Legendary : AntArtLevel::Rare;
            legendaryFree = false;
        }
        plans.push_back({entry.key, shown, false});
    }
    return plans;
}

}  // namespace af
