/*
 * Shows the pour's progress and offers the way on when it is done. The panel decides nothing about
 * the pour: the pouring step sends it slider values and then the message that swaps the bar and
 * hint for Next. Pressing Next sends PouringPanelNext back, after an interstitial when a
 * GameManager exists.
 */
#include "workshop/pouring/pouring_panel.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace af {
namespace {

constexpr const char* kProgressName = "MakeScene_Pouring";

int32_t PieceCount() {
    const ModelAllData* all = ModelManager::GetModel<ModelAllData>();
    return all ? all->ExcavateData().count : 0;
}

}  // namespace

void PouringPanel::Init() {
    UIBase::Init();
    Subscribe(true);
    if (Button* next = nextButton.get()) next->onClick.AddListener([this] { NextButton(); });
}

void PouringPanel::OnDestroy() {
    Subscribe(false);
}

// Both handlers go through one helper, so adding and removing cover the same pairs. The flag makes
// a repeated call harmless.
void PouringPanel::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    auto apply = [on](MsgManagerType key, const MsgCallback& cb) {
        on ? MsgManager::Add(key, cb) : MsgManager::Remove(key, cb);
    };
    apply(MsgManagerType::PouringPanelUpSlider, MsgManager::Bind(this, &PouringPanel::PouringPanelUpSlider));
    apply(MsgManagerType::PouringPanelNextButton,
          MsgManager::Bind(this, &PouringPanel::PouringPanelNextButton));
}

// Puts back what the previous pour changed: Next hidden, bar at zero, hint visible, and leaving_
// cleared so that Next works again.
void PouringPanel::Show() {
    UIBase::Show();
    leaving_ = false;
    if (Button* next = nextButton.get()) next->sceneObject().SetActive(false);
    if (Slider* bar = uoSlider.get()) {
        bar->sceneObject().SetActive(true);
        bar->SetValue(0);
    }
    if (SceneObject* hint = hideImage.get()) hint->SetActive(true);
    analytics::Progression(sdk::ProgressionStatus::Start, kProgressName, PieceCount());
}

// Closes the progression that Show started, under the same name.
void PouringPanel::Hide() {
    UIBase::Hide();
    analytics::Progression(sdk::ProgressionStatus::Complete, kProgressName, PieceCount());
}

void PouringPanel::PouringPanelUpSlider(float value) {
    if (Slider* bar = uoSlider.get()) bar->SetValue(value);
}

void PouringPanel::PouringPanelNextButton() {
    if (Button* next = nextButton.get()) next->sceneObject().SetActive(true);
    if (Slider* bar = uoSlider.get()) bar->sceneObject().SetActive(false);
    if (SceneObject* hint = hideImage.get()) hint->SetActive(false);
}

void PouringPanel::NextButton() {
    // One press leaves; a second tap while the interstitial plays must not hand over twice.
    if (leaving_) return;
    leaving_ = true;
    ButtonFeedback();
    // Captures nothing from the panel, so the callback does not depend on the panel still existing
    // when the interstitial ends.
    auto next = [] { MsgManager::Invoke(MsgManagerType::PouringPanelNext); };
    if (GameManager* gm = GameManager::I())
        gm->ShowInterstitial(next, "Pouring");
    else
        next();
}

}  // namespace af
