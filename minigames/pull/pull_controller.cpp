/*
 * Slides a pin from its starting place to a fixed end point and then switches its object off.
 * Start works out both points through the subclass's SlideAxis, PullMove only raises isMove, and
 * Update does the moving while that flag is set.
 */
#include "minigames/pull/pull_controller.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/math.h"

namespace af {

void PullController::Start() {
    originPosition = transform().position();
    pullDirection = SlideAxis();
    endPosition = originPosition + pullDirection * dir;
}

// With the defaults a 1/60 s frame moves 0.05 * 30 / 60 = 0.025 units, so 0.5 units take about a
// third of a second. The equality test relies on MoveTowards landing exactly on endPosition
// instead of passing it.
void PullController::Update() {
    if (!isMove) return;
    const float step = World::Current().time().deltaTime() * speed * 30.0f;
    const Vector3 next = Vector3::MoveTowards(transform().position(), endPosition, step);
    transform().SetPosition(next);
    if (next == endPosition) {
        isMove = false;
        sceneObject().SetActive(false);
    }
}

void PullController::PullMove(Vector3 /*pullDirection*/) {
    isMove = true;
}

Vector3 Pull_01_Controller::SlideAxis() const {
    return transform().right();
}
Vector3 Pull_02_Controller::SlideAxis() const {
    return -transform().up();
}
Vector3 Pull_03_Controller::SlideAxis() const {
    return transform().up();
}
Vector3 Pull_04_Controller::SlideAxis() const {
    return transform().up();
}

}  // namespace af
