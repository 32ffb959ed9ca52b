#pragma once
// The mini-games' ants: one animator definition ("Run" flag, "Attack" trigger) and a procedural rig
// that moves the model's parts from the animator's state, so a running ant's six legs swing, its body
// bobs, and an attack lunges the head.
//
// Model contract (children of the ant, by name, all optional): "Body" (the rig's root, bobbed),
// under it "Head" (lunged on an attack; the body lunges when there is none) and the legs "Leg L1" …
// "Leg L3", "Leg R1" … "Leg R3", each pointing out along its local x (swept about its y, lifted about
// its z).
#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace af {

class Animator;
class AnimatorController;
class Transform;

// "Idle" <-> "Run" on the bool "Run"; "Attack" (0.4 s) from any state on the trigger "Attack", back
// to "Idle" after it, and on to "Run" when the flag is still set.
std::shared_ptr<AnimatorController> MakeMinigameAntAnimations();

class MinigameAntRig : public Behaviour {
public:
    static constexpr float kStrideHz = 6.0f;
    static constexpr float kLegSwingDegrees = 28.0f;

    void Start() override;
    void Update() override;

private:
    void Find();

    Ref<Animator> animator_;
    Ref<Transform> body_;
    Ref<Transform> head_;
    std::array<Ref<Transform>, 6> legs_;
    std::array<Quaternion, 6> legRest_{};
    Vector3 bodyRest_;
    Vector3 headRest_;
    float phase_ = 0;
    float lunge_ = 0;  // seconds left of the attack lunge
};

}  // namespace af
