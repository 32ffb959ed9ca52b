/*
 * Presents the prize of a won mini-game, pays it and leads the player out. Show resets the flags
 * for this opening and starts a sequence that grows the panel, calls CreditPrize and then reveals
 * the next button, so the payment comes before the player can normally leave. NexyButton closes
 * the panel and loads the saved scene, after an interstitial when a game manager exists.
 */
#include "minigames/results/scene_game_win_panel.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/app/scene_level_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace af {

void Scene_GameWinPanel::Init() {
    UIBase::Init();
    if (Button* next = nextButton.get()) next->onClick.AddListener([this] { NexyButton(); });
}

void Scene_GameWinPanel::Show() {
    UIBase::Show();
    credited_ = false;
    leaving_ = false;
    if (Button* next = nextButton.get()) next->transform().SetLocalScale(Vector3::zero());
    moneyNumber = kPrize;
    if (Text* text = moneyText.get()) {
        std::string caption = "+";
        caption += std::to_string(moneyNumber);
        text->SetText(std::move(caption));
    }
    transform().SetLocalScale(Vector3::zero());
    // Ends any earlier opening's sequence; its pending callback would otherwise find credited_
    // freshly cleared and pay ahead of time.
    showSequence_.Kill();
    showSequence_ = Tweens::Sequence();
    showSequence_.AppendInterval(kGrowDelaySeconds)
        .Append(Tweens::Scale(transform(), 1.0f, kGrowSeconds))
        .AppendCallback([this] {
            CreditPrize();
            if (Button* next = nextButton.get()) Tweens::Scale(next->transform(), 1.0f, 0.2f);
        });
    showSequence_.SetLink(*this);
}

void Scene_GameWinPanel::CreditPrize() {
    if (credited_) return;
    // Set before the data check, so an opening without game data logs the error once and is not
    // tried again.
    credited_ = true;
    ModelAllData* all = ModelManager::GetModel<ModelAllData>();
    if (!all) {
        log::Get("minigame")->error("win panel: no game data, the prize of {} is not credited", moneyNumber);
        return;
    }
    all->MainData().AddMoney(moneyNumber);
    // The prize is the whole reward of a mini-game; keep it even if the game is closed before the
    // next save point.
    all->Save();
    // Sent last, so a listener that reads the balance finds the prize already added.
    MsgManager::Invoke(MsgManagerType::ShowMoney);
}

void Scene_GameWinPanel::Hide() {
    // Hiding the panel before the sequence has finished also drops the pending callback, and the
    // prize with it.
    showSequence_.Kill();
    UIBase::Hide();
    Singleton<UIManager>::Instance().CloseUI(PanelName::MainPanel);
}

void Scene_GameWinPanel::Update() {
    if (Transform* shine = radialShineImage.get())
        shine->Rotate({0, 0, kShineDegreesPerSecond * World::Current().time().deltaTime()});
}

void Scene_GameWinPanel::NexyButton() {
    if (leaving_) return;
    // Set before the interstitial is requested, so presses made while it loads or plays do
    // nothing.
    leaving_ = true;
    ButtonFeedback();
    // Captures nothing, so it stays valid however late the interstitial calls it, even if this
    // panel no longer exists. Without game data it falls back to "ShopScene".
    auto leave = [] {
        Singleton<UIManager>::Instance().CloseUI(PanelName::Scene_GameWinPanel);
        const ModelAllData* all = ModelManager::GetModel<ModelAllData>();
        SceneLevelManager::Loading(all ? all->MainData().sceneName : std::string("ShopScene"));
    };
    if (GameManager* gm = GameManager::I())
        gm->ShowInterstitial(leave, kAdPlacement);
    else
        leave();
}

}  // namespace af
