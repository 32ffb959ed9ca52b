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
#include "platform/physics/cooked_collision_mesh.h"

namespace af {

class MeshCollider final : public Collider {
public:
    Kind kind() const override { return Kind::Mesh; }
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    // The same, with the triangle data already cooked from `mesh` (see cooked_collision_mesh.h); when
    // `cooked` does not match the mesh as it is now, the collider builds its own as usual.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh, const CookedCollisionMesh& cooked);
    // The cooked data for `mesh` at `revision`, if this collider was given matching data (else null).
    const std::shared_ptr<physics_detail::MeshShapeData>& cookedFor(const Mesh* mesh,
                                                                    uint64_t revision) const;
    bool convex() const { return convex_; }
    void SetConvex(bool on);

    Bounds bounds() const override;
    void Awake() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    bool convex_ = false;
    // Given with the mesh: data cooked from cookedSource_ at cookedRevision_ (null: none or empty).
    std::shared_ptr<physics_detail::MeshShapeData> cooked_;
    const Mesh* cookedSource_ = nullptr;
    uint64_t cookedRevision_ = 0;
};

}  // namespace af
