#pragma once
// A stroller placed in the shop scene: walks from where it stands 14 to 18 units ahead, then starts
// over from its first place with another look and another pace (1.5 to 2.5 units per second).
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace af {

class Animator;
class NavMeshAgent;

class DJ_NPC : public Behaviour {
public:
    static constexpr float kTurnDistance = 0.2f;

    Ref<Animator> ani;
    Ref<NavMeshAgent> nav;
    Vector3 originPos;
    Vector3 endPos;

    void Start() override;
    void Update() override;

private:
    void ShowRandomLook();
    void Walk();
    bool started_ = false;
};

}  // namespace af
