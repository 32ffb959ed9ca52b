/*
 * Holds a body's settings and the requests made to it, and passes on to Bullet only what cannot
 * wait. Setters store a value and raise the settings version, by which the physics world can
 * notice the change. Forces, moves and sleep requests are kept in fields for the physics step,
 * while velocities go straight to a live body as well.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/internal/bullet_world.h"
#include "platform/physics/physics_world.h"

namespace af {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {
// Null when there is no entry or its body is outside the simulation; callers then fall back on the
// stored fields.
btRigidBody* LiveBody(physics_detail::BodyEntry* e) {
    return e && e->inWorld ? e->body.get() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    world().System<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    // Uses FindSystem and checks for null, so disabling a body works even when the world has no
    // physics system.
    if (auto* pw = world().FindSystem<PhysicsWorld>()) pw->Unregister(*this);
}

void Rigidbody::SetMass(float m) {
    // The lower limit keeps the mass above zero, so its inverse stays finite: SetMass(0) stores
    // 1e-7.
    mass_ = std::max(m, 1e-7f);
    Changed();
}
void Rigidbody::SetDrag(float d) {
    drag_ = std::max(d, 0.0f);
    Changed();
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    Changed();
}
void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    Changed();
}
void Rigidbody::SetIsKinematic(bool on) {
    isKinematic_ = on;
    Changed();
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    Changed();
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = LiveBody(entry_)) return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    // Stored in every case, so a velocity set before the body exists is not lost. A live kinematic
    // body does not receive it, as its motion follows its transform.
    velocity_ = v;
    if (btRigidBody* b = LiveBody(entry_); b && !isKinematic_) {
        b->setLinearVelocity(ToBt(v));
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = LiveBody(entry_)) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (btRigidBody* b = LiveBody(entry_); b && !isKinematic_) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass lets both modes share one sum: an acceleration of 3 on a mass of
            // 2 adds a force of 6. The mass is the one at the time of the call; a later SetMass
            // does not rescale what was added.
            force_ += f * mass_;
            break;
        case ForceMode::Impulse:
            impulse_ += f;
            break;
        case ForceMode::VelocityChange:
            impulse_ += f * mass_;
            break;
    }
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    // Acceleration-style modes would need the inertia; they act like their mass-weighted twins.
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            torque_ += t;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            angularImpulse_ += t;
            break;
    }
}

void Rigidbody::MovePosition(Vector3 p) {
    // The flag marks a pending move, as any position, zero included, is a valid target. A second
    // call before the step replaces the first.
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
    hasMoveRotation_ = true;
    moveRotation_ = q.normalized();
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = LiveBody(entry_);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // Clears a pending Sleep, so that the later of the two calls wins.
    wantSleep_ = false;
    if (btRigidBody* b = LiveBody(entry_)) b->activate(true);
}

void Rigidbody::Sleep() {
    // Only records the request, so IsSleeping does not change because of this call until the
    // physics world acts on it.
    wantSleep_ = true;
}

Vector3 Rigidbody::position() const {
    // Read from the transform and not from Bullet, so a target given to MovePosition does not show
    // here right after the call.
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

}  // namespace af
