/*
 * Runs the melt from the first picked scrap to the start of the hill choice. SelectSmeltItem
 * gathers copies in smeltObjects; the pick that fills the quota stores the records and starts
 * Melting, a timed routine that carries and tips the copies and then sets isObjectDown. From there
 * Update sinks them while a finger is held and reports the hold over the bus. SmeltPanelPointer
 * closes that phase, and EndMelt adds the next step and removes this one.
 */
#include "workshop/smelt/smelt.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/object_copy.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "workshop/scene/excavate_camera_controller.h"
#include "workshop/scene/excavate_scene_main_script.h"
#include "workshop/scene/workshop_step.h"
#include "workshop/select/select_ant.h"
#include "workshop/smelt/smelt_rules.h"

namespace af {
namespace {

auto Log() {
    return log::Get("workshop");
}

// Null when the copy is already destroyed or has no body; SetConstraints then passes over it.
Rigidbody* BodyOf(const Smelt::Dropped& d) {
    return d.object ? d.object->GetComponent<Rigidbody>() : nullptr;
}

}  // namespace

// A missing child is logged here but still comes back as null, so callers test the result and
// leave out the move that needed it.
Transform* Smelt::Child(const char* name) const {
    Transform* t = transform().Find(name);
    if (!t) Log()->error("\"Smelt/{}\" is missing", name);
    return t;
}

void Smelt::Awake() {
    allData = ModelManager::GetModel<ModelAllData>();
    Subscribe(true);
    brazier = transform().Find("Brazier");
    // Remembered before anything moves the brazier, because Melting sends it back here after
    // tipping.
    if (brazier) brazierOrigin = brazier->position();
    if (SceneObject* go = world().Find("Tong")) tong = &go->transform();
    // The crucible waits in the furnace while the scrap melts into it.
    if (Transform* barrel = Child("barrel"); barrel && tong) tong->SetPosition(barrel->position());
    Singleton<UIManager>::Instance().OpenUI(PanelName::SmeltPanel);
    ShowShelf();
}

void Smelt::OnDestroy() {
    Subscribe(false);
}

void Smelt::Subscribe(bool on) {
    // A repeated call with the same state does nothing, so each handler is added once and removed
    // once.
    if (on == subscribed_) return;
    subscribed_ = on;
    auto apply = [on](MsgManagerType key, const MsgCallback& cb) {
        on ? MsgManager::Add(key, cb) : MsgManager::Remove(key, cb);
    };
    apply(MsgManagerType::SelectSmeltItem, MsgManager::Bind(this, &Smelt::SelectSmeltItem));
    apply(MsgManagerType::SmeltPanelPointer, MsgManager::Bind(this, &Smelt::SmeltPanelPointer));
}

void Smelt::ShowShelf() {
    SceneObject* shelf = world().FindIncludingInactive("SmeltItemObjectBase");
    if (!shelf || !allData) return;
    // The panel's daily unlock ran as it opened, so the shelf shows today's objects.
    for (const SmeltObjectData& record : allData->SmeltData().smeltObjects)
        if (Transform* object = shelf->transform().Find(record.smeltObjectName))
            object->sceneObject().SetActive(!record.isLock);
}

void Smelt::SelectSmeltItem(SmeltObjectData record) {
    // Once the quota is full, further picks are ignored; a late message would otherwise pass the
    // count test below again and start a second Melting.
    if (smeltObjects.size() >= static_cast<size_t>(SmeltPicks::kCount) || !allData) return;
    SceneObject* shelf = world().FindIncludingInactive("SmeltItemObjectBase");
    Transform* original = shelf ? shelf->transform().Find(record.smeltObjectName) : nullptr;
    SceneObject* drop = world().Find("DownObject");
    if (!original || !drop) {
        Log()->error("cannot drop \"{}\" into the brazier", record.smeltObjectName);
        return;
    }
    Random& random = world().random();
    const Vector3 angles{static_cast<float>(random.RangeInclusive(1, 359)),
                         static_cast<float>(random.RangeInclusive(1, 359)),
                         static_cast<float>(random.RangeInclusive(1, 359))};
    SceneObject* copy = InstantiateCopy(original->sceneObject(), nullptr, drop->transform().position(),
                                        Quaternion::Euler(angles));
    if (!copy) return;
    copy->SetActive(true);
    // The collider and the body let the copy fall and come to rest by physics; SetConstraints
    // later freezes and frees it through this body.
    copy->AddComponent<BoxCollider>().FitToMesh(true);
    copy->AddComponent<Rigidbody>();
    smeltObjects.push_back({copy->instanceId(), copy, record});
    // Emptied on each pick and filled only with the last one, so from the first pick on the model
    // holds either nothing or the full set in picking order.
    allData->ExcavateData().SmeltObjects().clear();
    MsgManager::Invoke(MsgManagerType::SelectSmeltItemCount, static_cast<int32_t>(smeltObjects.size()));
    if (smeltObjects.size() < static_cast<size_t>(SmeltPicks::kCount)) return;
    for (const Dropped& d : smeltObjects)
        allData->ExcavateData().SmeltObjects().push_back(d.record);
    MsgManager::Invoke(MsgManagerType::CloseSelectSmeltItem);
    StartRoutine(Melting());
}

// Matches by instance id, as two copies may come from the same record. An unknown id changes
// nothing and sends no count. The return straight after the erase matters, since the iterator is
// no longer valid.
void Smelt::DestroySmeltItem(uint64_t objID) {
    for (auto it = smeltObjects.begin(); it != smeltObjects.end(); ++it) {
        if (it->id != objID) continue;
        if (it->object) world().Destroy(*it->object);
        smeltObjects.erase(it);
        MsgManager::Invoke(MsgManagerType::SelectSmeltItemCount, static_cast<int32_t>(smeltObjects.size()));
        return;
    }
}

void Smelt::SetConstraints(uint32_t constraints) {
    for (const Dropped& d : smeltObjects)
        if (Rigidbody* body = BodyOf(d)) body->SetConstraints(static_cast<RigidbodyConstraints>(constraints));
}

// In seconds after the last pick: at 1 the copies are frozen and carried off, at 3 they are
// released, at 4.5 holding is enabled and the brazier goes back, at 6.5 they are frozen again and
// the panel is told to open. The tweens take one second each and are not awaited, so a longer
// tween needs a longer wait.
Routine Smelt::Melting() {
    co_await WaitSeconds{1.0f};
    // The objects ride along in the brazier to the furnace mouth.
    SetConstraints(static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
    if (brazier) {
        for (const Dropped& d : smeltObjects)
            if (d.object) d.object->transform().SetParent(brazier.get(), true);
        // Removed only after the bodies are frozen, or the copies could roll out before the
        // brazier reaches the furnace.
        if (brazier->childCount() > 1) world().Destroy(brazier->GetChild(1)->sceneObject());
    }
    Transform* mouth = Child("BrazierPosition");
    if (brazier && mouth) Tweens::Move(*brazier, mouth->position(), 1.0f);
    auto* controller = world().FindObjectOfType<ExcavateCameraController>();
    Transform* view = Child("SmeltCamera");
    if (controller && Camera::main() && view) {
        // The flight may outlast this step, so the callback checks both the step and the brazier
        // before it tilts.
        Ref<Smelt> self = this;
        controller->CameraMove(
            *Camera::main(), *view,
            [self] {
                if (!self || !self->brazier) return;
                if (Transform* to = self->transform().Find("BrazierPosition"))
                    Tweens::Rotate(*self->brazier, to->rotation(), 1.0f);
            },
            1.0f, kCameraFieldOfView);
    }
    co_await WaitSeconds{2.0f};
    // Tipped: the objects tumble out into the furnace.
    SetConstraints(static_cast<uint32_t>(RigidbodyConstraints::None));
    // Detached from the brazier, so that its way back below does not drag them along.
    for (const Dropped& d : smeltObjects)
        if (d.object) d.object->transform().SetParent(nullptr, true);
    co_await WaitSeconds{1.5f};
    // From here on Update accepts presses.
    isObjectDown = true;
    if (brazier) {
        Tweens::Rotate(*brazier, Vector3{0, 0, 0}, 1.0f);
        Tweens::Move(*brazier, brazierOrigin, 1.0f);
    }
    co_await WaitSeconds{2.0f};
    // They float in the melt until the heat takes them; only the finger moves them now.
    SetConstraints(static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
    MsgManager::Invoke(MsgManagerType::OpenSmeltPanel);
}

// Follows one press from start to release. The frame that starts a hold also sinks the copies and
// reports it, and nothing happens before the copies are down or after the melt is finished.
void Smelt::Update() {
    if (!isObjectDown || finished_) return;
    // A press that starts on the interface never melts.
    if (Input::PointerDown() && !holding_ && !GameManager::IsPointerOverUIObject()) {
        holding_ = true;
        haptics::Haptic(haptics::HapticTypes::MediumImpact);
        if (SoundController* sound = SoundController::Find()) sound->PlayAudioClip(sound->melting, false);
    }
    if (!holding_) return;
    // Let go, or the finger lost with the window's focus: the needle falls back either way.
    if (!Input::PointerHeld()) {
        holding_ = false;
        // The two message names read the other way round from the finger: SmeltPointerDown goes
        // out once on release, SmeltPointerUp on every frame of the hold.
        MsgManager::Invoke(MsgManagerType::SmeltPointerDown);
        if (SoundController* sound = SoundController::Find()) sound->StopAudioClip();
        return;
    }
    // The target is worked out anew from the current position each frame, so kSinkDepth gives the
    // direction and caps a single step, while kSinkSpeed sets the pace. A frame of 0.02 s sinks a
    // copy by 0.02 units.
    const float step = kSinkSpeed * world().time().deltaTime();
    for (const Dropped& d : smeltObjects) {
        if (!d.object) continue;
        Transform& t = d.object->transform();
        t.SetPosition(Vector3::MoveTowards(t.position(), t.position() + Vector3{0, -kSinkDepth, 0}, step));
    }
    MsgManager::Invoke(MsgManagerType::SmeltPointerUp);
}

// The flag lets only the first message through, so the lift and the flight start once. It also
// stops Update, which is why the hold and its sound are ended here.
void Smelt::SmeltPanelPointer() {
    if (finished_) return;
    finished_ = true;
    holding_ = false;
    if (SoundController* sound = SoundController::Find()) sound->StopAudioClip();
    if (tong) {
        // Put back at the crucible's place first, so the lift of 5 units starts from there
        // wherever the tongs were.
        if (Transform* barrel = Child("barrel")) tong->SetPosition(barrel->position());
        Tweens::Move(*tong, tong->position() + Vector3{0, kTongLift, 0}, 1.0f);
    }
    Ref<Smelt> self = this;
    // Waits out the one-second lift before the camera leaves. The link ties the call to this
    // component, and the Ref covers the flight's callback as well.
    Tweens::DelayedCall(1.0f, [self] {
        if (!self) return;
        auto* controller = self->world().FindObjectOfType<ExcavateCameraController>();
        SceneObject* select = self->world().Find("SelectAnt");
        Transform* view = select ? select->transform().Find("CameraSelectPosition") : nullptr;
        if (controller && Camera::main() && view) {
            controller->CameraMove(
                *Camera::main(), *view,
                [self] {
                    if (self) self->EndMelt();
                },
                1.0f, ExcavateSceneMainScript::kStepFieldOfView);
        } else {
            // Without a controller, camera or view the flight is left out, but the step still ends
            // and the choice can begin.
            self->EndMelt();
        }
    }).SetLink(*this);
}

void Smelt::EndMelt() {
    AddWorkshopStep<SelectAnt>(world(), "SelectAnt");
    // Melting detached the copies from the brazier, so they are destroyed one by one, three
    // seconds later. Destroying this component then runs OnDestroy, which takes the message
    // handlers off.
    for (const Dropped& d : smeltObjects)
        if (d.object) world().Destroy(*d.object, kCopyLingerSeconds);
    world().Destroy(*this);
}

}  // namespace af
