/*
 * Turns the planned hills into live buttons when shown and clears them away when hidden. Show
 * takes the plans in order, instantiates the matching template and lets the button item finish
 * itself; Hide empties the same list. The two also report the start and the completion of this
 * step under one name, with the excavation count.
 */
#include "workshop/select/select_ant_panel.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/ui/resources_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "workshop/select/select_ant_button_item.h"
#include "workshop/select/select_ant_cost.h"

namespace af {

void SelectAntPanel::Init() {
    allData = ModelManager::GetModel<ModelAllData>();
}

void SelectAntPanel::Show() {
    UIBase::Show();
    if (!allData) allData = ModelManager::GetModel<ModelAllData>();
    if (!allData) return;
    const ConfigExcavateData& excavate = allData->ExcavateData();
    for (const SelectAntButtonPlan& plan : PlanSelectAntButtons(excavate)) {
        // The level's number less one is the slot in labelImages. Level 0 would wrap round to a
        // huge index, which the size test turns into a null template; that hill is logged and
        // skipped while the others still get their buttons.
        const size_t index = static_cast<size_t>(plan.level) - 1;
        SceneObject* templ = index < labelImages.size() ? labelImages[index].get() : nullptr;
        SceneObject* button = templ ? ResourcesManager::Instantiate(ResourcesType::UI, templ->name(),
                                                                    templ->transform().parent())
                                    : nullptr;
        if (!button) {
            log::Get("workshop")->error("no ant-hill button for level {}", static_cast<int>(plan.level));
            continue;
        }
        button->SetActive(true);
        button->AddComponent<SelectAntButtonItem>().Init(plan.key, plan.level,
                                                         plan.legendaryPicture ? legendarySprite : nullptr);
        selectImage.push_back(button);
    }
    analytics::Progression(sdk::ProgressionStatus::Start, "MakeScene_SelectAnt", excavate.count);
}

void SelectAntPanel::Hide() {
    // The buttons linger a moment so the press can be seen.
    for (Ref<SceneObject>& button : selectImage)
        if (button) world().Destroy(*button, kDestroyDelaySeconds);
    // Emptied at once although the objects live on for half a second, so the next Show starts with
    // a fresh list.
    selectImage.clear();
    UIBase::Hide();
    if (allData)
        analytics::Progression(sdk::ProgressionStatus::Complete, "MakeScene_SelectAnt",
                               allData->ExcavateData().count);
}

}  // namespace af
