#pragma once
// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z): `height` is the full length including
// the two caps; a height below twice the radius gives a sphere. Added to an object that shows a mesh,
// it fits itself to that mesh's bounds.
#include "platform/physics/collider.h"

namespace af {

class CapsuleCollider final : public Collider {
public:
    Kind kind() const override { return Kind::Capsule; }
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    Bounds bounds() const override;
    void Awake() override;

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace af
