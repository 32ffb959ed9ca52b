/*
 * Decides who visits on a shop day and which model each visitor wears. The customer kinds come
 * from saved counters and flags, with a random draw as the fallback; the looks come from a table
 * that is reshuffled by swaps, so it keeps the same eight values.
 */
#include "shop/logic/shop_day_rules.h"

#include <utility>

namespace af {

NpcType FirstCustomerType(const ConfigMainData& main, const ConfigExcavateData& excavate, Random& random) {
    // The order sets the priority: a special visit beats the ad rule, and both beat the scripted
    // days.
    if (excavate._isEspeciaisScene) return NpcType::Special;
    if (main.isSelectAD) return NpcType::Ordinary;
    switch (main.shopCount) {
        case 0:
        case 1:
        case 3:
        case 5:
            return NpcType::Ordinary;
        case 2:
        case 4:
            return NpcType::Demand;
        default:
            break;
    }
    return random.RangeInclusive(0, 1) == 0 ? NpcType::Ordinary : NpcType::Demand;
}

std::optional<NpcType> AppendedCustomerType(int32_t roleCount, bool isEspeciaisScene) {
    // Tested first, so roleCount 20, a multiple of both 4 and 5, brings a special customer.
    if (roleCount % 4 == 0) return NpcType::Special;
    if (roleCount >= 5 && roleCount % 5 == 0 && !isEspeciaisScene) return NpcType::RandomNPC;
    return std::nullopt;
}

void ShuffleNpcModels(std::array<int32_t, 8>& npcModelId, Random& random) {
    for (size_t i = 0; i < npcModelId.size(); ++i) {
        int j = random.RangeInclusive(0, static_cast<int>(npcModelId.size()) - 1);
        std::swap(npcModelId[i], npcModelId[static_cast<size_t>(j)]);
    }
}

int32_t NpcLook(NpcType type, int32_t position, const std::array<int32_t, 8>& npcModelId) {
    if (type == NpcType::Special) return kSpecialNpcModelID;
    // Must come before the cast below, which would turn a negative position into a huge index.
    if (position < 0) position = 0;
    // A day has at most two customers; wrap rather than read past the table all the same.
    return npcModelId[static_cast<size_t>(position) % npcModelId.size()];
}

}  // namespace af
