#pragma once
// A box in the object's local space: centre and size (scaled by the object's scale). Added to an
// object that shows a mesh, it fits itself to that mesh's bounds.
#include "platform/physics/collider.h"

namespace af {

class BoxCollider final : public Collider {
public:
    Kind kind() const override { return Kind::Box; }
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    Vector3 size() const { return size_; }
    // Negative sizes count as their magnitude.
    void SetSize(Vector3 s);

    // Fits centre and size to the bounds of the object's own mesh, or with `includeChildren` to the
    // meshes of the object and all its descendants (in this object's local space). Returns false and
    // keeps the box when there is no mesh.
    bool FitToMesh(bool includeChildren = false);

    Bounds bounds() const override;
    void Awake() override;

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace af
