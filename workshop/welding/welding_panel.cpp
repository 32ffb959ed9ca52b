/*
 * Shows the drag hint until the weld round is over, then swaps it for the Next button. The panel
 * and the welding step talk only by messages: one brings the button up, and pressing it sends
 * another back. Show and Hide also report the step's start and completion to analytics.
 */
#include "workshop/welding/welding_panel.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "platform/core/scene_object.h"
#include "platform/haptics/haptics.h"
#include "platform/ui/button.h"

namespace af {
namespace {

constexpr const char* kProgressName = "MakeScene_Welding";

// Falls back to 0 when the model is not available, so progress is still reported.
int32_t PieceCount() {
    ModelAllData* data = ModelManager::GetModel<ModelAllData>();
    return data ? data->ExcavateData().count : 0;
}

}  // namespace

void WeldingPanel::Init() {
    UIBase::Init();
    if (!subscribed_) {
        subscribed_ = true;
        MsgManager::Add(MsgManagerType::WeldingPanelShowNextButton,
                        MsgManager::Bind(this, &WeldingPanel::ShowNextButton));
    }
    if (Button* b = nextButton.get())
        b->onClick.AddListener([] {
            MsgManager::Invoke(MsgManagerType::WeldingShowNext);
            haptics::Haptic(haptics::HapticTypes::MediumImpact);
            if (SoundController* sound = SoundController::Find())
                sound->PlayButtonAudio(sound->general_button);
        });
}

void WeldingPanel::Show() {
    UIBase::Show();
    // ShowNextButton leaves the button on and the hint off, so both are put back on each showing.
    if (Button* b = nextButton.get()) b->sceneObject().SetActive(false);
    if (SceneObject* h = hint.get()) h->SetActive(true);
    analytics::Progression(sdk::ProgressionStatus::Start, kProgressName, PieceCount());
}

void WeldingPanel::Hide() {
    UIBase::Hide();
    analytics::Progression(sdk::ProgressionStatus::Complete, kProgressName, PieceCount());
}

// Called through the bus when the weld round reaches its last step.
void WeldingPanel::ShowNextButton() {
    if (Button* b = nextButton.get()) b->sceneObject().SetActive(true);
    if (SceneObject* h = hint.get()) h->SetActive(false);
}

}  // namespace af
