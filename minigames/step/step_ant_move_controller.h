#pragma once
// One ant of the food game: reserves up to its capacity of pieces (nearest first), walks to them,
// picks them up (the counter drops by one per piece), carries them to its exit and is gone there.
// Squashed by the foot (a trigger tagged "Ant"), it gives its pieces back to the pile where they are.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace af {

class Animator;
class Collider;
class NavMeshAgent;
class StepOnTheAntMainController;
class Transform;

class Step_AntMoveController : public Behaviour {
public:
    static constexpr const char* kCornPile = "Corn";
    static constexpr int kCornCapacity = 25;
    static constexpr int kCapacity = 10;
    static constexpr const char* kFootTag = "Ant";

    Ref<Animator> ani;
    Ref<NavMeshAgent> nav;
    Ref<Transform> b_Position;
    Ref<Transform> c_Position;
    Ref<Transform> foodTransform;
    Ref<StepOnTheAntMainController> stepOnTheAntMain;
    bool isMove_B_Position = false;
    std::vector<Ref<Transform>> foods;
    Vector3 moveFoodPos;

    void Init(Transform* gather, Transform* exit, Transform* pile, StepOnTheAntMainController* main);
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void ReservePieces();
    void PickUp();
    void Squash();
};

}  // namespace af
