#pragma once
// What a behaviour learns about a collision (OnCollisionEnter): the other collider, its rigid body,
// and the contact points. Valid only during the callback; keep Refs, not pointers, beyond it.
#include <vector>

#include "platform/math/vector.h"

namespace af {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point;         // world position, halfway between the two surfaces
    Vector3 normal;        // world direction from the other collider towards this one
    float separation = 0;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider (never null in a callback)
    Rigidbody* rigidbody = nullptr;  // the other collider's rigid body, or null
    // Velocity of the other body relative to this one (world units per second).
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    SceneObject& sceneObject() const;
    // The other rigid body's transform, else the other collider's.
    Transform& transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace af
