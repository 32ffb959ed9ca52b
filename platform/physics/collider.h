#pragma once
// Colliders: the shapes the physics world sees. A collider belongs to its object; the object's layer
// and tag are what ray casts, overlap queries and contacts see. A collider moves with the nearest
// Rigidbody on its object or a parent (then it is part of that body), otherwise it is static and
// simply follows its transform (moved by code or tweens, it is re-placed before each physics step and
// before each query).
//
// A trigger (isTrigger) has no physical response; it reports OnTriggerEnter/Stay/Exit. Contacts are
// reported only when one of the two colliders has a Rigidbody (a kinematic one counts):
//   trigger  + anything      -> OnTriggerEnter/Stay/Exit, if either has a rigid body
//   solid    + solid         -> OnCollisionEnter, if either has a non-kinematic rigid body
// Colliders of the same rigid body never touch each other. Events go to every behaviour of the
// collider's object and, when different, of its rigid body's object; behaviours that are disabled
// still hear them (so a contact may enable one). Nothing is reported for an object or collider that
// has been destroyed; a collider that is disabled or deactivated while touching gets an exit.
//
// Shapes are built lazily from the settings below at the next physics step or query. A box, sphere or
// capsule fits itself to its object's mesh in Awake only when no shape setting was given before
// (an object built inactive with an explicit size keeps that size when it wakes).
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/geometry.h"

namespace af {

class Rigidbody;
class PhysicsWorld;

class Collider : public Behaviour {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh, Terrain };
    virtual Kind kind() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    // The rigid body this collider moves with, or null (static).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape.
    virtual Bounds bounds() const = 0;

    // Bumped by every change of the shape's settings (used by the physics world).
    uint64_t shapeVersion() const { return shapeVersion_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShapeChanged() { ++shapeVersion_; }
    // A shape setting given by code or a scene file: Awake then keeps it instead of fitting the mesh.
    void ShapeSet() {
        shapeSet_ = true;
        ShapeChanged();
    }
    bool shapeSet() const { return shapeSet_; }

private:
    bool isTrigger_ = false;
    bool shapeSet_ = false;
    uint64_t shapeVersion_ = 0;
};

}  // namespace af
