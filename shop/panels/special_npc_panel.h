#pragma once
// A special visitor commissions a particular ant for a fixed reward (400-700, drawn on every
// opening with the ant). Accepting goes through a rewarded advertisement ("Tycoon"): the next
// workshop visit is then made to order. Declining (the button shows up after 3 s) ends the day as
// well; either way the shop day ends here: the tax panel on a tax day, else the workshop.
//
// Writes ConfigShopData::tycoonAntIndex (index into antSprite, the same order as the commissionable
// dig sites of the built-in tables) and tycoonAntMoney; the workshop makes the piece from both.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/ui_base.h"
#include "platform/assets/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/panels/rewarded_offer.h"

namespace af {

class ModelAllData;

class SpecialNpcPanel : public UIBase {
public:
    static constexpr int32_t kRewardLow = 400;
    static constexpr int32_t kRewardHigh = 700;
    static constexpr float kDeclineDelaySeconds = 3.0f;
    static constexpr float kDeclineGrowSeconds = 0.3f;

    // --- layout ---
    Ref<Button> adButton, nextButton;
    Ref<Image> antImage;
    Ref<Text> moneyText;
    std::vector<std::shared_ptr<const Sprite>> antSprite;
    ModelAllData* allData = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void ADButton();
    void NextButton();

private:
    // Ends the shop day with the commission taken or not (once per opening).
    void EndShopDay(bool commissioned);

    RewardedOffer tycoon_;
    bool ended_ = false;
};

}  // namespace af
