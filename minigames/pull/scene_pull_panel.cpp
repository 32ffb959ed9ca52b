/*
 * Shows the percentage that the level controller sends over the message bus and reports the
 * round's start and end as the panel is shown and hidden. The subscription lasts from Init to
 * OnDestroy, so it survives hiding and showing again.
 */
#include "minigames/pull/scene_pull_panel.h"

#include <string>

#include "framework/bus/msg_manager.h"
#include "minigames/common/minigame_progress.h"
#include "platform/ui/text.h"

namespace af {
void Scene_PullPanel::Init() {
    UIBase::Init();
    MsgManager::Add(MsgManagerType::ScenePullText, MsgManager::Bind(this, &Scene_PullPanel::ScenePullText));
    registered_ = true;
}

void Scene_PullPanel::Show() {
    UIBase::Show();
    // Clears the figure left from the previous round, because the next message comes only when an
    // ant reaches the goal.
    if (Text* t = numberText.get()) t->SetText("0%");
    ReportMinigameProgress(sdk::ProgressionStatus::Start, kProgressionName);
}

void Scene_PullPanel::Hide() {
    UIBase::Hide();
    ReportMinigameProgress(sdk::ProgressionStatus::Complete, kProgressionName);
}

void Scene_PullPanel::OnDestroy() {
    // Removal builds a second Bind from the same object and method, so both must match the ones
    // given to Add in Init.
    if (registered_)
        MsgManager::Remove(MsgManagerType::ScenePullText,
                           MsgManager::Bind(this, &Scene_PullPanel::ScenePullText));
    registered_ = false;
}

void Scene_PullPanel::ScenePullText(int percent) {
    if (Text* t = numberText.get()) t->SetText(std::to_string(percent) + "%");
}

}  // namespace af
