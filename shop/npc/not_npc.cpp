/*
 * Sets up the whole stroll once in Start and leaves the figure's removal to LeavingCustomer, so no
 * Update is needed here.
 */
#include "shop/npc/not_npc.h"

#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/animator.h"
#include "shop/npc/leaving_customer.h"
#include "shop/scene/shop_scene_objects.h"

namespace af {

void NotNPC::Start() {
    Random& random = world().random();
    const int look = random.Range(0, 8);
    for (int i = 0; i < 9 && i < transform().childCount(); ++i)
        transform().GetChild(i)->sceneObject().SetActive(i == look);
    transform().SetPosition({0, 0, 0});
    auto* nav = GetComponent<NavMeshAgent>();
    // The agent is warped too, so that its own position agrees with the transform before it gets a
    // destination.
    if (nav) nav->Warp({0, 0, 0});
    SceneObject* exit = world().Find(shop_objects::ExitName(random.Range(1, 3)));
    // Without an agent or an exit no LeavingCustomer is added, so nothing here sends the figure
    // off or removes it.
    if (nav && exit) {
        nav->SetDestination(exit->transform().position());
        auto& leaving = sceneObject().AddComponent<LeavingCustomer>();
        leaving.exit = exit->transform().position();
        leaving.walking = true;
    }
    transform().SetEulerAngles({0, 180, 0});
    if (auto* ani = GetComponent<Animator>()) {
        ani->SetBool("IsIdle", true);
        ani->SetBool("Walk", true);
        ani->SetBool("Carry", false);
    }
}

}  // namespace af
