#pragma once
// The shop upgrades' rules, apart from any panel or scene: the price of a track's next step, its
// price label, and which room slot and camera view a step's row names.
//
// A track is a list of UpGradeData rows (the initial tables' furnitureData and decoData) bought in
// order; its level is the number of rows bought (0 .. the list's length). A row {name, id} writes
// `id` into the ConfigShopUpGradeData slot called `name`:
//
//   row name                          slot written       camera view (child of "UpGrade")
//   chair, table                      chair, table       1
//   displayCase                       displayCase        2
//   oneDisplayCase                    oneDisplayCase     3
//   painting, plants, camera          the same           4
//   house, counter                    the same           0
//   anything else                     none               0
#include <cstdint>
#include <string>
#include <string_view>

#include "data/config_shop_upgrade_data.h"
#include "data/upgrade_data.h"

namespace af::upgrade {

inline constexpr int kCameraViewCount = 5;

// The next step's price at `level`: the integer part of 1000 x 1.5^(level + 1) (1500, 2250, 3375,
// 5062 ...), capped at INT32_MAX for levels no table reaches.
int32_t Price(int32_t level);

// "$ " + price / 1000 to two decimals, halves to the even digit, in the shortest form, + "k":
// 1500 -> "$ 1.5k", 3375 -> "$ 3.38k", 17085 -> "$ 17.08k", 2000 -> "$ 2k".
std::string PriceLabel(int32_t price);

// The slot a row name writes; null for a name that is no slot.
int32_t* SlotOf(ConfigShopUpGradeData& data, std::string_view name);
// The camera view that shows the slot a row name writes (0 for a name that is no slot).
int CameraViewOf(std::string_view name);

// Writes the row's id into its slot (nothing for an unknown name) and returns the camera view.
int ApplyRow(ConfigShopUpGradeData& data, const UpGradeData& row);

// A stored level brought into 0 .. steps (a damaged record may hold anything).
int32_t ClampLevel(int32_t level, int32_t steps);

}  // namespace af::upgrade
