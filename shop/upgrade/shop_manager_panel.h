#pragma once
// Hiring the shop manager. Hiring takes one rewarded advertisement ("ShopManager"); once the reward
// is earned the manager is hired, the jar is paid out and the game is saved. The decline button
// shows up after kDeclineDelay. The jar does not count while the panel is open.
#include "framework/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/upgrade/ad_offer.h"

namespace af {

class ModelAllData;

class ShopManagerPanel : public UIBase {
public:
    static constexpr float kDeclineDelay = 3.0f;
    static constexpr float kDeclineGrow = 0.5f;
    static constexpr const char* kAdPlacement = "ShopManager";

    Ref<Text> flagText, contentText;  // layout
    Ref<Button> adButton, noButton;
    ModelAllData* allData = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void AdButton();
    void NoButton();

private:
    void Hired();
    AdOffer offer_;
};

}  // namespace af
