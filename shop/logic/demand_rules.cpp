/*
 * Draws a demand customer's wish and checks it against the pieces on display by rarity alone.
 */
#include "shop/logic/demand_rules.h"

namespace af {

NpcInNeedClass::InNeed DrawInNeed(Random& random) {
    NpcInNeedClass::InNeed wish;
    // The number is cast straight to AntArtLevel, so 1 to 3 must stay the values of its rarities.
    wish.antArtLevel = static_cast<AntArtLevel>(random.RangeInclusive(1, 3));
    return wish;
}

bool PieceHasRarity(const ConfigShopData& shop, int32_t key, AntArtLevel level) {
    const ShowAntData* piece = shop.ShowAntDataList().find(key);
    return piece && piece->antHillData.antArtLevel == level;
}

std::optional<int32_t> FindPieceWithRarity(const ConfigShopData& shop, AntArtLevel level, int32_t exceptKey) {
    for (const auto& entry : shop.ShowAntDataList())
        if (entry.key != exceptKey && entry.value.antHillData.antArtLevel == level) return entry.key;
    return std::nullopt;
}

}  // namespace af
