#pragma once
// Holds the mesh an object shows (and that colliders or navigation builds may read). The mesh is
// shared: several holders, a mesh collider and a navigation source may point at the same af::Mesh.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/mesh/mesh.h"

namespace af {

class MeshFilter final : public Component {
public:
    // May be null (nothing shown).
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ++version_;
    }
    // Changes whenever a different mesh is set (the mesh's own revision() tracks its content).
    uint64_t version() const { return version_; }

    // A coarser stand-in that the window backend draws (and casts into the shadow map) instead of the
    // mesh while the object is shorter on screen than `belowScreenHeight` of the view's height (see
    // DrawnMesh in lod_group.h). Colliders, picking and bounds keep reading the mesh. Null: none.
    const std::shared_ptr<Mesh>& coarseMesh() const { return coarse_; }
    float coarseBelow() const { return coarseBelow_; }
    void SetCoarseMesh(std::shared_ptr<Mesh> mesh, float belowScreenHeight) {
        coarse_ = std::move(mesh);
        coarseBelow_ = belowScreenHeight;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Mesh> coarse_;
    float coarseBelow_ = 0;
    uint64_t version_ = 0;
};

}  // namespace af
