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

private:
    std::shared_ptr<Mesh> mesh_;
    uint64_t version_ = 0;
};

}  // namespace af
