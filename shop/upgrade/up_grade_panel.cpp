/*
 * Sells the two upgrade tracks and keeps their buttons in step with the money. Press leads either
 * to BuyWithMoney or to an ad request whose reward ends in GrantedByAd; both take the step,
 * refresh the buttons and save. Parts bundles one track's stored values and widgets, so the same
 * code serves furniture and decoration. Level and state live in the saved record, while ResetImage
 * recomputes the price from the level, also on each ShowMoney message while the panel is open.
 */
#include "shop/upgrade/up_grade_panel.h"

#include <algorithm>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/tween/tweens.h"
#include "shop/upgrade/up_grade_controller.h"
#include "shop/upgrade/up_grade_rules.h"

namespace af {

// One track's stored values and widgets.
struct UpGradePanel::Track {
    bool furniture = true;
    // References, so writing through a Track changes the stored record or the panel directly.
    // Parts makes a Track afresh for each use; it must not outlive either of them.
    int32_t& level;
    UpGradeButtonState& state;
    const std::vector<UpGradeData>& rows;
    int32_t& price;
    bool& open;  // isFurnitureButton / isDecoButton
    Button* button;
    Image* picture;
    Text* label;
    Image* badge;
    Image* face;
    const std::vector<std::shared_ptr<const Sprite>>& sprites;
    const std::vector<std::shared_ptr<const Sprite>>& lockedSprites;

    int32_t steps() const { return static_cast<int32_t>(rows.size()); }
    bool finished() const { return level >= steps(); }
};

namespace {

// Panels the shop day opens by itself; one coming up takes the screen from the upgrades.
constexpr PanelName kShopDayPanels[] = {PanelName::SelectAntBasePanel, PanelName::CheckOutPanel,
                                        PanelName::AntDemandPanel,     PanelName::SpecialNpcPanel,
                                        PanelName::PayTaxesPanel,      PanelName::GamePlayPanel};

Image* FaceOf(const Ref<Image>& face, const Ref<Button>& button) {
    if (face) return face.get();
    return button ? button->sceneObject().GetComponent<Image>() : nullptr;
}

std::shared_ptr<const Sprite> Pick(const std::vector<std::shared_ptr<const Sprite>>& list, int32_t index) {
    if (list.empty()) return nullptr;
    // An index past the list shows the last picture: 7 in a list of 5 gives 4. Clamping comes
    // before the cast, so -1 from an empty table becomes 0.
    return list[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(list.size()) - 1))];
}

}  // namespace

UpGradePanel::Track UpGradePanel::Parts(bool isFurniture) {
    // allData must be set by now; ResetImage, Press and GrantedByAd test it before they get here.
    ConfigShopUpGradeData& up = allData->ShopUpGradeData();
    const ConfigInitialLoadData& tables = allData->InitialLoadData();
    if (isFurniture)
        return Track{true,
                     up.furnitureLevel,
                     up.furnitureState,
                     tables.furnitureData,
                     furnitureMoney,
                     isFurnitureButton,
                     furnitureButton.get(),
                     furnitureImage.get(),
                     furnitureText.get(),
                     furnitureADImage.get(),
                     FaceOf(furnitureFace, furnitureButton),
                     furnitureSprites,
                     furnitureSprites_H};
    return Track{false,
                 up.decoLevel,
                 up.decoState,
                 tables.decoData,
                 decoMoney,
                 isDecoButton,
                 decoButton.get(),
                 decoImage.get(),
                 decoText.get(),
                 decoADImage.get(),
                 FaceOf(decoFace, decoButton),
                 decoSprites,
                 decoSprites_H};
}

void UpGradePanel::Init() {
    UIBase::Init();
    allData = ModelManager::GetModel<ModelAllData>();
    if (backButton) backButton->onClick.AddListener([this] { BackButton(); });
    if (furnitureButton) furnitureButton->onClick.AddListener([this] { FurnitureButton(); });
    if (decoButton) decoButton->onClick.AddListener([this] { DecoButton(); });
}

void UpGradePanel::Show() {
    UIBase::Show();
    allData = ModelManager::GetModel<ModelAllData>();
    // Killing the delayed call also drops the code that would have brought content back, so the
    // group is restored by hand below.
    show_.Kill();
    if (content) {
        content->SetAlpha(1);
        content->interactable = true;
        content->blocksRaycasts = true;
    }
    ResetImage();
    FollowMoney(true);
    openAtShow_.clear();
    const UIManager& ui = Singleton<UIManager>::Instance();
    for (PanelName name : kShopDayPanels)
        if (ui.IsOpen(name)) openAtShow_.push_back(name);
}

void UpGradePanel::Update() {
    const UIManager& ui = Singleton<UIManager>::Instance();
    for (PanelName name : kShopDayPanels) {
        if (!ui.IsOpen(name) || std::find(openAtShow_.begin(), openAtShow_.end(), name) != openAtShow_.end())
            continue;
        // The flight is completed before this panel closes. content may stay at alpha 0 here; the
        // next Show restores it.
        if (auto* controller = world().FindObjectOfType<UpGradeController>()) controller->FinishShow();
        show_.Kill();
        UIManager& manager = Singleton<UIManager>::Instance();
        manager.CloseUI(PanelName::UpGradePanel);
        // The counter's panels fade the rest themselves; the day's end expects the panels back (the
        // tax panel opens without fading them in, and would stay invisible).
        if (name == PanelName::PayTaxesPanel || name == PanelName::GamePlayPanel) manager.ShowCanvasGroup();
        return;
    }
}

void UpGradePanel::Hide() {
    FollowMoney(false);
    UIBase::Hide();
}

void UpGradePanel::OnDestroy() {
    FollowMoney(false);
}

void UpGradePanel::FollowMoney(bool on) {
    // Keeps at most one subscription, so Hide followed by OnDestroy removes it once. Remove
    // receives a newly bound callback and relies on MsgManager matching it by object and method.
    if (on == followingMoney_) return;
    followingMoney_ = on;
    const MsgCallback refresh = MsgManager::Bind(this, &UpGradePanel::ResetImage);
    on ? MsgManager::Add(MsgManagerType::ShowMoney, refresh)
       : MsgManager::Remove(MsgManagerType::ShowMoney, refresh);
}

bool UpGradePanel::Busy() {
    if (show_.IsActive() || offer_.pending(world())) return true;
    // Asked separately because the flight is the controller's own sequence and can run without
    // this panel's timer.
    auto* controller = world().FindObjectOfType<UpGradeController>();
    return controller && controller->IsCameraMoving();
}

void UpGradePanel::ResetImage() {
    if (!allData) return;
    const int32_t money = allData->MainData().money;
    const int32_t showMoney = allData->ShopUpGradeData().showMoney;
    Track tracks[2] = {Parts(true), Parts(false)};
    for (Track& t : tracks) {
        // A damaged record may hold any level; the tables' ends are the limits.
        t.level = upgrade::ClampLevel(t.level, t.steps());
        // Each track's price follows its own level, also once the other track is finished (a price
        // left at 0 would sell the step for nothing).
        if (!t.finished()) t.price = upgrade::Price(t.level);
    }
    // Needs both levels clamped, hence the separate loop: stored levels of -2 and 0 still count as
    // nothing bought.
    const bool nothingBought = tracks[0].level == 0 && tracks[1].level == 0;
    for (Track& t : tracks) {
        // Before the first step the state follows the money both ways. Later this loop only raises
        // it to enough and otherwise leaves it as it was. With showMoney 1250 and a price of 3375,
        // money of 3000 changes nothing and 3400 opens the step.
        if (nothingBought)
            t.state = money >= t.price ? UpGradeButtonState::enough : UpGradeButtonState::forbidden;
        else if (money > showMoney && money >= t.price)
            t.state = UpGradeButtonState::enough;
    }
    for (Track& t : tracks) {
        if (t.finished()) {
            t.state = UpGradeButtonState::forbidden;
            t.open = false;
        }
        ApplyLook(t, t.state, t.level, t.finished());
    }
}

void UpGradePanel::ApplyLook(Track& t, UpGradeButtonState state, int32_t level, bool finished) {
    const bool locked = finished || state == UpGradeButtonState::forbidden;
    const bool ad = !finished && state == UpGradeButtonState::advertising;
    if (t.label) {
        t.label->sceneObject().SetActive(!ad);
        t.label->SetText(finished ? "MAX" : upgrade::PriceLabel(t.price));
    }
    if (t.badge) t.badge->sceneObject().SetActive(ad);
    if (t.face) {
        const auto& sprite = locked ? prohibitSprite : allowSprite;
        if (sprite) t.face->SetSprite(sprite);
    }
    if (t.picture) {
        // A finished level equals the row count, one past the last step's index.
        const int32_t index = finished ? t.steps() - 1 : level;
        if (auto sprite = Pick(locked ? t.lockedSprites : t.sprites, index)) t.picture->SetSprite(sprite);
    }
    if (t.button) t.button->interactable = !finished;
}

void UpGradePanel::FurnitureButton() {
    Press(true);
}

void UpGradePanel::DecoButton() {
    Press(false);
}

void UpGradePanel::Press(bool isFurniture) {
    ButtonFeedback();
    if (!allData || Busy()) return;
    Track t = Parts(isFurniture);
    if (!t.open || t.finished()) return;
    switch (t.state) {
        case UpGradeButtonState::forbidden:
            return;
        case UpGradeButtonState::enough:
            // The stored enough may be out of date, since ResetImage does not take it back when
            // the money falls after the first step.
            if (allData->MainData().money < t.price) return;
            BuyWithMoney(isFurniture);
            return;
        case UpGradeButtonState::advertising: {
            // The reward may arrive after the panel is destroyed; the Ref then tests false and the
            // callback does nothing.
            Ref<UpGradePanel> self = this;
            offer_.Request(world(), isFurniture ? kFurnitureAd : kDecoAd, [self, isFurniture] {
                if (self) self->GrantedByAd(isFurniture);
            });
            return;
        }
    }
}

void UpGradePanel::TakeStep(bool isFurniture, bool show) {
    Track t = Parts(isFurniture);
    if (auto* controller = world().FindObjectOfType<UpGradeController>()) {
        // ResetShopData picks the row from the stored level, so the level is raised only
        // afterwards; raising it first would skip a row.
        controller->ResetShopData(isFurniture, show);
    } else if (!t.finished()) {
        upgrade::ApplyRow(allData->ShopUpGradeData(), t.rows[static_cast<size_t>(t.level)]);
    }
    t.level = std::min(t.level + 1, t.steps());
}

void UpGradePanel::BuyWithMoney(bool isFurniture) {
    ConfigMainData& main = allData->MainData();
    ConfigShopUpGradeData& up = allData->ShopUpGradeData();
    // Copied before the step, because ResetImage moves the referenced price on to the next level.
    const int32_t price = Parts(isFurniture).price;
    TakeStep(isFurniture, true);
    main.money = std::max(main.money - price, 0);
    // Set before the message goes out, so ResetImage finds money equal to showMoney and leaves the
    // states to the code below.
    up.showMoney = main.money;
    MsgManager::Invoke(MsgManagerType::ShowMoney);
    up.buttonCount += 1;
    Track tracks[2] = {Parts(isFurniture), Parts(!isFurniture)};
    for (Track& t : tracks)
        if (!t.finished()) t.price = upgrade::Price(t.level);
    // Take 5000 money, buttonCount 0 and both tracks at level 0. The first step costs 1500 and
    // leaves 3500; a second on the same track costs 2250 and leaves 1250. buttonCount then reaches
    // 2 and this track turns to advertising, and so does the other, as 1250 is below its 1500.
    if (up.buttonCount >= 2) {
        // Every second paid step, the next one of this track is offered for an advertisement.
        up.buttonCount = 0;
        tracks[0].state = UpGradeButtonState::advertising;
        if (main.money < tracks[1].price) tracks[1].state = UpGradeButtonState::advertising;
    } else {
        for (Track& t : tracks)
            if (main.money < t.price) t.state = UpGradeButtonState::advertising;
    }
    // Also puts a track that this step finished back to forbidden before the record is saved.
    ResetImage();
    ButtonDownHide();
    allData->Save();
}

void UpGradePanel::GrantedByAd(bool isFurniture) {
    if (!allData) return;
    Track t = Parts(isFurniture);
    if (t.finished()) return;
    // The reward may come after the panel was closed (a customer took the screen): then the room
    // changes without a camera show.
    const bool open = sceneObject().activeInHierarchy();
    TakeStep(isFurniture, open);
    // ResetImage may raise this to enough at once, if money earned since the last paid step covers
    // the price. An ad step changes neither buttonCount nor showMoney.
    t.state = UpGradeButtonState::forbidden;
    ResetImage();
    if (open) ButtonDownHide();
    allData->Save();
}

void UpGradePanel::ButtonDownHide() {
    if (!content) return;
    content->SetAlpha(0);
    content->interactable = false;
    content->blocksRaycasts = false;
    Ref<CanvasGroup> group = content;
    // An older timer would otherwise bring the panel back too early in the new show.
    show_.Kill();
    show_ = Tweens::DelayedCall(kShowSeconds, [group] {
        if (!group) return;
        group->SetAlpha(1);
        group->interactable = true;
        group->blocksRaycasts = true;
    });
    show_.SetLink(*this);
}

void UpGradePanel::BackButton() {
    ButtonFeedback();
    // Leaving has to wait until the show or the ad is over, so the main panels are not brought
    // back in the middle of it.
    if (Busy()) return;
    UIManager& ui = Singleton<UIManager>::Instance();
    ui.CloseUI(PanelName::UpGradePanel);
    ui.ShowCanvasGroup();
}

}  // namespace af
