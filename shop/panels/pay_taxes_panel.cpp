/*
 * Works out the tax when the panel opens and leaves for the workshop by one of two ways, paying or
 * watching an advertisement. Show fixes the amount in `money`, and NoButton later takes exactly
 * that amount. Both ways end in LeaveForTheWorkshop, and leaving_ lets only the first of them
 * through per opening.
 */
#include "shop/panels/pay_taxes_panel.h"

#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/tween/tweens.h"

namespace af {

int32_t PayTaxesPanel::TaxDue(int32_t offInt, int32_t dayMoney) {
    if (dayMoney <= 0) return 0;
    // The division comes first, so a started hundred is free: 1999 counts as 19 hundreds and gives
    // 190 at 10 percent.
    return static_cast<int32_t>(static_cast<int64_t>(offInt) * (dayMoney / 100));
}

void PayTaxesPanel::Init() {
    UIBase::Init();
    allData = ModelManager::GetModel<ModelAllData>();
    if (noButton) noButton->onClick.AddListener([this] { NoButton(); });
    if (adButton) adButton->onClick.AddListener([this] { AdButton(); });
}

void PayTaxesPanel::Show() {
    UIBase::Show();
    // The same panel can be opened again, and a flag left over from the last visit would block
    // both buttons.
    leaving_ = false;
    allData = ModelManager::GetModel<ModelAllData>();
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->day_complete);
    const int32_t dayMoney = allData ? allData->MainData().dayMoney : 0;
    money = TaxDue(offInt, dayMoney);
    if (offText) offText->SetText(std::to_string(offInt) + "% off");
    if (moneyText) moneyText->SetText("- $" + std::to_string(money));
    if (afterTaxEarnText) afterTaxEarnText->SetText("After tax earn: $" + std::to_string(dayMoney - money));
    if (noButton) {
        Transform& t = noButton->transform();
        Tweens::Kill(t);
        // Scaled to nothing, the button waits 3 s and then grows for 0.5 s. An older tween is
        // killed first so that it cannot enlarge the button early.
        t.SetLocalScale({0, 0, 0});
        Tweens::Scale(t, 1.0f, 0.5f).SetDelay(3.0f).SetLink(*this);
    }
}

void PayTaxesPanel::Hide() {
    UIBase::Hide();
    analytics::LevelEnd("ShopScene_End", allData ? allData->MainData().shopCount : 0);
}

void PayTaxesPanel::LeaveForTheWorkshop() {
    // allData is used unchecked; both callers have tested it.
    ConfigMainData& main = allData->MainData();
    main.dayMoney = 0;
    main.sceneName = "ExcavateScene";
    UIManager& ui = Singleton<UIManager>::Instance();
    ui.ShowCanvasGroup();
    ui.OpenUI(PanelName::GamePlayPanel);
}

void PayTaxesPanel::NoButton() {
    if (leaving_ || !allData) return;
    leaving_ = true;
    ButtonFeedback();
    Singleton<UIManager>::Instance().CloseUI(PanelName::PayTaxesPanel);
    ConfigMainData& main = allData->MainData();
    // Money of 500 with 120 due leaves 380, and money of 80 leaves 0.
    main.money = money < main.money ? main.money - money : 0;
    MsgManager::Invoke(MsgManagerType::ShowMoney);
    LeaveForTheWorkshop();
}

void PayTaxesPanel::AdButton() {
    if (leaving_) return;
    ButtonFeedback();
    GameManager* gm = GameManager::I();
    if (!gm) return;
    Ref<PayTaxesPanel> self = this;
    gm->ShowRewardedAd(
        [self] {
            // Tested again because the player may have paid, or the panel may have gone, while the
            // advertisement ran. leaving_ is set only here, so an unrewarded advertisement leaves
            // both buttons working.
            if (!self || self->leaving_ || !self->allData) return;
            self->leaving_ = true;
            Singleton<UIManager>::Instance().CloseUI(PanelName::PayTaxesPanel);
            self->LeaveForTheWorkshop();
        },
        "PayTaxes");
}

}  // namespace af
