/*
 * Returns an agent the figure already has with its settings untouched; only a newly added one gets
 * the shop's speed, size, turning and acceleration.
 */
#include "shop/npc/customer_agent.h"

#include "platform/core/scene_object.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace af {

NavMeshAgent& CustomerAgent(SceneObject& figure) {
    if (auto* agent = figure.GetComponent<NavMeshAgent>()) return *agent;
    auto& agent = figure.AddComponent<NavMeshAgent>();
    agent.SetSpeed(kCustomerSpeed);
    agent.SetRadius(kCustomerRadius);
    agent.SetHeight(kCustomerHeight);
    agent.SetAngularSpeed(540);
    agent.SetAcceleration(12);
    return agent;
}

}  // namespace af
