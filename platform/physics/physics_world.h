#pragma once
// The physics world of a World (a WorldSystem over Bullet, reached with world.System<PhysicsWorld>()).
// It steps once per fixed step (after the behaviours' FixedUpdate): colliders and kinematic bodies
// are placed at their transforms, the simulation advances by the fixed interval, dynamic bodies write
// their poses back, then contact events are delivered. Runs the same way every run for the same
// inputs (single thread, fixed step, event order by creation of the colliders).
//
//   auto& physics = world.System<PhysicsWorld>();
//   RaycastHit hit;
//   if (physics.Raycast(camera.ScreenPointToRay(touch), hit, Mathf::Infinity, LayerMask::Of({"Ground"})))
//       ... hit.collider->sceneObject().name() ...
//   for (Collider* c : physics.OverlapSphere(center, 1.0f)) ...
//
// Queries see every change made so far (transforms moved by code are re-placed first). Objects
// being destroyed this frame are not hit. Unlimited distances are cut at 100 000 units.
#include <memory>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/math/geometry.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"

namespace af {

// Whether a query hits triggers: as the world's queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace physics_detail {
struct Impl;
}

class PhysicsWorld final : public WorldSystem {
public:
    // Every layer except 2 ("Ignore Raycast").
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};
    static constexpr float kMaxQueryDistance = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;

    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    // Queries hit triggers unless told otherwise (default true).
    bool queriesHitTriggers = true;

    // The closest hit along the ray within maxDistance on the layers in `mask`.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(Ray(origin, direction), hit, maxDistance, mask, triggers);
    }
    // Every collider the ray crosses (first hit of each), nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                       LayerMask mask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in the order they were created.
    std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Places everything at its transform now (done before every step and query anyway).
    void SyncTransforms();

    // Counts for tests and the developer overlay.
    int colliderCount() const;
    int bodyCount() const;

    // --- used by colliders and rigid bodies ---
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    physics_detail::Impl& impl() { return *impl_; }

    void FixedStep(World& world, float fixedDeltaTime) override;

private:
    std::unique_ptr<physics_detail::Impl> impl_;
};

// The physics world of World::Current(), for code written against static queries.
namespace Physics {
PhysicsWorld& Current();
inline bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                    LayerMask mask = PhysicsWorld::kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Current().Raycast(ray, hit, maxDistance, mask, triggers);
}
inline std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                          LayerMask mask = PhysicsWorld::kDefaultRaycastLayers) {
    return Current().RaycastAll(ray, maxDistance, mask);
}
inline std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                            LayerMask mask = LayerMask::Everything()) {
    return Current().OverlapSphere(center, radius, mask);
}
}  // namespace Physics

}  // namespace af
