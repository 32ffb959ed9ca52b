/*
 * Runs the welding step from dropped parts to the handover to measuring. Start finds the piece,
 * drops its parts over the pan and lists them in antList; Update turns press, hold and release
 * into picking up, carrying and putting back. A part leaves antList on release, and the list
 * running empty starts the timed weld round. The round's last step tells the panel to show its
 * button, and that button's message comes back to WeldingShowNext, which marks the piece repaired
 * and moves on. antChideIndex links the three input handlers and is valid only until the list
 * changes.
 */
#include "workshop/welding/welding.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "workshop/measure/measure.h"
#include "workshop/scene/excavate_camera_controller.h"
#include "workshop/scene/workshop_step.h"

namespace af {
namespace {

auto Log() {
    return log::Get("workshop");
}

// The carried part follows solid things only: the piece's own sensors must not catch the finger.
bool RayUnderFinger(World& world, RaycastHit& hit) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    return world.System<PhysicsWorld>().Raycast(camera->ScreenPointToRay(Input::PointerPosition()), hit,
                                                Mathf::Infinity, PhysicsWorld::kDefaultRaycastLayers,
                                                QueryTriggerInteraction::Ignore);
}

void SetActive(Transform* t, bool on) {
    if (t) t->sceneObject().SetActive(on);
}

}  // namespace

void Welding::Awake() {
    allData = ModelManager::GetModel<ModelAllData>();
    auto* controller = world().FindObjectOfType<ExcavateCameraController>();
    Transform* view = transform().Find("CameraPosition");
    if (controller && view && Camera::main())
        controller->SetCameraPosition(*Camera::main(), *view, kFieldOfView);
    Subscribe(true);
}

void Welding::OnDestroy() {
    Subscribe(false);
}

void Welding::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const MsgCallback next = MsgManager::Bind(this, &Welding::WeldingShowNext);
    on ? MsgManager::Add(MsgManagerType::WeldingShowNext, next)
       : MsgManager::Remove(MsgManagerType::WeldingShowNext, next);
}

// Needs the piece, its stand and the pan; without one of them it logs and returns before the panel
// opens, leaving antList empty. The gun is optional.
void Welding::Start() {
    SceneObject* cast = world().Find("AntArt");
    Transform* socket = cast ? cast->transform().Find("AntRotate/AntPosition") : nullptr;
    if (socket && socket->childCount() > 0) antTrans = socket->GetChild(0);
    antPosition = transform().Find("AntPosition");
    if (Transform* gun = transform().Find("WeldingGun")) weldingGun = &gun->sceneObject();
    Transform* pan = transform().Find("pan");
    if (!antTrans || !antPosition || !pan) {
        Log()->error("welding cannot start: piece, \"AntPosition\" or \"pan\" missing");
        return;
    }
    antTrans->SetPosition(antPosition->position());
    // The piece's first child is the body, and the body's first child holds the broken parts. The
    // parts are moved but not reparented, so local zero is still their joint when PutBack needs
    // it.
    Transform* body = antTrans->childCount() > 0 ? antTrans->GetChild(0) : nullptr;
    Transform* parts = body && body->childCount() > 0 ? body->GetChild(0) : nullptr;
    for (int k = 0; parts && k < parts->childCount(); ++k) {
        Transform& part = *parts->GetChild(k);
        // Stacks the parts one unit apart so they do not start inside one another: the first is 1
        // above the pan, the third 3 above.
        part.SetPosition(pan->position() + Vector3(0, static_cast<float>(k + 1), 0));
        Rigidbody* rb = part.sceneObject().GetComponent<Rigidbody>();
        if (!rb) rb = &part.sceneObject().AddComponent<Rigidbody>();
        // A body that was already on the part may still be moving; clearing both velocities makes
        // it fall from rest.
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
        // It falls onto the pan but stays in the piece's plane, where the finger can reach it.
        rb->SetConstraints(RigidbodyConstraints::FreezePositionZ);
        antList.push_back(&part);
    }
    SetActive(BrokenMarker(), true);
    SetActive(antPosition.get(), false);
    if (weldingGun) weldingGun->SetActive(false);
    Singleton<UIManager>::Instance().OpenUI(PanelName::WeldingPanel);
    // With no parts there is no release to empty the list, so the round has to be started here.
    if (antList.empty()) StartWeldRound();
}

// Second child of the body, shown while parts are missing. Null when the hierarchy is shorter than
// that.
Transform* Welding::BrokenMarker() const {
    Transform* body = antTrans && antTrans->childCount() > 0 ? antTrans->GetChild(0) : nullptr;
    return body && body->childCount() > 1 ? body->GetChild(1) : nullptr;
}

// The weld points are the children of the piece's second child. Null when there are fewer than n +
// 1 of them; n must not be negative.
Transform* Welding::WeldPoint(int n) const {
    Transform* points = antTrans && antTrans->childCount() > 1 ? antTrans->GetChild(1) : nullptr;
    return points && n < points->childCount() ? points->GetChild(n) : nullptr;
}

// The order lets a press and release within one frame work: the part is picked up, moved once and
// put back. PutBack runs on every release, even with nothing carried, and then only hides the
// marker and leaves the index at -1.
void Welding::Update() {
    if (Input::PointerDown() && !GameManager::IsPointerOverUIObject()) PickUp();
    if (Input::PointerHeld() && antChideIndex >= 0) Carry();
    if (Input::PointerUp()) PutBack();
}

void Welding::PickUp() {
    RaycastHit hit;
    if (!RayUnderFinger(world(), hit)) return;
    const std::string& name = hit.transform().sceneObject().name();
    // Matches the hit to a part by object name, and the first match in the list wins. Parts
    // already returned are no longer listed, so they cannot be picked again.
    for (size_t k = 0; k < antList.size(); ++k) {
        Transform* part = antList[k].get();
        if (!part || part->sceneObject().name() != name) continue;
        SetActive(antPosition.get(), true);
        antChideIndex = static_cast<int>(k);
        Tweens::Rotate(*part, Vector3(0, 180, 0), kPickTurnSeconds).SetLink(*this);
        // Without its body the part is no longer pulled by gravity or pushed by collisions while
        // Carry sets its position.
        if (auto* rb = part->sceneObject().GetComponent<Rigidbody>()) world().Destroy(*rb);
        // A box left here would stop the finger's ray at the carried part itself instead of at
        // what lies behind it.
        if (part->childCount() > 0)
            if (auto* box = part->GetChild(0)->sceneObject().GetComponent<BoxCollider>())
                world().Destroy(*box);
        haptics::Haptic(haptics::HapticTypes::MediumImpact);
        return;
    }
}

// Moves the part towards the point under the finger by at most kCarrySpeed * dt, so 0.2 units in a
// 0.02 s frame. When the ray hits nothing the part waits where it is.
void Welding::Carry() {
    Transform* part =
        static_cast<size_t>(antChideIndex) < antList.size() ? antList[antChideIndex].get() : nullptr;
    RaycastHit hit;
    if (!part || !RayUnderFinger(world(), hit)) return;
    part->SetPosition(
        Vector3::MoveTowards(part->position(), hit.point, kCarrySpeed * world().time().deltaTime()));
}

void Welding::PutBack() {
    SetActive(antPosition.get(), false);
    if (antChideIndex >= 0 && static_cast<size_t>(antChideIndex) < antList.size()) {
        if (Transform* part = antList[antChideIndex].get()) {
            // Back into its joint on the body.
            Tweens::LocalMove(*part, Vector3::zero(), kSnapSeconds).SetLink(*this);
            if (part->childCount() > 0) Tweens::LocalMove(*part->GetChild(0), Vector3::zero(), kSnapSeconds);
        }
        // Erased even when its Ref has gone null, so a vanished part cannot keep the round from
        // starting. Erasing shifts later indices, which is why antChideIndex is reset below.
        antList.erase(antList.begin() + antChideIndex);
        if (antList.empty()) {
            SetActive(BrokenMarker(), false);
            // The last part is still sliding home, but the gun first appears at 0.50 s, the same
            // time as kSnapSeconds.
            StartWeldRound();
        }
    }
    antChideIndex = -1;
}

// Schedules the whole table at once. Each callback copies its step and checks a Ref to this object
// before using it.
void Welding::StartWeldRound() {
    Sequence s = Tweens::Sequence(world());
    Ref<Welding> self = this;
    for (const welding::WeldStep& step : welding::kWeldRound)
        s.InsertCallback(step.time, [self, step] {
            if (self) self->RunWeldStep(step);
        });
    s.SetLink(*this);
}

// Missing scene objects only drop their own visuals: without a gun or spark the round still
// reaches Done, so the button still appears.
void Welding::RunWeldStep(const welding::WeldStep& step) {
    SceneObject* gun = weldingGun.get();
    Transform* spark = gun && gun->transform().childCount() > 0 ? gun->transform().GetChild(0) : nullptr;
    switch (step.action) {
        case welding::WeldAction::GunAt:
            if (Transform* at = WeldPoint(step.point); gun && at) {
                gun->transform().SetPosition(at->position());
                gun->transform().SetRotation(at->rotation());
                gun->SetActive(true);
            }
            break;
        case welding::WeldAction::SparkOn:
            if (spark) {
                spark->sceneObject().SetActive(true);
                if (auto* fx = spark->sceneObject().GetComponent<ParticleSystem>()) fx->Play();
            }
            break;
        case welding::WeldAction::SparkOff:
            if (spark) spark->sceneObject().SetActive(false);
            break;
        case welding::WeldAction::GunOff:
            if (gun) gun->SetActive(false);
            break;
        case welding::WeldAction::Done:
            MsgManager::Invoke(MsgManagerType::WeldingPanelShowNextButton);
            break;
    }
}

void Welding::WeldingShowNext() {
    // Ignores the message while parts are off the piece, and after the first accepted one, so the
    // handover cannot run twice.
    if (leaving_ || !antList.empty()) return;
    leaving_ = true;
    Singleton<UIManager>::Instance().CloseUI(PanelName::WeldingPanel);
    if (allData)
        if (const auto& key = allData->ExcavateData().SelectIndex())
            if (const auto* record = allData->ExcavateData().antHillDataList.find(*key); record && *record)
                (*record)->condition = ConfigAntHillData::Condition::Repaired;
    HandOverWorkshopStep<Measure>(*this, "Measure");
}

}  // namespace af
