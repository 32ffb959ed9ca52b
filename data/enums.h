#pragma once
// The game-wide enumerations. Their integer values are what the save files hold, so they never
// change; a value that no member names (0 for a level or size, from an old or hand-edited file)
// is kept as it is.
#include <cstdint>

namespace af {

// The metal a smelted object yields and a piece is cast from.
enum class AntArtColor : int32_t { Aluminum = 0, Copper = 1, Iron = 2, Gold = 3 };

// Rarity of an ant hill and its piece. There is no 0.
enum class AntArtLevel : int32_t { Common = 1, Rare = 2, Legendary = 3 };

// State of a shop-upgrade button: affordable, needs an advertisement first, or not available.
enum class UpGradeButtonState : int32_t { enough = 0, advertising = 1, forbidden = 2 };

// The kinds of shop customer. Shared with the message payloads; defined here so the records and the
// shop rules see the same type.
enum class NpcType : int32_t { Ordinary = 0, Demand = 1, Special = 2, RandomNPC = 3 };

}  // namespace af
