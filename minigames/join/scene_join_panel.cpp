#include "minigames/join/scene_join_panel.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "platform/core/scene_object.h"

namespace af {
namespace {

int32_t ShopCount() {
    const ModelAllData* all = ModelManager::GetModel<ModelAllData>();
    return all ? all->MainData().shopCount : 0;
}

}  // namespace

void Scene_JoinPanel::Show() {
    UIBase::Show();
    analytics::Progression(sdk::ProgressionStatus::Start, kProgressionName, ShopCount());
}

void Scene_JoinPanel::Hide() {
    // Closed at the first tap and again when the run is decided: report the run once.
    const bool wasShown = sceneObject().activeSelf();
    UIBase::Hide();
    if (wasShown) analytics::Progression(sdk::ProgressionStatus::Complete, kProgressionName, ShopCount());
}

}  // namespace af
