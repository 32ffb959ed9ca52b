#pragma once
// A path-following agent on the navigation mesh (one member of a crowd: agents steer around each
// other). Its object's transform follows the agent every frame; moving the transform by code, a tween
// or a parent moves the agent to the nearest point of the mesh there.
//
//   auto& agent = ant.AddComponent<NavMeshAgent>();
//   agent.SetSpeed(5);
//   agent.SetDestination(target);
//   ... if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance()) arrived
//
// The agent stops once its remaining path is within the stopping distance (or 1 cm with a stopping
// distance of 0); near the end it slows down over about two radii. remainingDistance is the length of
// the rest of the path, infinite while a path is still being computed. An agent that is not on a
// navigation mesh (none built yet, or too far from it) remembers its destination and sets out once it
// is placed. Agents ask for their destination again whenever the mesh under them is rebuilt.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vector.h"
#include "platform/navigation/navigation_world.h"

namespace af {

namespace nav_detail {
struct AgentState;
}

class NavMeshAgent final : public Behaviour {
public:
    ~NavMeshAgent() override;

    float speed() const { return speed_; }
    void SetSpeed(float s);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float a);
    // Degrees per second the agent turns to face where it walks.
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float a) { angularSpeed_ = a > 0 ? a : 0; }
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d) { stoppingDistance_ = d > 0 ? d : 0; }
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    // Height of the transform above the mesh surface.
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float o) { baseOffset_ = o; }
    int areaMask() const { return areaMask_; }
    void SetAreaMask(int mask);
    bool updatePosition = true;
    bool updateRotation = true;

    // Returns whether the agent is on a mesh (it keeps the destination either way).
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    void ResetPath();
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);
    // Places the agent at the mesh point nearest to `position` (and its transform there); the path is
    // cleared. False when no mesh is near.
    bool Warp(Vector3 position);

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    float remainingDistance() const;
    Vector3 velocity() const;
    // Where the agent is on the mesh.
    Vector3 nextPosition() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct nav_detail::WorldImpl;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0;
    int areaMask_ = NavMeshAreas::AllAreas;
    Vector3 destination_;
    bool hasDestination_ = false;
    bool isStopped_ = false;
    uint64_t paramsVersion_ = 0;
    uint64_t requestVersion_ = 0;              // bumped by SetDestination / ResetPath / SetIsStopped
    nav_detail::AgentState* state_ = nullptr;  // owned by the navigation world
};

}  // namespace af
