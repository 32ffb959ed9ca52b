#pragma once
// The navigation agent a customer figure walks with. The figure asset may bring its own; a figure
// without one gets the shop's walking defaults.
namespace af {

class NavMeshAgent;
class SceneObject;

inline constexpr float kCustomerSpeed = 2.2f;
inline constexpr float kCustomerRadius = 0.3f;
inline constexpr float kCustomerHeight = 1.6f;

NavMeshAgent& CustomerAgent(SceneObject& figure);

}  // namespace af
