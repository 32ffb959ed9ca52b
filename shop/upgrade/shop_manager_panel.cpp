/*
 * Offers the shop manager in return for a rewarded ad. While the panel is shown the jar's minute
 * count is paused, so the amount read in Show does not grow behind the text; Hide resumes it. The
 * ad's reward leads to Hired, which marks the manager as hired, closes the panel, pays out the jar
 * and saves.
 */
#include "shop/upgrade/shop_manager_panel.h"

#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "data/money.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "shop/panels/money_text.h"
#include "shop/upgrade/shop_manager_controller.h"
#include "shop/upgrade/shop_manager_rules.h"

namespace af {

void ShopManagerPanel::Init() {
    UIBase::Init();
    allData = ModelManager::GetModel<ModelAllData>();
    if (adButton) adButton->onClick.AddListener([this] { AdButton(); });
    if (noButton) noButton->onClick.AddListener([this] { NoButton(); });
}

void ShopManagerPanel::Show() {
    UIBase::Show();
    allData = ModelManager::GetModel<ModelAllData>();
    if (auto* jar = world().FindObjectOfType<ShopManagerController>(true)) jar->IsCountDown(false);
    const int32_t jar = allData ? allData->MainData().shopManagerMoney : 0;
    // Built by appending: gcc 12 warns wrongly (-Wrestrict) on "literal" + std::string here.
    std::string amount = "$";
    amount += FormatMoney(jar);
    if (flagText) flagText->SetText(amount);
    std::string body = "A manager minds the shop for you:\n$";
    body += std::to_string(manager::kJarPerMinute);
    body += " a minute, even while you are away,\nup to $";
    body += FormatMoney(manager::kJarCap);
    body += ".";
    if (contentText) contentText->SetText(body);
    if (noButton) {
        Transform& t = noButton->transform();
        // A grow tween left from an earlier showing would fight the reset to zero, so it is
        // stopped first.
        Tweens::Kill(t);
        t.SetLocalScale({0, 0, 0});
        Tweens::Scale(t, 1.0f, kDeclineGrow).SetDelay(kDeclineDelay).SetLink(*this);
    }
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->button_pop);
}

void ShopManagerPanel::Hide() {
    if (auto* jar = world().FindObjectOfType<ShopManagerController>(true)) jar->IsCountDown(true);
    UIBase::Hide();
}

void ShopManagerPanel::AdButton() {
    ButtonFeedback();
    if (offer_.pending(world())) return;
    // The reward may arrive after the panel is gone; the Ref then reads null and the callback does
    // nothing.
    Ref<ShopManagerPanel> self = this;
    offer_.Request(world(), kAdPlacement, [self] {
        if (self) self->Hired();
    });
}

void ShopManagerPanel::Hired() {
    if (!allData) return;
    ConfigMainData& main = allData->MainData();
    if (main.isShopManager) return;  // hired already: the jar is the collect button's now
    main.isShopManager = true;
    // Passing false skips the catch-up, so hiring only makes sure a controller exists to fill the
    // jar.
    ShopManagerController::Ensure(world(), false);
    Singleton<UIManager>::Instance().CloseUI(PanelName::ShopManagerPanel);
    // Pay before emptying: a jar of 340 adds 340 to the player's money and then drops to 0.
    main.AddMoney(manager::AddToJar(main.shopManagerMoney, 0));
    main.shopManagerMoney = 0;
    // Both messages go out after the amounts have changed, so listeners read the final values.
    MsgManager::Invoke(MsgManagerType::ShowMoney);
    MsgManager::Invoke(MsgManagerType::RefreshShopManagerMoney);
    allData->Save();
}

void ShopManagerPanel::NoButton() {
    Singleton<UIManager>::Instance().CloseUI(PanelName::ShopManagerPanel);
    ButtonFeedback();
}

}  // namespace af
