#pragma once
// A walking ant of the workshop yard. Init ties it to one ant hill: it enters at the hill's first
// child (the entry point) and walks on the navigation mesh to the hill object itself (the hole); on
// arrival it is back at the entry point at once, so the hill's ants stream in for ever. When the hot
// metal first reaches the ground (bus message AntMove) every ant runs back to its entry point and
// stays there.
//
//   SceneObject* ant = ResourcesManager::Instantiate(ResourcesType::Else, "Ant");
//   auto& c = ant->AddComponent<AntController>();
//   c.Init("AntPosition (2)");
//   c.SetMove();
//   c.PlaceAt(point);   // spread along the way in
//
// Arrival is measured along the ground (x, z): the hole sits at the hill object's foot while the
// ants walk over the mound's crown above it.
#include <any>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace af {

class AntController final : public Behaviour {
public:
    Ref<Transform> StartPosition;  // the entry point: first child of the hill object
    Ref<Transform> endPosition;    // the hill object (the hole)
    Ref<Transform> holePosition;   // where the ant walks now; cleared when it flees
    Ref<NavMeshAgent> nav;         // the ant model's own agent
    float dis = 0.15f;             // arrival distance
    bool isMove = false;

    // False (logged) when the hill or its entry point is missing or the ant has no agent.
    bool Init(const std::string& key);
    void SetMove();
    // Puts the ant (and its agent) at `point`, still walking to its target.
    void PlaceAt(Vector3 point);
    void AntMove(const std::any& payload);

    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe(bool on);
    bool subscribed_ = false;
};

}  // namespace af
