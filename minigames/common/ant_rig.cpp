/*
 * Builds the ants' animator state machine and poses the model's parts from its state. Start caches
 * the parts and their rest poses through Find; Update then writes each pose as rest plus offset,
 * so offsets do not accumulate from frame to frame. Entering Attack starts the countdown in
 * lunge_, which Update turns into a reach forward and back.
 */
#include "minigames/common/ant_rig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"

namespace af {
namespace {

constexpr float kLungeSeconds = 0.35f;
constexpr float kTwoPi = 6.28318531f;

}  // namespace

std::shared_ptr<AnimatorController> MakeMinigameAntAnimations() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    c->AddState("Run");
    c->AddState("Attack", 0.4f, false);
    c->AddParameter("Run", AnimatorControllerParameterType::Bool);
    c->AddParameter("Attack", AnimatorControllerParameterType::Trigger);
    c->AddTransition("Idle", "Run", {AnimatorCondition::If("Run")});
    c->AddTransition("Run", "Idle", {AnimatorCondition::IfNot("Run")});
    c->AddAnyStateTransition("Attack", {AnimatorCondition::Trigger("Attack")});
    c->AddExitTransition("Attack", "Run", 1, {AnimatorCondition::If("Run")});
    c->AddExitTransition("Attack", "Idle");
    return c;
}

void MinigameAntRig::Start() {
    Find();
    if (Animator* a = animator_.get())
        a->AddStateEnterListener([this](Animator&, const std::string& state) {
            if (state == "Attack") lunge_ = kLungeSeconds;
        });
    // Ants started together should not step in time.
    phase_ = static_cast<float>(sceneObject().instanceId() % 97) * 0.37f;
}

void MinigameAntRig::Find() {
    animator_ = sceneObject().GetComponent<Animator>();
    Transform* body = transform().FindDeep("Body");
    body_ = body;
    if (body) bodyRest_ = body->localPosition();
    Transform* head = transform().FindDeep("Head");
    head_ = head;
    if (head) headRest_ = head->localPosition();
    const char* names[6] = {"Leg L1", "Leg L2", "Leg L3", "Leg R1", "Leg R2", "Leg R3"};
    for (int i = 0; i < 6; ++i) {
        Transform* leg = transform().FindDeep(names[i]);
        legs_[i] = leg;
        if (leg) legRest_[i] = leg->localRotation();
    }
}

void MinigameAntRig::Update() {
    const float dt = World::Current().time().deltaTime();
    const Animator* a = animator_.get();
    // The flag counts as well as the state, so the legs keep swinging through an Attack made with
    // Run set. Without an animator the ant holds its rest pose.
    const bool running = a && (a->IsInState("Run") || a->GetBool("Run"));
    if (running) phase_ += dt * kStrideHz * kTwoPi;
    // Tripod gait: legs 1 and 3 of one side swing with leg 2 of the other.
    for (int i = 0; i < 6; ++i) {
        Transform* leg = legs_[i].get();
        if (!leg) continue;
        // Indices 0 to 2 are the left legs, 3 to 5 the right. The test is false for 0, 2, 4 (L1,
        // L3, R2) and true for 1, 3, 5 (L2, R1, R3); the two sets swing half a cycle apart.
        const bool group = (i % 3 == 1) != (i >= 3);
        const float swing =
            running ? std::sin(phase_ + (group ? 0.0f : kTwoPi / 2)) * kLegSwingDegrees : 0.0f;
        leg->SetLocalRotation(legRest_[i] * Quaternion::Euler({swing, 0, 0}));
    }
    float reach = 0;
    if (lunge_ > 0) {
        lunge_ = std::max(0.0f, lunge_ - dt);
        // The angle runs from 0 to pi as lunge_ falls from 0.35 to 0: with 0.175 left the sine is
        // 1 and the reach peaks at 0.12, and at 0 the part is back at rest.
        reach = std::sin((1 - lunge_ / kLungeSeconds) * kTwoPi / 2) * 0.12f;
    }
    // The absolute value lifts the body twice per leg cycle and keeps it from sinking below its
    // rest height.
    const float bob = running ? std::fabs(std::sin(phase_)) * 0.03f : 0.0f;
    Transform* head = head_.get();
    if (Transform* body = body_.get())
        body->SetLocalPosition(bodyRest_ + Vector3{0, bob, head ? 0.0f : reach});
    if (head) head->SetLocalPosition(headRest_ + Vector3{0, 0, reach});
}

}  // namespace af
