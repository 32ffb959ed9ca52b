#pragma once
// A triangle mesh as a collider (or its convex hull with `convex`). The mesh may be replaced at run
// time, or changed in place (its revision is watched); the collision data is rebuilt at the next
// physics step or query. Degenerate triangles (repeated corners, no area) are dropped; a mesh with no
// triangle left collides with nothing. Added to an object with a MeshFilter, it takes that mesh.
//
// A non-convex mesh cannot move under physics: on a non-kinematic rigid body its convex hull is used
// instead (logged once). On static objects and kinematic bodies the full mesh collides.
#include <memory>

#include "platform/mesh/mesh.h"
#include "platform/physics/collider.h"

namespace af {

class MeshCollider final : public Collider {
public:
    Kind kind() const override { return Kind::Mesh; }
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool on);

    Bounds bounds() const override;
    void Awake() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace af
