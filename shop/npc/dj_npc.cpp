/*
 * Runs an endless stroll between two fixed points. Start stores both ends and sets off after a
 * random delay, and Update then waits for the flat distance to endPos to fall to kTurnDistance
 * before it starts the next round.
 */
#include "shop/npc/dj_npc.h"

#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/animator.h"
#include "platform/tween/tweens.h"

namespace af {

void DJ_NPC::Start() {
    nav = GetComponent<NavMeshAgent>();
    ani = GetComponent<Animator>();
    originPos = transform().position();
    endPos = originPos + transform().forward() * world().random().Range(14.0f, 18.0f);
    for (int i = 0; i < 9 && i < transform().childCount(); ++i)
        transform().GetChild(i)->sceneObject().SetActive(false);
    Tweens::DelayedCall(world().random().Range(0.0f, 2.0f), [this] {
        ShowRandomLook();
        Walk();
        started_ = true;
    }).SetLink(*this);
}

void DJ_NPC::ShowRandomLook() {
    // The upper bound is exclusive, so look is 0 to 7 and child 8 is hidden on each pass.
    const int look = world().random().Range(0, 8);
    for (int i = 0; i < 9 && i < transform().childCount(); ++i)
        transform().GetChild(i)->sceneObject().SetActive(i == look);
}

void DJ_NPC::Walk() {
    if (ani) ani->SetBool("Walk", true);
    if (!nav) return;
    nav->SetSpeed(world().random().Range(1.5f, 2.5f));
    nav->SetDestination(endPos);
}

void DJ_NPC::Update() {
    if (!started_) return;
    Vector3 d = transform().position() - endPos;
    // Height is ignored, so an offset between pivot and floor cannot prevent the turn.
    d.y = 0;
    if (d.magnitude() > kTurnDistance) return;
    ShowRandomLook();
    if (nav)
        nav->Warp(originPos);
    else
        transform().SetPosition(originPos);
    Walk();
}

}  // namespace af
