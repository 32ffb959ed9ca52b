/*
 * Drives the unlock bar that follows the weighing. Show counts the finished piece through the
 * measure rules, then either brings up Next at once or sets isNumPlus, which lets Update move the
 * bar frame by frame. When the bar arrives, Update books the progress, clears the lock of an
 * object that was reached and shows Next. The bar's position lives in ConfigMainData rather than
 * in the panel, so the count in Show has to come before the stepping in Update.
 */
#include "workshop/measure/measure_panel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/kit/kit_sprites.h"
#include "framework/ui/kit/ui_kit.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "workshop/measure/measure_rules.h"

namespace af {
namespace {

// Takes a pointer to the member, so the clip is read only after a controller has been found;
// without one, nothing plays.
void PlayClip(ClipRef SoundController::*clip) {
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->*clip);
}

}  // namespace

void MeasurePanel::Init() {
    UIBase::Init();
    if (Image* fill = sliderImage.get()) fill->SetFillAmount(0);
    if (Button* next = nextButton.get()) next->onClick.AddListener([this] { Next(); });
    allData = ModelManager::GetModel<ModelAllData>();
}

void MeasurePanel::Show() {
    UIBase::Show();
    leaving_ = false;
    isNumPlus = false;
    // Every finished piece is greeted, not only the first of the run.
    PlayClip(&SoundController::success);
    // Next stays hidden while the bar moves, so the player cannot leave before Update has run
    // FinishUnlockBar and cleared the lock.
    ShowNext(false);
    if (!allData) allData = ModelManager::GetModel<ModelAllData>();
    if (!allData) {
        ShowNext(true);
        return;
    }
    ShowFigures();
    std::vector<SmeltObjectData>& objects = allData->SmeltData().smeltObjects;
    // This call changes the stored progress: each Show adds one to excavateCount, so showing the
    // panel twice for one piece counts it twice.
    const UnlockProgress progress =
        CountPieceTowardsUnlock(allData->MainData(), static_cast<int>(objects.size()));
    Transform* widget = nullptr;
    if (Image* fill = sliderImage.get())
        if (Transform* bar = fill->transform().parent()) widget = bar->parent();
    if (!progress.shown) {
        if (widget) widget->sceneObject().SetActive(false);
        ShowNext(true);
        return;
    }
    if (widget) widget->sceneObject().SetActive(true);
    nextIndex_ = progress.nextIndex;
    // The index needs no further check: the rules report shown only when measureIndex + 1 is below
    // the object count passed in above.
    if (Image* picture = showImage.get())
        kit::SetSprite(*picture,
                       kit::SmeltPicturePath(objects[static_cast<size_t>(nextIndex_)].smeltObjectName));
    isNumPlus = true;
    ShowBar();
}

void MeasurePanel::Hide() {
    isNumPlus = false;
    UIBase::Hide();
}

void MeasurePanel::Update() {
    if (!isNumPlus || !allData) return;
    ConfigMainData& main = allData->MainData();
    const bool arrived = StepUnlockBar(main, world().time().deltaTime());
    ShowBar();
    if (!arrived) return;
    isNumPlus = false;
    ShowNext(true);
    // Returns -1 for a bar that stopped part way, which leaves the stored count for the next
    // piece. On a full bar it has already moved measureIndex on, so the returned index is the one
    // to unlock.
    const int unlocked = FinishUnlockBar(main);
    if (unlocked < 0) return;
    std::vector<SmeltObjectData>& objects = allData->SmeltData().smeltObjects;
    if (unlocked < static_cast<int>(objects.size())) {
        objects[static_cast<size_t>(unlocked)].isLock = false;
        log::Get("workshop")->info("unlocked {}", objects[static_cast<size_t>(unlocked)].smeltObjectName);
    }
    PlayClip(&SoundController::new_item_unlock);
}

void MeasurePanel::ShowBar() {
    if (!allData) return;
    const float fill = allData->MainData().measureEndNum;
    if (Image* image = sliderImage.get()) image->SetFillAmount(fill);
    // Rounded rather than cut off: a fill of 2/3 reads 67%, not 66%.
    if (Text* label = sliderText.get())
        label->SetText(std::to_string(static_cast<int>(std::lround(fill * 100))) + "%");
}

void MeasurePanel::ShowFigures() {
    Text* text = figuresText.get();
    if (!text) return;
    const ConfigExcavateData& excavate = allData->ExcavateData();
    const auto* record =
        excavate.SelectIndex() ? excavate.antHillDataList.find(*excavate.SelectIndex()) : nullptr;
    // Two steps can come up empty, the lookup itself and the pointer kept in the record; either
    // way the line is blanked so no older figures remain.
    if (!record || !*record) {
        text->SetText("");
        return;
    }
    const ConfigAntHillData& piece = **record;
    char line[96];
    std::snprintf(line, sizeof line, "%.1f in   %.1f lb   $%d", static_cast<double>(piece.height),
                  static_cast<double>(piece.weight), piece.price);
    text->SetText(line);
}

void MeasurePanel::ShowNext(bool shown) {
    if (Button* next = nextButton.get()) next->sceneObject().SetActive(shown);
}

void MeasurePanel::Next() {
    if (leaving_) return;
    leaving_ = true;
    ButtonFeedback();
    auto next = [] { MsgManager::Invoke(MsgManagerType::MeasurePanelNext); };
    if (GameManager* gm = GameManager::I())
        gm->ShowInterstitial(next, kAdPlacement);
    else
        next();
}

}  // namespace af
