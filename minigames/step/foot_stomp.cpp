/*
 * Moves the sole of a stomping foot by code, with the animator acting only as the trigger.
 * Entering the state "Down" sets time_ to 0, and Update then derives the height from time_ alone
 * until the sole is up again and time_ returns to -1. The squashing collider follows the same
 * height.
 */
#include "minigames/step/foot_stomp.h"

#include <algorithm>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"

namespace af {

std::shared_ptr<AnimatorController> MakeFootAnimations() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Up");
    // Lasts 0.18 + 0.25 + 0.4 = 0.83 s, the length of the movement in Update, so the state does
    // not exit to "Up" before the sole has risen.
    c->AddState("Down", FootStomp::kDropSeconds + FootStomp::kHoldSeconds + FootStomp::kRiseSeconds, false);
    c->AddParameter("Down", AnimatorControllerParameterType::Trigger);
    c->AddAnyStateTransition("Down", {AnimatorCondition::Trigger("Down")});
    c->AddExitTransition("Down", "Up");
    return c;
}

void FootStomp::Start() {
    animator_ = sceneObject().GetComponent<Animator>();
    Transform* sole = transform().FindDeep("Sole");
    sole_ = sole;
    if (sole) {
        // The scene must hold the sole in its floor position: that is taken as the rest point
        // before the sole is raised.
        soleRest_ = sole->localPosition();
        squash_ = sole->sceneObject().GetComponent<Collider>();
        sole->SetLocalPosition(soleRest_ + Vector3{0, raisedHeight, 0});
    }
    if (Collider* c = squash_.get()) c->SetEnabled(false);
    if (Animator* a = animator_.get())
        a->AddStateEnterListener([this](Animator&, const std::string& state) {
            if (state == "Down") time_ = 0;
        });
}

void FootStomp::Update() {
    Transform* sole = sole_.get();
    if (!sole || time_ < 0) return;
    time_ += World::Current().time().deltaTime();
    float height;
    if (time_ < kDropSeconds) {
        const float t = time_ / kDropSeconds;
        // Halfway through the drop, at 0.09 s, the sole is still at 4 * (1 - 0.25) = 3 units.
        height = raisedHeight * (1 - t * t);  // falls, accelerating
    } else if (time_ < kDropSeconds + kHoldSeconds) {
        height = 0;
    } else {
        const float t = std::min(1.0f, (time_ - kDropSeconds - kHoldSeconds) / kRiseSeconds);
        height = raisedHeight * t * (2 - t);  // rises, slowing
        if (t >= 1) time_ = -1;
    }
    sole->SetLocalPosition(soleRest_ + Vector3{0, height, 0});
    // With a raised height of 4 the collider is on from about 0.17 s to 0.45 s. The check on time_
    // switches it off at the end of the stomp even if raisedHeight is less than kSquashHeight.
    if (Collider* c = squash_.get()) c->SetEnabled(height < kSquashHeight && time_ >= 0);
}

}  // namespace af
