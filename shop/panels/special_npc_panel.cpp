/*
 * Offers one drawn commission per opening and ends the shop day on either answer. Show draws the
 * ant and the reward and writes them to ShopData straight away; both buttons then lead to
 * EndShopDay, the accepting one by way of the rewarded offer. The ended_ flag lets a single answer
 * through until Show clears it again.
 */
#include "shop/panels/special_npc_panel.h"

#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/scene_level_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "shop/day/shop_calendar.h"

namespace af {

void SpecialNpcPanel::Init() {
    UIBase::Init();
    allData = ModelManager::GetModel<ModelAllData>();
    if (adButton) adButton->onClick.AddListener([this] { ADButton(); });
    if (nextButton) nextButton->onClick.AddListener([this] { NextButton(); });
}

void SpecialNpcPanel::Show() {
    UIBase::Show();
    ended_ = false;
    allData = ModelManager::GetModel<ModelAllData>();
    Random& random = world().random();
    const auto pictures = static_cast<int32_t>(antSprite.size());
    // Range leaves out its upper bound, so the index is valid for antSprite: 3 pictures give 0, 1
    // or 2. With no pictures 0 is stored and the image stays as it was.
    const int32_t index = pictures > 0 ? random.Range(0, pictures) : 0;
    const int32_t reward = random.RangeInclusive(kRewardLow, kRewardHigh);
    if (pictures == 0) log::Get("shop")->warn("special visitor: no pictures of the ants to commission");
    if (allData) {
        allData->ShopData().tycoonAntIndex = index;
        allData->ShopData().tycoonAntMoney = reward;
    }
    if (moneyText) moneyText->SetText(std::to_string(reward));
    if (antImage && index < pictures) antImage->SetSprite(antSprite[static_cast<size_t>(index)]);
    if (nextButton) {
        // The decline shows up late.
        Transform& t = nextButton->transform();
        // A tween left from an earlier opening would fight the new one over the scale.
        Tweens::Kill(t);
        t.SetLocalScale({0, 0, 0});
        Tweens::Scale(t, 1.0f, kDeclineGrowSeconds).SetDelay(kDeclineDelaySeconds).SetLink(*this);
    }
}

void SpecialNpcPanel::Hide() {
    tycoon_.Forget();
    UIBase::Hide();
}

void SpecialNpcPanel::ADButton() {
    if (ended_) return;
    ButtonFeedback();
    Ref<SpecialNpcPanel> self = this;
    tycoon_.Ask("Tycoon", [self] {
        if (self) self->EndShopDay(true);
    });
}

void SpecialNpcPanel::NextButton() {
    EndShopDay(false);
}

void SpecialNpcPanel::EndShopDay(bool commissioned) {
    if (ended_) return;
    allData = ModelManager::GetModel<ModelAllData>();
    // Leaving before ended_ is set keeps the panel answerable when there is no model.
    if (!allData) return;
    ended_ = true;
    // After a decline, a reward still on its way must not end the day a second time.
    tycoon_.Forget();
    ButtonFeedback();
    ConfigMainData& main = allData->MainData();
    // Decided with the counts before this day is counted.
    const bool taxDay = IsTaxDay(main.shopCount + 1) && main.sceneName == "ShopScene";
    allData->ExcavateData()._isEspeciaisScene = commissioned;
    // The tax test above reads sceneName, so it may be overwritten only after that test.
    main.sceneName = "ExcavateScene";
    UIManager& ui = Singleton<UIManager>::Instance();
    ui.CloseUI(PanelName::SpecialNpcPanel);
    ui.CloseUI(PanelName::SaleTitlePanel);
    // With shopCount at 4 the test above asked about 5, and the count becomes 5 here.
    main.shopCount += 1;
    if (taxDay) {
        main.day += 1;
        ui.ShowCanvasGroup();  // the tax panel fades with the others; it must be seen
        ui.OpenUI(PanelName::PayTaxesPanel);
    } else {
        analytics::LevelEnd("ShopScene_End", main.shopCount);
        SceneLevelManager::Loading(main.sceneName);
    }
    // Saved last, so the commission, the counts and the next scene are stored together.
    allData->Save();
}

}  // namespace af
