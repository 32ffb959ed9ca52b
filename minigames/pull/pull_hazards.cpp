/*
 * Turns physics contacts into game events. The floor and the bomb look up the level's controller
 * in Start, and on their first contact with an ant they latch isCollisionAnt and report the loss;
 * the bomb then also sets off its effect and pushes the ants. The glass wall keeps no state and
 * answers each contact with a haptic pulse.
 */
#include "minigames/pull/pull_hazards.h"

#include "minigames/pull/pull_the_pin_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/physics/collision.h"

namespace af {
namespace {

// Accepts the tag on either the contact's object or the object of its transform, so a tag on just
// one of the two is enough.
bool IsAnt(const Collision& c) {
    return c.sceneObject().CompareTag(PullThePinController::kAntTag) ||
           c.transform().sceneObject().CompareTag(PullThePinController::kAntTag);
}

Ref<PullThePinController> FindController(const Ref<PullThePinController>& given) {
    if (given) return given;
    return World::Current().FindObjectOfType<PullThePinController>();
}

}  // namespace

void PullGroundController::Start() {
    pullThePinController = FindController(pullThePinController);
}

void PullGroundController::OnCollisionEnter(const Collision& collision) {
    if (isCollisionAnt || !IsAnt(collision)) return;
    isCollisionAnt = true;
    const Vector3 at = collision.transform().position();
    log::Get("minigame")
        ->info("pull the pin: an ant touched {} at ({:.2f}, {:.2f})", sceneObject().name(), at.x, at.y);
    if (PullThePinController* c = pullThePinController.get()) c->PullGroundGameOver();
}

void BombController::Start() {
    pullThePinController = FindController(pullThePinController);
    if (!bombFx && transform().childCount() > 0) bombFx = &transform().GetChild(0)->sceneObject();
}

// A level that is already decided does not stop the bomb: PullGroundGameOver then returns early,
// but the effect, the shake and the push still run.
void BombController::OnCollisionEnter(const Collision& collision) {
    if (isCollisionAnt || !IsAnt(collision)) return;
    isCollisionAnt = true;
    PullThePinController* controller = pullThePinController.get();
    // Must come before BombGameOver, which sets isGameOver without scheduling Lose. In the
    // opposite order this call would return early and the game over panel would not open.
    if (controller) controller->PullGroundGameOver();
    World& world = World::Current();
    if (SceneObject* fx = bombFx.get()) {
        // Detached first because the effect may be a child of the bomb, which is destroyed below
        // and would take its children with it.
        fx->transform().SetParent(nullptr);
        fx->SetActive(true);
        world.Destroy(*fx, kFxSeconds);
    }
    if (controller) controller->BombGameOver(transform().position());
    world.Destroy(sceneObject());
}

void Pull_V::OnCollisionEnter(const Collision& /*collision*/) {
    haptics::Haptic(haptics::HapticTypes::LightImpact);
}

}  // namespace af
