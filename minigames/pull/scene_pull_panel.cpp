#include "minigames/pull/scene_pull_panel.h"

#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/bus/msg_manager.h"
#include "platform/ui/text.h"

namespace af {
namespace {

int32_t ShopCount() {
    const ModelAllData* all = ModelManager::GetModel<ModelAllData>();
    return all ? all->MainData().shopCount : 0;
}

}  // namespace

void Scene_PullPanel::Init() {
    UIBase::Init();
    MsgManager::Add(MsgManagerType::ScenePullText, MsgManager::Bind(this, &Scene_PullPanel::ScenePullText));
    registered_ = true;
}

void Scene_PullPanel::Show() {
    UIBase::Show();
    if (Text* t = numberText.get()) t->SetText("0%");
    analytics::Progression(sdk::ProgressionStatus::Start, kProgressionName, ShopCount());
}

void Scene_PullPanel::Hide() {
    UIBase::Hide();
    analytics::Progression(sdk::ProgressionStatus::Complete, kProgressionName, ShopCount());
}

void Scene_PullPanel::OnDestroy() {
    if (registered_)
        MsgManager::Remove(MsgManagerType::ScenePullText,
                           MsgManager::Bind(this, &Scene_PullPanel::ScenePullText));
    registered_ = false;
}

void Scene_PullPanel::ScenePullText(int percent) {
    if (Text* t = numberText.get()) t->SetText(std::to_string(percent) + "%");
}

}  // namespace af
