/*
 * Steps through the stands by index and shows each one under the piece in hand through the message
 * bus. Every step goes through ReemplazarAntBase, which sets the buttons from the stand's lock
 * flag and announces the stand. The flags live in the shared ShopData, so an unlock made here is
 * seen by every other reader of that data.
 */
#include "shop/panels/select_ant_base_panel.h"

#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"

namespace af {

void SelectAntBasePanel::Init() {
    UIBase::Init();
    allData = ModelManager::GetModel<ModelAllData>();
    if (leftButton) leftButton->onClick.AddListener([this] { LeftButton(); });
    if (rightButton) rightButton->onClick.AddListener([this] { RightButton(); });
    if (selectButton) selectButton->onClick.AddListener([this] { Select_Button(); });
    if (select_AD_Button) select_AD_Button->onClick.AddListener([this] { Select_AD_Button(); });
}

int32_t SelectAntBasePanel::StandCount() const {
    return allData ? static_cast<int32_t>(allData->ShopData().antBastDatas.size()) : 0;
}

void SelectAntBasePanel::Show() {
    UIBase::Show();
    allData = ModelManager::GetModel<ModelAllData>();
    // Each opening starts again at stand 0, and the refresh sends its message at once, so the
    // piece and the buttons agree from the start.
    antBaseData_Index = 0;
    ReemplazarAntBase();
}

void SelectAntBasePanel::ReemplazarAntBase() {
    bool locked = false;
    // A true flag means locked. An index outside the list, or no model, counts as free.
    if (allData && antBaseData_Index >= 0 && antBaseData_Index < StandCount())
        locked = allData->ShopData().antBastDatas[static_cast<size_t>(antBaseData_Index)];
    if (selectButton) selectButton->sceneObject().SetActive(!locked);
    if (select_AD_Button) select_AD_Button->sceneObject().SetActive(locked);
    MsgManager::Invoke(MsgManagerType::ReemplazarAntBase_Next,
                       "Ant Base " + std::to_string(antBaseData_Index));
}

void SelectAntBasePanel::LeftButton() {
    ButtonFeedback();
    const int32_t n = StandCount();
    if (n <= 0) return;
    // Wraps at the low end: with 4 stands, 0 goes to 3 and 2 goes to 1.
    antBaseData_Index = antBaseData_Index <= 0 ? n - 1 : antBaseData_Index - 1;
    ReemplazarAntBase();
}

void SelectAntBasePanel::RightButton() {
    ButtonFeedback();
    const int32_t n = StandCount();
    if (n <= 0) return;
    antBaseData_Index = antBaseData_Index >= n - 1 ? 0 : antBaseData_Index + 1;
    ReemplazarAntBase();
}

void SelectAntBasePanel::Select_Button() {
    ButtonFeedback();
    MsgManager::Invoke(MsgManagerType::ReemplazarAntBase_Selset);
}

void SelectAntBasePanel::Select_AD_Button() {
    ButtonFeedback();
    GameManager* gm = GameManager::I();
    if (!gm) return;
    Ref<SelectAntBasePanel> self = this;
    // The index is fixed before the advertisement, because the player may step to another stand
    // before the reward arrives.
    const int32_t index = antBaseData_Index;
    gm->ShowRewardedAd(
        [self, index] {
            if (!self || !self->allData) return;
            auto& flags = self->allData->ShopData().antBastDatas;
            if (index >= 0 && index < static_cast<int32_t>(flags.size()))
                flags[static_cast<size_t>(index)] = false;
            // Refreshes the stand shown now, which need not be the one just unlocked.
            self->ReemplazarAntBase();
        },
        "ReemplazarAntBase");
}

}  // namespace af
