#pragma once
// The giant foot of the food game. Its animator ("Up", and "Down" on the trigger "Down") drives the
// stomp: the child "Sole" drops from its raised height to the floor, stays a moment and rises again.
// The sole's trigger collider (tag "Ant") is on only while the sole is near the floor, so ants are
// squashed where the foot lands, not under its shadow.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace af {

class Animator;
class AnimatorController;
class Collider;
class Transform;

std::shared_ptr<AnimatorController> MakeFootAnimations();

class FootStomp : public Behaviour {
public:
    static constexpr float kDropSeconds = 0.18f;
    static constexpr float kHoldSeconds = 0.25f;
    static constexpr float kRiseSeconds = 0.4f;
    static constexpr float kSquashHeight = 0.35f;  // the sole squashes below this height above rest

    float raisedHeight = 4.0f;  // the sole's local height when up

    void Start() override;
    void Update() override;
    float stompTime() const { return time_; }

private:
    Ref<Animator> animator_;
    Ref<Transform> sole_;
    Ref<Collider> squash_;
    Vector3 soleRest_;  // on the floor
    float time_ = -1;   // seconds into the current stomp, -1 when up
};

}  // namespace af
