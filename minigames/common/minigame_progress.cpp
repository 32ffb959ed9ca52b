/*
 * Sends a mini-game's progression event to analytics together with the player's shopCount, or 0
 * when GetModel returns no ModelAllData.
 */
#include "minigames/common/minigame_progress.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"

namespace af {

void ReportMinigameProgress(sdk::ProgressionStatus status, std::string_view game) {
    const ModelAllData* all = ModelManager::GetModel<ModelAllData>();
    analytics::Progression(status, game, all ? all->MainData().shopCount : 0);
}

}  // namespace af
