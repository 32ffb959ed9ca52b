#pragma once
// A demand customer's wish: a piece of a given rarity. Three sub-panels, shown as ModelIsShowPanel's
// flags say (they survive closing and re-opening; a new wish and every way out start them afresh):
//   1 the wish: its rarity badge, YES (the picked piece fits) or NO, which reads "CHECK STOCK" when
//     another displayed piece fits and "I DON'T HAVE IT" otherwise;
//   2 nothing fits: conjure a new piece for twice a drawn reward after a rewarded advertisement
//     ("GetAnt"), or send the customer away;
//   3 browsing the display (the shop scene shows the pieces one by one): give the browsed piece,
//     which is pressable only when it fits.
// The logic centre decides what fits; the shop scene moves the camera and the pieces. Each
// customer's wish ends in one answer: a second press, or a late reward, does nothing. While the
// stand choice for the picked piece is still up, the wish waits behind it.
//
// No fading group: it stays up while the camera shows the display or the stand and every other
// panel is faded.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/logic/logic_types.h"
#include "framework/ui/ui_base.h"
#include "platform/assets/sprite.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/panels/rewarded_offer.h"

namespace af {

class ModelIsShowPanel;

class AntDemandPanel : public UIBase {
public:
    static constexpr float kBadgeScale = 0.8f;
    static constexpr int32_t kRewardLow = 500;
    static constexpr int32_t kRewardHigh = 1500;

    // --- layout ---
    Ref<Transform> demandPanel;  // 1: the wish
    Ref<Image> titreImage;
    std::vector<std::shared_ptr<const Sprite>> titreSprite;  // Common, Rare, Legendary
    Ref<Text> pleaseText;
    Ref<Button> yesButton, noButton;
    Ref<Text> noButtonText;
    Ref<Transform> notHaveDemandPanel;  // 2: nothing fits
    Ref<Button> notHaveDemandGetAntButton, notHaveDemandNextNpcButton;
    Ref<Text> getAntText;
    Ref<Transform> selectAntArtPanel;  // 3: browsing
    Ref<Button> selectAntArtButton, selectUpButton, selectDownButton;
    Ref<Text> countText, listCountText, colorText, titreText, qualityText, estValueText;
    // --- state ---
    int32_t moneyRandom = 0;
    ModelIsShowPanel* isShowPanel = nullptr;
    std::shared_ptr<FindSelectAntCompareClass> findSelectAntData;

    int32_t AntCount() const { return _antCount; }
    void AntCount(int32_t count);

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnDestroy() override;

    // --- answers and bus keys ---
    void NpcInNeed(const std::shared_ptr<NpcInNeedClass>& need);
    void IsMeetDemandNpc(const std::shared_ptr<IsMeetDemandNpcClass>& match);
    void NotFindDemandAnt();
    void FindSelectAntCompare(const std::shared_ptr<IsMeetDemandNpcClass>& match);
    void SelectAntArt();
    void SelectAntData(const std::shared_ptr<FindSelectAntCompareClass>& p);

    // --- buttons ---
    void YesButton();
    void NoButton();
    void SelectUpButton();
    void SelectDownButton();
    void SelectAntArtButton();
    void NotDemandGetAntButton();
    void NotDemandNextNpcButton();

private:
    void Subscribe(bool on);
    void ResetFlags();
    void ApplyFlags();
    // The customer's wish has had its answer: the flags start afresh and the panel closes.
    void Finish();

    int32_t _antCount = 0;
    RewardedOffer getAnt_;
    bool answered_ = false;
    bool waitingForStand_ = false;  // the stand choice is still up: the wish waits for it
    bool subscribed_ = false;
};

}  // namespace af
