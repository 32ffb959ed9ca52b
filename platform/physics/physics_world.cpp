/*
 * Puts the public physics interface in front of Impl, which holds the Bullet world and the lists
 * of colliders and bodies. Queries first synchronise Impl with the scene, then turn the trigger
 * option into a plain yes or no and pass the work on. Registration calls and the fixed step are
 * forwarded directly.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/scene_object.h"
#include "platform/physics/internal/bullet_world.h"
#include "platform/physics/internal/queries.h"

namespace af {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_detail::Impl>()) {}
// Defined here, where Impl is a complete type, because the unique_ptr has to be able to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vector3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(physics_detail::ToBt(g));
    // Each body in the simulation gets its settings applied again after the world's gravity has
    // changed, and is woken, since Bullet does not move a sleeping body under the new gravity.
    for (auto& b : impl_->bodies)
        if (b->inWorld) {
            impl_->ApplyBodySettings(*b);
            b->body->activate(true);
        }
}

// Ignore gives false even when queriesHitTriggers is true; UseGlobal reads that flag at the time
// of each query, so a change takes effect at once.
static bool HitsTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
    impl_->Sync(false);
    return physics_detail::Raycast(*impl_, ray, hit, maxDistance, mask, HitsTriggers(*this, triggers));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
    impl_->Sync(false);
    return physics_detail::RaycastAll(*impl_, ray, maxDistance, mask, HitsTriggers(*this, triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    impl_->Sync(false);
    return physics_detail::OverlapSphere(*impl_, center, radius, mask, HitsTriggers(*this, triggers));
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(false);
}

int PhysicsWorld::colliderCount() const {
    int n = 0;
    // An entry counts as 1 only while its component still exists and it is wanted; other entries
    // may remain in the list and add 0.
    for (auto& e : impl_->colliders)
        n += e->ref.get() && e->wanted;
    return n;
}

int PhysicsWorld::bodyCount() const {
    int n = 0;
    for (auto& b : impl_->bodies)
        n += b->ref.get() && b->wanted;
    return n;
}

void PhysicsWorld::Register(Collider& c) {
    impl_->Register(c);
}
void PhysicsWorld::Unregister(Collider& c) {
    impl_->Unregister(c);
}
void PhysicsWorld::Register(Rigidbody& rb) {
    impl_->Register(rb);
}
void PhysicsWorld::Unregister(Rigidbody& rb) {
    impl_->Unregister(rb);
}

void PhysicsWorld::FixedStep(World&, float dt) {
    impl_->Step(dt);
}

PhysicsWorld& Physics::Current() {
    return World::Current().System<PhysicsWorld>();
}

// Needs a hit filled in by a successful query: collider is null in a default RaycastHit and is not
// tested here.
SceneObject& RaycastHit::sceneObject() const {
    return collider->sceneObject();
}

Transform& RaycastHit::transform() const {
    return rigidbody ? rigidbody->transform() : collider->transform();
}

SceneObject& Collision::sceneObject() const {
    return collider->sceneObject();
}

Transform& Collision::transform() const {
    return rigidbody ? rigidbody->transform() : collider->transform();
}

}  // namespace af
