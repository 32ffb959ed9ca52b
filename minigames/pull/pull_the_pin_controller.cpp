/*
 * Runs one level from the first tap to the result. Start fills the ant list and opens the panels,
 * and Update turns pointer input into a nudge for an ant or a slide for a pin. Ants entering the
 * goal trigger are counted towards a win, while the hazards call in to report a loss. Both
 * outcomes go through isGameOver, which stops input and further counting, and a short delayed call
 * then swaps the panels.
 */
#include "minigames/pull/pull_the_pin_controller.h"

#include <cmath>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "minigames/pull/pull_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"

namespace af {
namespace {

// The object that stands for an ant in a contact: its rigid body's object when it has one (an ant
// may be made of several colliders), else the collider's own object.
SceneObject& AntObjectOf(Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody()) return rb->sceneObject();
    return c.sceneObject();
}

}  // namespace

// The fractional part of 1 - distance without its sign, so the result stays in [0, 1). It does not
// fall steadily with distance: 0.5 and 1.5 both give 0.5, while 0, 1 and 2 give 0.
float PullThePinController::BlastFactor(float distance) {
    const float x = 1.0f - distance;
    return std::fabs(x - std::trunc(x));
}

// Levels run from 1 to kLevelCount. Any value outside that range also leads to 1: 3 gives 4, while
// 10, 0 and 57 give 1.
int PullThePinController::NextLevel(int level) {
    return level >= kLevelCount || level < 1 ? 1 : level + 1;
}

// The length of antList is the number of ants needed to win, so the list has to be complete before
// the first ant reaches the goal. An entry whose ant has since been destroyed still counts.
void PullThePinController::Start() {
    mainCamera = Camera::main();
    // A level that lists no ants counts every ant it holds.
    if (antList.empty())
        for (SceneObject* ant : World::Current().FindSceneObjectsWithTag(kAntTag))
            antList.emplace_back(&ant->transform());
    auto& ui = Singleton<UIManager>::Instance();
    ui.OpenUI(PanelName::Scene_PullPanel);
    ui.OpenUI(PanelName::MainPanel);
}

void PullThePinController::Update() {
    if (isGameOver) return;
    HandlePointer();
}

// A press selects a pin, holding feeds it the pointer's movement, and releasing lets go of it. The
// press and hold blocks both run in the frame of the press, so a plain tap already reaches
// PullMove, with a movement of zero if the pointer has not moved.
void PullThePinController::HandlePointer() {
    Camera* camera = mainCamera.get();
    if (Input::PointerDown() && camera) {
        const Vector2 pointer = Input::PointerPosition();
        const Ray ray = camera->ScreenPointToRay(pointer);
        RaycastHit hit;
        // The ant and pin rays use separate masks, so an ant in front of a pin does not block the
        // tap: one press can push the ant upwards and also pick the pin.
        if (Physics::Raycast(ray, hit, Mathf::Infinity, antLayerMask)) {
            if (Rigidbody* rb = hit.rigidbody) rb->AddForce({0, 50, 0});
        }
        if (Physics::Raycast(ray, hit, Mathf::Infinity, layerMask)) {
            PullController* pin = hit.sceneObject().GetComponent<PullController>();
            // The collider may sit on a direct child of the pin, so the parent is tried next;
            // anything deeper is not found.
            if (!pin && hit.sceneObject().transform().parent())
                pin = hit.sceneObject().transform().parent()->sceneObject().GetComponent<PullController>();
            if (pin) {
                isRayHitPull = true;
                rayHitPull = pin;
                haptics::Haptic(haptics::HapticTypes::LightImpact);
            }
        }
        mousePreviousPosition = Vector3(pointer, 0);
    }
    if (isRayHitPull && Input::PointerHeld()) {
        mouseNowadaysPosition = Vector3(Input::PointerPosition(), 0);
        const Vector3 moved = mouseNowadaysPosition - mousePreviousPosition;
        mousePreviousPosition = mouseNowadaysPosition;
        if (PullController* pin = rayHitPull.get()) pin->PullMove(moved);
    }
    if (Input::PointerUp()) isRayHitPull = false;
}

// Counts each ant once by its instance id, since an ant built from several colliders can enter the
// trigger several times and one that rolls out can come back. Leaving the goal does not lower the
// count.
void PullThePinController::OnTriggerEnter(Collider& other) {
    if (isGameOver) return;
    SceneObject& ant = AntObjectOf(other);
    if (!ant.CompareTag(kAntTag)) return;
    const uint64_t id = ant.instanceId();
    for (uint64_t seen : antIdList)
        if (seen == id) return;
    antIdList.push_back(id);
    const int inGoal = static_cast<int>(antIdList.size());
    const int count = antMaxCount();
    // The cast drops the fraction: 3 of 7 ants is 42.86 and shows as 42, and 100 appears only when
    // the last ant is in. The check on count avoids a division by zero.
    const int percent = count > 0 ? static_cast<int>(static_cast<float>(inGoal) / count * 100.0f) : 100;
    MsgManager::Invoke(MsgManagerType::ScenePullText, percent);
    if (inGoal == count) {
        isGameOver = true;
        // The callback captures this, so the delayed call is linked to the controller and does not
        // outlive it.
        Tweens::DelayedCall(kDecideDelaySeconds, [this] { Win(); }).SetLink(*this);
    }
}

void PullThePinController::PullGroundGameOver() {
    if (isGameOver) return;
    isGameOver = true;
    Tweens::DelayedCall(kDecideDelaySeconds, [this] { Lose(); }).SetLink(*this);
}

// Only adds the effects of the blast and closes the level; the caller has to report the loss
// through PullGroundGameOver beforehand.
void PullThePinController::BombGameOver(Vector3 position) {
    if (Camera* camera = mainCamera.get())
        Tweens::ShakeRotation(camera->transform(), 0.5f, 5.0f, 15, 5.0f, false).SetLink(*this);
    for (const Ref<Transform>& antRef : antList) {
        Transform* ant = antRef.get();
        if (!ant) continue;
        Rigidbody* rb = ant->sceneObject().GetComponent<Rigidbody>();
        if (!rb) continue;
        const Vector3 d = ant->position() - position;
        // d is not normalised, so the distance enters the force twice: 0.25 units away gives 0.25
        // * 2000 * 0.75 = 375, and 1.5 units away gives 1.5 * 2000 * 0.5 = 1500. At whole-number
        // distances the force is zero.
        rb->AddForce(d * 2000.0f * BlastFactor(d.magnitude()));
    }
    isGameOver = true;
}

void PullThePinController::Win() {
    auto& ui = Singleton<UIManager>::Instance();
    ui.CloseUI(PanelName::Scene_PullPanel);
    ui.OpenUI(PanelName::Scene_GameWinPanel);
    if (ModelAllData* all = ModelManager::GetModel<ModelAllData>()) {
        ConfigMainData& main = all->MainData();
        // Only changes the value in memory; the win panel calls Save on the same model when it
        // credits the prize.
        main.pullSceneCount = NextLevel(main.pullSceneCount);
    } else {
        log::Get("minigame")->error("pull the pin: no game data, the level counter stays");
    }
}

void PullThePinController::Lose() {
    auto& ui = Singleton<UIManager>::Instance();
    ui.CloseUI(PanelName::Scene_PullPanel);
    ui.OpenUI(PanelName::Scene_GameOverPanel);
}

}  // namespace af
