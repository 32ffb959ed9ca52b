#pragma once
// What a demand customer wants and which pieces on display meet it. Only the rarity is a real wish.
#include <cstdint>
#include <optional>

#include "data/config_shop_data.h"
#include "framework/logic/logic_types.h"
#include "platform/random/random.h"

namespace af {

// Material, Greater, 0, Aluminum and a rarity drawn from Common, Rare, Legendary (equal chances).
NpcInNeedClass::InNeed DrawInNeed(Random& random);

// Whether the piece at `key` is on display and has the rarity `level`.
bool PieceHasRarity(const ConfigShopData& shop, int32_t key, AntArtLevel level);

// The first piece in display order, other than the one at `exceptKey`, with the rarity `level`.
std::optional<int32_t> FindPieceWithRarity(const ConfigShopData& shop, AntArtLevel level, int32_t exceptKey);

}  // namespace af
