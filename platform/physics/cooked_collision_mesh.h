#pragma once
// A mesh collider's triangle data (the copy of the usable triangles and the tree over them), built
// ahead of the physics step, on any thread. A collider handed one with its mesh, while the mesh is
// still as it was cooked, takes it instead of building the tree itself in the next step or query:
//
//   cook.Cook(*mesh);                           // a worker, while the main thread goes on
//   ... join the worker ...
//   collider.SetSharedMesh(mesh, cook);         // main thread
//
// One Cook at a time per object, and the mesh must not change during it. The data handed to a
// collider stays the collider's until it lets go, so cooking again never writes under a collider;
// the storage of the last two cooks is kept, so cooking a chunk again and again allocates little.
#include <cstdint>
#include <memory>

#include "platform/mesh/mesh.h"

namespace af {

namespace physics_detail {
struct MeshShapeData;
}

class CookedCollisionMesh {
public:
    CookedCollisionMesh();
    ~CookedCollisionMesh();
    CookedCollisionMesh(const CookedCollisionMesh&) = delete;
    CookedCollisionMesh& operator=(const CookedCollisionMesh&) = delete;

    void Cook(const Mesh& mesh);
    // The data was cooked from `mesh` as it is now.
    bool Matches(const Mesh& mesh) const;
    // The cooked mesh had no usable triangle (it then collides with nothing).
    bool empty() const;

private:
    friend class MeshCollider;
    const Mesh* source_ = nullptr;
    uint64_t revision_ = 0;
    std::shared_ptr<physics_detail::MeshShapeData> data_;   // null when empty
    std::shared_ptr<physics_detail::MeshShapeData> spare_;  // the cook before, for its storage
};

}  // namespace af
