#pragma once
// The game's analytics vocabulary over the two analytics SDKs, so every caller sends the same names
// and parameters. Event-analytics SDK: named events and the standard level events; progression SDK:
// progression, design, resource and ad events.
//
//   analytics::LevelStart("ShopScene_Start");
//   analytics::Progression(sdk::ProgressionStatus::Start, "MakeScene_Excavate", count);
//   analytics::MoneyNumber(moneyAfter, increase);   // "Money_Number" and the "Money" resource event
#include <cstdint>
#include <string_view>

#include "platform/sdk/progress_stats.h"

namespace af::analytics {

// Standard level start / end / up of the event SDK.
void LevelStart(std::string_view levelName);
void LevelEnd(std::string_view levelName, int64_t success);
void LevelUp(std::string_view character, int64_t level);

// "Money_Number" with "MoneyAllValue" and "MoneyValue", plus the resource event (currency "Money",
// source, amount = increase, item type "", item id "1").
void MoneyNumber(int32_t moneyAllValue, int32_t moneyValue);

// A progression event whose second part is a number (a count).
void Progression(sdk::ProgressionStatus status, std::string_view name, int32_t secondPart);
// A progression event with a score and no second part.
void ProgressionScore(sdk::ProgressionStatus status, std::string_view name, int32_t score);

void Design(std::string_view eventId);
void Design(std::string_view eventId, float value);

}  // namespace af::analytics
