#pragma once
// Keeps a rolling body's picture upright: the ants of the glass are balls to the physics (they roll
// and pile up), but the player sees an ant standing the way it was placed.
#include "platform/core/component.h"
#include "platform/math/quaternion.h"

namespace af {

class UprightLook : public Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

private:
    Quaternion rotation_ = Quaternion::identity();  // world rotation at the start
    Vector3 offset_;                                // from the parent's origin, in world axes
};

}  // namespace af
