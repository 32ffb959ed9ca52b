/*
 * Runs the digging step of the workshop: while the finger is held on the ground, the terrain is
 * carved under it and a timer fills. Start looks up the scene objects and drops a ring marker onto
 * the chosen hill, and Update turns pointer input into begin, dig and end calls. The timer's value
 * goes out as the ExcavateSlider message. The step ends when the ExcavatePanelNext message
 * arrives, which closes the panel and hands over to Rinse.
 */
#include "workshop/excavate/excavate.h"

#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "workshop/rinse/rinse.h"
#include "workshop/scene/workshop_step.h"

namespace af {
namespace {

std::shared_ptr<log::Logger> Log() {
    return log::Get("workshop");
}

}  // namespace

void Excavate::Start() {
    Subscribe(true);
    moveLayer = LayerMask::Everything();
    // A missing layer gives a negative index, and shifting by that would be undefined, so the mask
    // is then left whole.
    if (const int obi = Layers::NameToLayer("ObiColliderModel"); obi >= 0) moveLayer.value &= ~(1u << obi);
    burrowMasterRuntime = world().FindObjectOfType<burrow::BurrowMasterRuntime>();
    if (!burrowMasterRuntime) Log()->error("the workshop has no digging service; the ground cannot be dug");
    if (Transform* fx = transform().Find("FX_tu")) tuFX = fx->sceneObject().GetComponent<ParticleSystem>();
    if (tuFX) tuFX->Stop();
    if (SceneObject* base = world().Find("AntColliderBase")) antTrans = base->transform().Find("AntArt");
    allData = ModelManager::GetModel<ModelAllData>();
    // Must come after allData is set, since the ring is chosen by the selected hill's key.
    DropRing();
}

// The marker is the child of Quan named "Q_" plus the hill's key. Without data, a selection or a
// marker it only warns, and the step runs without a ring.
void Excavate::DropRing() {
    SceneObject* quan = world().Find("Quan");
    const auto key = allData ? allData->ExcavateData().SelectIndex() : std::nullopt;
    Transform* ring = quan && key ? quan->transform().Find("Q_" + *key) : nullptr;
    if (!ring) {
        Log()->warn("no ring marker for the chosen ant hill");
        return;
    }
    quanTrans = ring;
    if (SceneObject* hill = world().Find(*key))
        if (Transform* hole = hill->transform().Find("Hole")) hillHole = &hole->sceneObject();
    ring->sceneObject().SetActive(true);
    ring->SetLocalScale(Vector3::one());
    // The resting place is read before the ring is lifted, because the tween has to bring it back
    // there.
    const Vector3 rest = ring->position();
    ring->SetPosition(rest + Vector3{0, kRingDrop, 0});
    Tweens::Scale(*ring, kRingScale, kRingSeconds).SetLink(*this);
    Tweens::Move(*ring, rest, kRingSeconds).SetLink(*this);
}

void Excavate::Update() {
    const float dt = world().time().deltaTime();
    if (quanTrans) quanTrans->Rotate(Vector3{0, kRingSpin * dt, 0});
    if (Input::PointerDown() && !GameManager::IsPointerOverUIObject()) BeginTouch();
    // isAudioPlay doubles as the mark of a press that began off the UI, so dragging from a button
    // onto the ground does not dig.
    if (Input::PointerHeld() && isAudioPlay) DigUnderFinger(dt);
    if (Input::PointerUp()) EndTouch();
}

void Excavate::BeginTouch() {
    isAudioPlay = true;
    if (SoundController* sound = SoundController::Find()) sound->PlayAudioClip(sound->挖掘, true);
    if (tuFX) tuFX->Play();
}

// Without a camera or a hit it returns before the timers, so only time spent on diggable ground
// counts.
void Excavate::DigUnderFinger(float dt) {
    Camera* camera = Camera::main();
    if (!camera) return;
    // As far as the camera sees: an endless ray costs the height field's ray walk dearly, every frame.
    RaycastHit hit;
    if (!world().System<PhysicsWorld>().Raycast(camera->ScreenPointToRay(Input::PointerPosition()), hit,
                                                camera->farClipPlane(), moveLayer))
        return;
    if (tuFX) tuFX->transform().SetPosition(hit.point);
    // The hill's dark entry disc would float over the pit once the ground under it is gone.
    if (hillHole) {
        hillHole->SetActive(false);
        // Cleared so that the disc is hidden once, on the first hit.
        hillHole = nullptr;
    }
    // Dropped while the previous dig is still being worked: the service digs one at a time.
    if (burrowMasterRuntime)
        burrowMasterRuntime->ModifyAsyncBuffured(hit.point, burrow::BrushType::Sphere,
                                                 burrow::ActionType::Dig, kTextureIndex, kOpacity, kSize,
                                                 true, true, kStalagmiteHeight, false, false);
    vibrateCD += dt;
    if (vibrateCD >= kPulseSeconds) {
        vibrateCD = 0;
        haptics::Haptic(haptics::HapticTypes::SoftImpact);
    }
    // Once the time is reached, carving and haptics above go on but the slider gets no further
    // messages.
    if (!isPlayCD) return;
    _CD += dt;
    // Frame times rarely add up to 4 exactly; a sum a rounding step short of it is 4.
    if (_CD >= kDigSeconds - 1e-4f) {
        // Lifts a sum just short of the target and keeps one past it: 3.99995 becomes 4, while
        // 4.01 stays. The message below still goes out in this frame, so listeners receive the
        // final value.
        _CD = _CD < kDigSeconds ? kDigSeconds : _CD;
        isPlayCD = false;
    }
    MsgManager::Invoke(MsgManagerType::ExcavateSlider, _CD);
}

// Leaves _CD alone, so the next press carries on from the time already dug.
void Excavate::EndTouch() {
    if (tuFX) tuFX->Stop();
    isAudioPlay = false;
    if (SoundController* sound = SoundController::Find()) sound->StopAudioClip();
}

void Excavate::ExcavatePanelNext() {
    if (SoundController* sound = SoundController::Find()) sound->StopAudioClip();
    // Unsubscribed before the handover, so a repeated message cannot start a second Rinse.
    Subscribe(false);
    Singleton<UIManager>::Instance().CloseUI(PanelName::ExcavatePanel);
    // Detaches the piece from AntColliderBase, so it no longer depends on that object in later
    // steps.
    if (antTrans) antTrans->SetParent(nullptr);
    if (tuFX) tuFX->Stop();
    HandOverWorkshopStep<Rinse>(*this, "Rinse");
}

void Excavate::OnDestroy() {
    Subscribe(false);
}

void Excavate::Subscribe(bool on) {
    // Makes repeated calls harmless: OnDestroy after a normal finish does nothing here. Removal
    // uses a newly bound callback, so it relies on Bind giving equal ones for the same object and
    // method.
    if (on == subscribed_) return;
    subscribed_ = on;
    MsgCallback cb = MsgManager::Bind(this, &Excavate::ExcavatePanelNext);
    on ? MsgManager::Add(MsgManagerType::ExcavatePanelNext, cb)
       : MsgManager::Remove(MsgManagerType::ExcavatePanelNext, cb);
}

}  // namespace af
