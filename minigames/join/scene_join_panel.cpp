#include "minigames/join/scene_join_panel.h"

#include "minigames/common/minigame_progress.h"
#include "platform/core/scene_object.h"

namespace af {
void Scene_JoinPanel::Show() {
    UIBase::Show();
    ReportMinigameProgress(sdk::ProgressionStatus::Start, kProgressionName);
}

void Scene_JoinPanel::Hide() {
    // Closed at the first tap and again when the run is decided: report the run once.
    const bool wasShown = sceneObject().activeSelf();
    UIBase::Hide();
    if (wasShown) ReportMinigameProgress(sdk::ProgressionStatus::Complete, kProgressionName);
}

}  // namespace af
