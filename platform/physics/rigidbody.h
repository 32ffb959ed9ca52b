#pragma once
// A body moved by the physics world. Colliders on its object and on descendants without a rigid body
// of their own are its shape. Its pose is its object's transform:
//   - a dynamic body writes its pose to the transform after each physics step; if code or a tween
//     moves the transform (or a parent), the body is moved there before the next step, keeping its
//     velocity;
//   - a kinematic body (isKinematic) is not moved by physics; it follows its transform and pushes
//     dynamic bodies out of its way.
// Frozen axes (constraints, world axes) hold exactly: frozen position coordinates and a fully frozen
// rotation never change by physics.
//
//   auto& rb = go.AddComponent<Rigidbody>();
//   rb.SetConstraints(RigidbodyConstraints::FreezeAll);
//   rb.SetUseGravity(false);
//   rb.AddForce({0, 10, 0}, ForceMode::Impulse);
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace af {

namespace physics_detail {
struct BodyEntry;
struct Impl;
}  // namespace physics_detail

// Bit values as the scenes store them.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bits)) == static_cast<uint32_t>(bits);
}

enum class ForceMode {
    Force,           // mass x distance / s^2, over the next step
    Acceleration,    // distance / s^2, ignoring mass
    Impulse,         // mass x distance / s, at once
    VelocityChange,  // distance / s, at once, ignoring mass
};

class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);  // at least 1e-7
    // Linear and angular damping per second.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second about world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    // Forces and torques add up and act during the next physics step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to the pose at the next step (for kinematic bodies driven by code).
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    Vector3 position() const;
    Quaternion rotation() const;

    // Bumped by every change of mass, flags or constraints (used by the physics world).
    uint64_t settingsVersion() const { return settingsVersion_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::Impl;
    void Changed() { ++settingsVersion_; }

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    uint64_t settingsVersion_ = 0;
    // Kept here until the body exists in the physics world, then handed over.
    Vector3 velocity_, angularVelocity_;
    Vector3 force_, torque_;            // accumulated, in force units
    Vector3 impulse_, angularImpulse_;  // accumulated, in impulse units
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool wantSleep_ = false;
    physics_detail::BodyEntry* entry_ = nullptr;  // owned by the physics world
};

}  // namespace af
