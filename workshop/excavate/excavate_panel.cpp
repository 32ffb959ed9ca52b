/*
 * Turns a running total of digging seconds into bar progress, title reveals and the finish. Show
 * resets the panel from the chosen hill's level; after that each ExcavateSlider message moves the
 * bar and may reveal a title, whose pop animation ends in EndCheck. The finish has two stages:
 * ExcavateSlider sets isEnd once the bar is full, and the flying title waits for a pop to
 * complete. Hide undoes what EndCheck changed, so the same panel can be shown again.
 */
#include "workshop/excavate/excavate_panel.h"

#include <algorithm>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/kit/ui_kit.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace af {

void ExcavatePanel::Init() {
    UIBase::Init();
    allData = ModelManager::GetModel<ModelAllData>();
    // The flag pairs one Add with one Remove, so a repeated Init does not register the handler
    // again.
    if (!subscribed_) {
        MsgManager::Add(MsgManagerType::ExcavateSlider,
                        MsgManager::Bind(this, &ExcavatePanel::ExcavateSlider));
        subscribed_ = true;
    }
    if (nextButton) nextButton->onClick.AddListener([this] { OnNext(); });
}

void ExcavatePanel::OnDestroy() {
    if (subscribed_)
        MsgManager::Remove(MsgManagerType::ExcavateSlider,
                           MsgManager::Bind(this, &ExcavatePanel::ExcavateSlider));
    subscribed_ = false;
}

int32_t ExcavatePanel::Count() const {
    return allData ? allData->ExcavateData().count : 0;
}

void ExcavatePanel::Show() {
    UIBase::Show();
    if (!allData) allData = ModelManager::GetModel<ModelAllData>();
    if (nextButton) nextButton->sceneObject().SetActive(false);
    if (hideImage) hideImage->SetActive(true);
    level_ = 1;
    if (allData) {
        const ConfigExcavateData& excavate = allData->ExcavateData();
        const auto& key = excavate.SelectIndex();
        const std::shared_ptr<ConfigAntHillData>* record =
            key ? excavate.antHillDataList.find(*key) : nullptr;
        // The clamp keeps level_ - 1 a valid index into the three badges for EndCheck. Without a
        // record level_ stays at the 1 set above.
        if (record && *record)
            level_ = std::clamp(static_cast<int>((*record)->antArtLevel), 1, 3);
        else
            log::Get("workshop")->warn("digging without a chosen ant hill; showing it as Common");
    }
    // Speed and goal grow together: a level 3 hill gains 3 per second towards 12, a level 1 hill
    // gains 1 per second towards 4.
    sliderValue_X_Num = level_;
    sliderEndValue = kTitleStep * static_cast<float>(level_);
    if (slider) slider->SetValue(0);
    // The setters go through SetTitle, so besides clearing the flags they stop pops left from the
    // last visit and shrink the badges.
    IsCommon(false);
    IsRare(false);
    IsLegendary(false);
    isEnd = false;
    analytics::Progression(sdk::ProgressionStatus::Start, "MakeScene_Excavate", Count());
}

void ExcavatePanel::Hide() {
    // EndCheck switched the bar off and left a copied badge; clearing titreTempObj also lets
    // EndCheck run on the next visit.
    if (slider) slider->sceneObject().SetActive(true);
    if (titreTempObj) world().Destroy(*titreTempObj);
    titreTempObj = nullptr;
    UIBase::Hide();
    analytics::Progression(sdk::ProgressionStatus::Complete, "MakeScene_Excavate", Count());
}

void ExcavatePanel::ExcavateSlider(float seconds) {
    if (!slider) return;
    // seconds is the total so far, not a frame's share, so the value is set and not added.
    slider->SetValue(seconds * static_cast<float>(sliderValue_X_Num));
    const float value = slider->value();
    if (value >= sliderEndValue) {
        if (nextButton) nextButton->sceneObject().SetActive(true);
        if (hideImage) hideImage->SetActive(false);
        isEnd = true;
    }
    // Messages keep coming while the player digs; the flag checks make each title pop once.
    if (value >= kTitleStep && !IsCommon()) IsCommon(true);
    if (value >= 2 * kTitleStep && !IsRare()) IsRare(true);
    if (value >= 3 * kTitleStep && !IsLegendary()) IsLegendary(true);
}

void ExcavatePanel::SetTitle(int index, bool revealed) {
    Transform* badge = titreBaseList[static_cast<size_t>(index)].get();
    SceneObject* round = titreRoundList[static_cast<size_t>(index)].get();
    if (!revealed) {
        if (round) round->SetActive(false);
        if (badge) {
            Tweens::Kill(*badge);
            badge->SetLocalScale(Vector3::one() * kHiddenTitleScale);
        }
        return;
    }
    if (round) round->SetActive(true);
    if (!badge) return;
    Ref<ExcavatePanel> self(this);
    // The pop lasts 0.6 seconds. On a level 2 hill the first title pops at 2 seconds and its
    // EndCheck finds isEnd still false; the second pops at 4 seconds, with isEnd set in the same
    // call, and its EndCheck goes on.
    Sequence pop = Tweens::Sequence(world());
    pop.Append(Tweens::Scale(*badge, 1.2f, 0.4f))
        .Append(Tweens::Scale(*badge, 1.0f, 0.2f))
        .AppendCallback([self] {
            if (self) self->EndCheck();
        });
    pop.SetLink(*badge);
}

void ExcavatePanel::EndCheck() {
    if (!isEnd || titreTempObj || !slider) return;
    Transform* badge = titreBaseList[static_cast<size_t>(level_ - 1)].get();
    Transform* barParent = slider->transform().parent();
    if (!badge || !barParent) return;
    // A fresh badge of the hill's level stands in for a copy of the one on the bar.
    Image& copy = kit::MakeBadge(world(), "Titre", *barParent, {0, 0}, static_cast<AntArtLevel>(level_));
    Transform& t = copy.transform();
    // The copy starts in the badge's exact pose, so the swap does not show. It hangs on the bar's
    // parent, which keeps it visible when the bar is switched off.
    t.SetPosition(badge->position());
    t.SetRotation(badge->rotation());
    t.SetLocalScale(badge->localScale());
    titreTempObj = &copy.sceneObject();
    slider->sceneObject().SetActive(false);
    Tweens::Move(t, barParent->position(), 0.5f).SetLink(copy.sceneObject());
    Tweens::Rotate(t, Vector3::zero(), 0.5f).SetLink(copy.sceneObject());
    Tweens::Scale(t, kFinalTitleScale, 0.8f).SetLink(copy.sceneObject());
}

void ExcavatePanel::OnNext() {
    ButtonFeedback();
    // The lambda captures nothing, so it can still run after the panel is gone. Without a
    // GameManager it is called directly, and the step still advances.
    auto next = [] { MsgManager::Invoke(MsgManagerType::ExcavatePanelNext); };
    if (GameManager* gm = GameManager::I())
        gm->ShowInterstitial(next, "Excavate");
    else
        next();
}

}  // namespace af
