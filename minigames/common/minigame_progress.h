#pragma once
// The progression events the mini-games' panels send when they show and hide: the game's name
// ("PullScene", "FoodScene", "JoinScene") and the number of finished shop days as its second part.
#include <string_view>

#include "platform/sdk/progress_stats.h"

namespace af {

void ReportMinigameProgress(sdk::ProgressionStatus status, std::string_view game);

}  // namespace af
