#pragma once
// The level-of-detail group of a chunk (object "ChunkLODGroup_x_y_z", child of the chunk): one
// ChunkObject per level, steps 1, 2 and 4 (or a single step-1 level when the settings turn levels off),
// switched by screen-relative height. One level carries the collider.
#include <memory>
#include <string>
#include <vector>

#include "burrow/core/vector3i.h"
#include "burrow/system/chunk_object.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/lod_group.h"

namespace burrow {

class Chunk;

class ChunkLODGroup final : public af::Behaviour {
public:
    af::Ref<af::LODGroup> lodGroup;  // absent when levels are off
    std::vector<af::Ref<ChunkObject>> chunks;

    static std::string GetName(Vector3i chunkPosition);
    static ChunkLODGroup& Create(Vector3i chunkPosition, Chunk& chunk, BurrowSystem& burrowSystem,
                                 af::Terrain* terrain,
                                 const std::vector<std::shared_ptr<af::Material>>& materials, int layer,
                                 const std::string& tag);

    int LODCount() const { return static_cast<int>(chunks.size()); }
    static int IndexToLod(int index) { return 1 << index; }
    ChunkObject* Level(int index) const;

    // Level `lodIndex` shows `visualMesh` (and collides with `collisionMesh`, taking its triangle data
    // from `cooked` when that was cooked from it); true when it shows a mesh.
    bool PostBuild(int lodIndex, std::shared_ptr<af::Mesh> visualMesh,
                   std::shared_ptr<af::Mesh> collisionMesh, const af::Bounds& bounds,
                   const af::CookedCollisionMesh* cooked = nullptr);
    // The level-0 mesh, the chunk's navigation source (null: none).
    std::shared_ptr<af::Mesh> GetMeshForNavigation() const;
};

}  // namespace burrow
