#pragma once
// A sphere in the object's local space; the radius scales with the object's largest scale axis.
// Added to an object that shows a mesh, it fits itself around that mesh's bounds.
#include "platform/physics/collider.h"

namespace af {

class SphereCollider final : public Collider {
public:
    Kind kind() const override { return Kind::Sphere; }
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);

    Bounds bounds() const override;
    void Awake() override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace af
