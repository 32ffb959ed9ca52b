#pragma once
// Who comes to the shop on a shop day, and in which looks.
//
// The first customer: the commissioned special customer when the piece was made to order;
// otherwise, by the shop days finished so far (shopCount), the scripted start of the game
// (0, 1, 3, 5 ordinary; 2, 4 demand), after that ordinary or demand with equal chances. A piece
// whose ant was taken through a rewarded ad (isSelectAD) always brings an ordinary customer.
// Then roleCount (shop days started with pieces on display, already counted for this day) may
// append one more: a special customer every fourth day, else a random customer every fifth day
// from the fifth on, unless this day is a special visit.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/config_excavate_data.h"
#include "data/config_main_data.h"
#include "framework/logic/logic_types.h"
#include "platform/random/random.h"

namespace af {

// Look of every special customer.
inline constexpr int32_t kSpecialNpcModelID = 5;
// The customer looks at the start of a run; shuffled at the start of every shop day.
inline constexpr std::array<int32_t, 8> kInitialNpcModelId = {4, 8, 2, 6, 7, 0, 3, 1};

// The first customer's kind. Draws (an integer 0 or 1) only when no rule decides.
NpcType FirstCustomerType(const ConfigMainData& main, const ConfigExcavateData& excavate, Random& random);

// The customer appended for this roleCount, if any.
std::optional<NpcType> AppendedCustomerType(int32_t roleCount, bool isEspeciaisScene);

// Swaps entry i with entry j (j drawn from 0 to 7) for i from 0 to 7.
void ShuffleNpcModels(std::array<int32_t, 8>& npcModelId, Random& random);

// 5 for a special customer, otherwise the look at the customer's own position in the list.
int32_t NpcLook(NpcType type, int32_t position, const std::array<int32_t, 8>& npcModelId);

}  // namespace af
