/*
 * Shows washing progress and turns button presses into the messages that end the step. Values and
 * events arrive over MsgManager: UpSlider only sets a target that Update moves the bar towards,
 * NextButton swaps bar and hint for Next, and Bad brings up the broken-piece notice after a delay.
 * The buttons answer with RinsePanelNext or RinsePanelBadAd, two of the three by way of an
 * advertisement. Show has to put back what an earlier showing changed.
 */
#include "workshop/rinse/rinse_panel.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/ad_placements.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/resources_manager.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace af {
namespace {

constexpr const char* kProgressName = "MakeScene_Rinse";

auto Log() {
    return log::Get("workshop");
}

int32_t PieceCount() {
    ModelAllData* data = ModelManager::GetModel<ModelAllData>();
    return data ? data->ExcavateData().count : 0;
}

void SetActive(const Ref<SceneObject>& go, bool on) {
    if (SceneObject* o = go.get()) o->SetActive(on);
}

void Press() {
    haptics::Haptic(haptics::HapticTypes::MediumImpact);
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->general_button);
}

}  // namespace

void RinsePanel::Init() {
    UIBase::Init();
    if (!subscribed_) {
        subscribed_ = true;
        MsgManager::Add(MsgManagerType::RinsePanelUpSlider, MsgManager::Bind(this, &RinsePanel::UpSlider));
        MsgManager::Add(MsgManagerType::RinsePanelNextButton,
                        MsgManager::Bind(this, &RinsePanel::NextButton));
        MsgManager::Add(MsgManagerType::RinsePanelBad, MsgManager::Bind(this, &RinsePanel::Bad));
    }
    Ref<RinsePanel> self = this;
    if (Button* b = nextButton.get())
        b->onClick.AddListener([self] {
            if (self) self->OnNext();
        });
    if (Button* b = badAdButton.get())
        b->onClick.AddListener([self] {
            if (self) self->OnBadAd();
        });
    if (Button* b = badNextButton.get())
        b->onClick.AddListener([self] {
            if (self) self->OnBadNext();
        });
}

void RinsePanel::Show() {
    UIBase::Show();
    Tweens::Kill(*this);
    if (Button* b = nextButton.get()) b->sceneObject().SetActive(false);
    SetActive(badPanel, false);
    if (Slider* bar = upSlider.get()) {
        bar->sceneObject().SetActive(true);
        bar->SetValueWithoutNotify(0);
    }
    SetActive(hideImage, true);
    // Update moves the bar towards this target, so an old value left here would fill the bar again
    // at once.
    sliderValue = 0;
    analytics::Progression(sdk::ProgressionStatus::Start, kProgressName, PieceCount());
}

void RinsePanel::Hide() {
    Tweens::Kill(*this);
    if (SceneObject* shown = shownAnt_.get()) {
        // The showcase is reached through the model's parent, so it is hidden before the model
        // goes.
        if (Transform* place = shown->transform().parent()) place->sceneObject().SetActive(false);
        world().Destroy(*shown);
    }
    shownAnt_ = nullptr;
    UIBase::Hide();
    // Complete is sent on each hiding, whether the piece stayed whole or broke.
    analytics::Progression(sdk::ProgressionStatus::Complete, kProgressName, PieceCount());
}

void RinsePanel::Update() {
    // At 10 units per second a jump from 0 to 1 takes a tenth of a second, about six frames at 60
    // per second.
    if (Slider* bar = upSlider.get())
        bar->SetValueWithoutNotify(
            Mathf::MoveTowards(bar->value(), sliderValue, kBarSpeed * world().time().deltaTime()));
}

void RinsePanel::UpSlider(float value) {
    sliderValue = value;
}

void RinsePanel::NextButton() {
    if (Button* b = nextButton.get()) b->sceneObject().SetActive(true);
    if (Slider* bar = upSlider.get()) bar->sceneObject().SetActive(false);
    SetActive(hideImage, false);
}

void RinsePanel::Bad(std::string antName) {
    Ref<RinsePanel> self = this;
    // The name is captured by value because the parameter is gone by the time the delay ends.
    Tweens::DelayedCall(kNoticeDelaySeconds, [self, antName] {
        if (self) self->ShowNotice(antName);
    }).SetLink(*this);
}

// A missing model or showcase is tolerated: the notice and its buttons still come up, so the
// player can go on.
void RinsePanel::ShowNotice(const std::string& antName) {
    if (SceneObject* old = shownAnt_.get()) world().Destroy(*old);
    // Hide leaves the showcase inactive, so the search has to include inactive objects.
    SceneObject* place = world().FindIncludingInactive(kShowAntPosition);
    SceneObject* ant = ResourcesManager::Instantiate(ResourcesType::Ants, antName);
    if (!ant) Log()->error("no ant model \"{}\" to show broken", antName);
    if (ant && place) {
        // The showcase (with its backdrop) comes up with the piece on it.
        place->SetActive(true);
        Transform& t = ant->transform();
        t.SetParent(&place->transform());
        t.SetLocalPosition(Vector3::zero());
        t.SetLocalRotation(Quaternion::identity());
        t.SetLocalScale(Vector3::one());
    }
    // The piece as it is now: no parts, red scars where they were. Its earth never came with it.
    if (ant && ant->transform().childCount() > 1) {
        // Child 1 is the body; in it child 0 holds the parts and child 1 the scars, so both counts
        // must exceed 1 before indexing.
        Transform& body = *ant->transform().GetChild(1);
        if (body.childCount() > 1) {
            body.GetChild(0)->sceneObject().SetActive(false);
            Transform& scars = *body.GetChild(1);
            scars.sceneObject().SetActive(true);
            for (int i = 0; i < scars.childCount(); ++i)
                if (auto* r = scars.GetChild(i)->sceneObject().GetComponent<MeshRenderer>())
                    r->material().SetColor(showAntColor);
        }
    }
    // Kept so that Hide, or another notice, can destroy it.
    shownAnt_ = ant;
    SetActive(badPanel, true);
    // A piece that broke after it was clean already shows Next; the notice's own buttons decide now.
    if (Button* b = nextButton.get()) b->sceneObject().SetActive(false);
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->button_pop);
    if (Slider* bar = upSlider.get()) bar->sceneObject().SetActive(false);
    SetActive(hideImage, false);
    if (Button* b = badNextButton.get()) {
        Transform& t = b->transform();
        // Zero scale hides the button while its object stays active. It starts to grow 2 s after
        // the notice and is full size at 2.3 s, which is 2.8 s after the break was reported.
        t.SetLocalScale(Vector3::zero());
        Tweens::Scale(t, 1.0f, kBadNextGrowSeconds).SetDelay(kBadNextDelaySeconds).SetLink(*this);
    }
}

void RinsePanel::OnNext() {
    Press();
    // Captures nothing, so it does not depend on the panel still being there. Without a
    // GameManager it is called directly and Next still works.
    auto next = [] { MsgManager::Invoke(MsgManagerType::RinsePanelNext); };
    if (GameManager* gm = GameManager::I())
        gm->ShowInterstitial(next, placements::Rinse);
    else
        next();
}

void RinsePanel::OnBadAd() {
    Press();
    // Not ready or closed early: no reward, the notice stays and its Next still carries on.
    if (GameManager* gm = GameManager::I())
        gm->ShowRewardedAd([] { MsgManager::Invoke(MsgManagerType::RinsePanelBadAd); }, placements::WeldAnt);
}

void RinsePanel::OnBadNext() {
    // This can close the panel at once, through Rinse::LeaveRinsing. Press uses nothing of the
    // panel, so it may come after.
    MsgManager::Invoke(MsgManagerType::RinsePanelNext);
    Press();
}

}  // namespace af
