#pragma once
// The pieces of a pull-the-pin level an ant must not touch, and the glass walls that only give
// feedback. Each reports the first ant it meets ("AntTu" on the other body) to the level's controller.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace af {

class PullThePinController;
class SceneObject;

// The floor outside the goal: the first ant on it loses the level.
class PullGroundController : public Behaviour {
public:
    Ref<PullThePinController> pullThePinController;  // found in the scene when not set
    bool isCollisionAnt = false;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};

// A bomb: the first ant on it loses the level, sets off the blast (its first child, the explosion
// effect, is detached, shown and removed after 3 s) and the bomb is destroyed.
class BombController : public Behaviour {
public:
    static constexpr float kFxSeconds = 3.0f;
    Ref<SceneObject> bombFx;  // its first child when not set
    Ref<PullThePinController> pullThePinController;
    bool isCollisionAnt = false;

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};

// A glass wall: a light pulse whenever something hits it.
class Pull_V : public Behaviour {
public:
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace af
