#pragma once
// The shop upgrades: two tracks, furniture and decoration, each bought one step at a time. A step
// costs upgrade::Price(level) money, or, when the track offers it, one rewarded advertisement. A
// purchase flies the camera to the changed part of the room while the new model appears; the panel
// is invisible for the show (kShowSeconds) and takes no presses meanwhile.
//
// Each track has a state (ConfigShopUpGradeData::furnitureState / decoState):
//   enough       bought with money, when the money covers the price
//   advertising  offered for an ad (after every second paid purchase, or when the money fell short)
//   forbidden    locked: no paid step yet is affordable, or just bought through an ad (until the
//                money rises above showMoney, the money left after the last paid purchase, and
//                covers the price); a finished track is forbidden for good and reads "MAX"
//
// A purchase is taken once: a second press in the same frame, during the show or while the ad is on
// screen buys nothing; money never goes below 0; a stored level never passes its table's end.
//
// The shop day goes on behind the panel: when a customer's deal or the day's end opens a panel of its
// own, this one closes (a running show ends at once, so the camera is free for the counter).
//
// The panel opens while the main screen's panels are faded out. Its own fading group (`content`,
// not the one the panel manager fades) is what the show hides, so the panel stays visible during the
// global fade. The references are set by the layout.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/enums.h"
#include "framework/ui/ui_base.h"
#include "platform/assets/sprite.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/upgrade/ad_offer.h"

namespace af {

class ModelAllData;

class UpGradePanel : public UIBase {
public:
    static constexpr float kShowSeconds = 3.0f;
    static constexpr const char* kFurnitureAd = "FurnitureUpgrade";
    static constexpr const char* kDecoAd = "DecoUpgrade";

    // --- layout ---
    Ref<Button> backButton;
    Ref<Button> furnitureButton, decoButton;
    Ref<Image> furnitureImage, decoImage;      // the next step's picture
    Ref<Text> furnitureText, decoText;         // the price, or "MAX"
    Ref<Image> furnitureADImage, decoADImage;  // the advertisement badge
    Ref<Image> furnitureFace, decoFace;        // the button background (the button's own if unset)
    std::vector<std::shared_ptr<const Sprite>> furnitureSprites, furnitureSprites_H;  // open, locked
    std::vector<std::shared_ptr<const Sprite>> decoSprites, decoSprites_H;
    std::shared_ptr<const Sprite> allowSprite, prohibitSprite;
    Ref<CanvasGroup> content;  // the panel's own fading group
    // --- state ---
    ModelAllData* allData = nullptr;
    bool isFurnitureButton = true;  // false once the track is finished
    bool isDecoButton = true;
    int32_t furnitureMoney = 0;  // the current prices
    int32_t decoMoney = 0;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnDestroy() override;

    // Recomputes prices, states and looks of both tracks (on opening, after a step, and whenever the
    // money changes while the panel is open).
    void ResetImage();
    void FurnitureButton();
    void DecoButton();
    void BackButton();
    // Invisible at once, back after kShowSeconds.
    void ButtonDownHide();
    // A show, an ad or a camera flight is under way: presses are not taken.
    bool Busy();

private:
    struct Track;
    Track Parts(bool isFurniture);
    void Press(bool isFurniture);
    void BuyWithMoney(bool isFurniture);
    void GrantedByAd(bool isFurniture);
    // Writes the step into the room (through the shop's upgrade controller, which also flies the
    // camera; directly when no shop is open) and raises the level.
    void TakeStep(bool isFurniture, bool show);
    void ApplyLook(Track& t, UpGradeButtonState state, int32_t level, bool finished);

    void FollowMoney(bool on);

    Sequence show_;
    AdOffer offer_;
    bool followingMoney_ = false;
    std::vector<PanelName> openAtShow_;  // the shop's own panels that were already up
};

}  // namespace af
