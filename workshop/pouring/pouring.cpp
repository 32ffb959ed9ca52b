/*
 * Connects the player's finger to the pour. Update feeds presses, releases and frame time into the
 * PourFlow, and OnEvents turns the events it returns into stream, sound, pool and bar messages.
 * The crucible follows the press itself, while the effects on the hill wait for metal to flow.
 * Reaching the full pour makes the panel offer Next, whose message comes back to PouringPanelNext
 * and hands over to the next step.
 */
#include "workshop/pouring/pouring.h"

#include <algorithm>

#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "workshop/excavate/excavate.h"
#include "workshop/scene/workshop_step.h"

namespace af {
namespace {

auto Log() {
    return log::Get("workshop");
}

// Accepts null and passes it on, so the results of failed lookups can be handed straight in.
ParticleSystem* ParticlesOf(Transform* t) {
    return t ? t->sceneObject().GetComponent<ParticleSystem>() : nullptr;
}

ParticleSystem* FirstChildParticles(Transform* t) {
    return t && t->childCount() > 0 ? ParticlesOf(t->GetChild(0)) : nullptr;
}

}  // namespace

void Pouring::Awake() {
    Subscribe(true);
    Singleton<UIManager>::Instance().OpenUI(PanelName::PouringPanel);
}

void Pouring::Start() {
    if (SceneObject* go = world().Find("AntColliderBase")) antColliderBase = &go->transform();
    if (SceneObject* go = world().Find("Tong")) tong = &go->transform();
    // A missing object is only logged. The code that uses these references tests them first, so
    // the pour can still run to its end and offer Next, just without those visuals.
    if (!antColliderBase || !tong) Log()->error("pouring needs \"Tong\" and \"AntColliderBase\"");
    Transform* fire = tong ? tong->Find("barrel (1)/FX_Fire") : nullptr;
    if (fire) {
        fire->sceneObject().SetActive(true);
        FX_Fire = FirstChildParticles(fire);
    }
    if (FX_Fire) {
        FX_Fire->Stop();
    } else {
        Log()->warn("no pour stream under \"Tong/barrel (1)/FX_Fire\"");
    }
}

void Pouring::OnDestroy() {
    Subscribe(false);
}

// The flag lets Awake, PouringPanelNext and OnDestroy call this freely: after a handover has
// unsubscribed, the call from OnDestroy does nothing.
void Pouring::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    MsgCallback cb = MsgManager::Bind(this, &Pouring::PouringPanelNext);
    on ? MsgManager::Add(MsgManagerType::PouringPanelNext, cb)
       : MsgManager::Remove(MsgManagerType::PouringPanelNext, cb);
}

void Pouring::Update() {
    const float dt = world().time().deltaTime();
    // Metal that ran this frame counts before a new press is read, as the finger was already down.
    if (flow_.held()) OnEvents(flow_.Advance(dt));
    // A press that starts on the interface (Next, the settings) never tips the crucible.
    if (Input::PointerDown() && !flow_.held() && !flow_.done() && !GameManager::IsPointerOverUIObject())
        BeginPress();
    if (!flow_.held()) return;
    // Let go, or the finger lost with the window's focus: the crucible turns back either way.
    if (!Input::PointerHeld()) {
        // Also reached after the pour is done, because Release looks only at held_. A finger still
        // down at the finish therefore keeps the crucible tipped until it lifts.
        EndPress();
        return;
    }
    vibrateCD_ += dt;
    // Gives a soft pulse about five times a second during a hold. BeginPress resets the timer, so
    // the first pulse comes a full interval after the press.
    if (vibrateCD_ >= kPulseSeconds) {
        vibrateCD_ = 0;
        haptics::Haptic(haptics::HapticTypes::SoftImpact);
    }
}

// Acts only when the flow accepts the press, which keeps the tilt and the flow's held state in
// step.
void Pouring::BeginPress() {
    if (!flow_.Press()) return;
    vibrateCD_ = 0;
    TiltCrucible(kTiltedAngle);
    haptics::Haptic(haptics::HapticTypes::MediumImpact);
}

void Pouring::EndPress() {
    if (!flow_.Release()) return;
    TiltCrucible(kRestAngle);
    // Runs for a short press too, where the stream may never have started.
    if (FX_Fire) FX_Fire->Stop();
}

void Pouring::OnEvents(const PourEvents& e) {
    if (e.streamStarted && FX_Fire) FX_Fire->Play();
    // flowStarted comes once per press, so this flag keeps the clip to one play for the whole
    // pour, however often the player lets go and presses again.
    if (e.flowStarted && !soundPlayed_) {
        soundPlayed_ = true;
        if (SoundController* sound = SoundController::Find()) sound->PlayAudioClip(sound->倾倒, false);
    }
    if (e.firstFlow) FirstFlow();
    // flowing() is already false on the frame that finishes, since done_ is set by then. Without
    // the second test, the last update to full would never reach the bar or the pool.
    if (flow_.flowing() || e.finished) {
        MsgManager::Invoke(MsgManagerType::PouringPanelUpSlider, flow_.progress());
        GrowPool();
    }
    if (e.finished) FinishPour();
}

// Must run only once per pour: the rises are added to the current positions, so a second call
// would lift the ground again. The firstFlow event ensures that.
void Pouring::FirstFlow() {
    if (Transform* fx = Fx())
        for (int i = 0; i < fx->childCount(); ++i)
            fx->GetChild(i)->sceneObject().SetActive(true);
    if (antColliderBase) {
        // The hot metal lifts the loose earth and the cast's ground a little: the hill heaves.
        if (Transform* earth = antColliderBase->Find("AntArt/Earth"))
            Tweens::Move(*earth, earth->position() + Vector3{0, kEarthRise, 0}, kHeaveSeconds);
        if (Transform* rotate = antColliderBase->Find("AntArt/AntRotate"))
            Tweens::Move(*rotate, rotate->position() + Vector3{0, kCastRise, 0}, kHeaveSeconds);
    }
    MsgManager::Invoke(MsgManagerType::AntMove);
}

void Pouring::FinishPour() {
    Transform* fx = Fx();
    if (fx && fx->childCount() > 0) {
        if (ParticleSystem* steam = ParticlesOf(fx->GetChild(0))) steam->Stop();
        if (fx->childCount() > 1)
            if (ParticleSystem* embers = FirstChildParticles(fx->GetChild(1))) embers->Stop();
        world().Destroy(fx->GetChild(0)->sceneObject(), kSteamLingerSeconds);
    }
    // PouringPanel answers by hiding its bar and hint and showing Next.
    MsgManager::Invoke(MsgManagerType::PouringPanelNextButton);
    if (FX_Fire) FX_Fire->Stop();
}

void Pouring::TiltCrucible(float angle) {
    Transform* crucible = Crucible();
    if (!crucible) return;
    // A release can come while the crucible is still tipping. Ending the old tween first keeps two
    // rotations from pulling the same transform to different angles.
    tilt_.Kill();
    tilt_ = Tweens::LocalRotate(*crucible, {angle, 0, 0}, kTiltSeconds);
}

void Pouring::GrowPool() {
    // The pool spreads over the entry as the metal runs: a third of its size at the first drop.
    Transform* fx = Fx();
    if (!fx || fx->childCount() < 2) return;
    // Runs from 0.35 at no progress to 1 at the end, so half a pour gives 0.675. Only x and z
    // change, which keeps the pool's thickness as it spreads.
    const float s = 0.35f + 0.65f * std::clamp(flow_.progress(), 0.0f, 1.0f);
    fx->GetChild(1)->SetLocalScale({s, 1, s});
}

Transform* Pouring::Crucible() const {
    return tong && tong->childCount() > 1 ? tong->GetChild(1) : nullptr;
}

Transform* Pouring::Fx() const {
    return antColliderBase ? antColliderBase->Find("FX") : nullptr;
}

void Pouring::PouringPanelNext() {
    // A second message must not move the tongs, switch panels or hand over again.
    if (handedOver_) return;
    handedOver_ = true;
    Subscribe(false);
    if (tong) {
        if (SceneObject* away = world().Find("TongPosition (2)"))
            Tweens::Move(*tong, away->transform().position(), kTongsAwaySeconds);
        if (tong->childCount() > 0) tong->GetChild(0)->sceneObject().SetActive(false);
    }
    // The pool has soaked into the hill: it shrinks away as the digging begins.
    if (Transform* fx = Fx(); fx && fx->childCount() > 1)
        Tweens::Scale(*fx->GetChild(1), Vector3{0, 1, 0}, kPoolSoakSeconds);
    UIManager& ui = Singleton<UIManager>::Instance();
    ui.CloseUI(PanelName::PouringPanel);
    ui.OpenUI(PanelName::ExcavatePanel);
    HandOverWorkshopStep<Excavate>(*this, "Excavate");
}

}  // namespace af
