#pragma once
// The result of a ray cast.
#include "platform/math/vector.h"

namespace af {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
    Vector3 point;       // world position of the hit
    Vector3 normal;      // surface normal at the hit, facing the ray's origin side
    float distance = 0;  // from the ray's origin, world units
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's rigid body, or null
    // Triangle of a mesh collider that was hit (index into its triangle list), else -1.
    int triangleIndex = -1;

    // The hit collider's object.
    SceneObject& sceneObject() const;
    // The rigid body's transform when the collider has one, else the collider's (the "hit object" of
    // a compound body is the body).
    Transform& transform() const;
};

}  // namespace af
