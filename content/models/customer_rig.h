#pragma once
// Procedural joint animation of the customer figure, driven by its Animator: each LateUpdate poses
// the active look's joints from the animator's state and parameters.
//
//   Walk (state)     bouncy walk: legs and arms swing, the body bobs and rocks
//   Idle (state)     a slow sway and a look around
//   "Carry" (bool)   both arms come up in front, hands together under the piece
//   Talking (state)  the head nods and the body gives a little bounce
//   No (state)       the head shakes, arms open out a little
//
// Layers blend in and out over a fraction of a second so a change never pops. The rig keeps
// "AntArtHandPosition" between the active look's hands, so a carried piece goes where they go.
#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace af {
class Animator;
class Transform;
}  // namespace af

namespace af::models {

class CustomerRig final : public Behaviour {
public:
    void LateUpdate() override;
    // The look being posed (-1 before the first frame or when none is active).
    int activeLook() const { return look_; }
    // Poses for time `t` and frame step `dt` without the frame loop (what LateUpdate does).
    void Pose(float t, float dt);

private:
    enum Joint { kBody, kHead, kArmL, kArmR, kLegL, kLegR, kJointCount };
    struct Rest {
        Ref<Transform> joint;
        Vector3 position;
        Quaternion rotation;
    };
    void Bind(int look);

    int look_ = -1;
    std::array<Rest, kJointCount> rest_{};
    Ref<Transform> hand_;
    float walk_ = 0, carry_ = 0, idle_ = 1;  // blended layer weights 0..1
    float walkPhase_ = 0;
};

}  // namespace af::models
