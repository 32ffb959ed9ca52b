#pragma once
// The scene component of one chunk ("Chunk_x_y_z", child of its terrain system's object). It loads its
// voxel store lazily, runs operations on it, keeps the meshes a modification built until the
// modification is applied, and then swaps them into its level-of-detail objects.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "burrow/core/vector3i.h"
#include "burrow/kernels/modification_parameters.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/jobs/jobs.h"
#include "platform/math/vector.h"
#include "platform/mesh/mesh.h"
#include "platform/navigation/nav_mesh_build.h"
#include "platform/physics/cooked_collision_mesh.h"
#include "platform/render/material.h"
#include "platform/terrain/terrain.h"

namespace burrow {

class BurrowSystem;
class ChunkLODGroup;
class VoxelChunkComponent;

class Chunk final : public af::Behaviour {
public:
    af::Ref<BurrowSystem> burrow;
    af::Ref<ChunkLODGroup> chunkLodGroup;
    af::Ref<VoxelChunkComponent> voxelChunk;
    Vector3i chunkPosition;
    Vector3i voxelPosition;      // chunkPosition * SizeOfMesh
    af::Vector3 worldPosition;   // terrain-relative origin (without the 0.001 lift of the object)
    af::Vector3 sizeInWorld;     // SizeOfMesh * heightmapScale
    bool hasVisualMesh = false;  // level 0 shows a mesh
    // Built by the modification in progress, one entry per level (null: nothing to show).
    std::vector<std::shared_ptr<af::Mesh>> nextVisualMeshes;
    std::vector<std::shared_ptr<af::Mesh>> nextCollisionMeshes;

    // Chunk objects sit this far above their lattice position.
    static constexpr float Lift = 0.001f;

    static Chunk& CreateChunk(Vector3i chunkPosition, BurrowSystem& burrowSystem, af::Terrain* terrain,
                              const std::vector<std::shared_ptr<af::Material>>& materials, int layer,
                              const std::string& tag);
    static std::string GetName(Vector3i chunkPosition);
    static std::optional<Vector3i> GetPositionFromName(std::string_view name);
    static Vector3i GetVoxelPosition(Vector3i chunkPosition, int sizeOfMesh) {
        return chunkPosition * sizeOfMesh;
    }

    Vector3i ChunkPosition() const { return chunkPosition; }
    Vector3i VoxelPosition() const { return voxelPosition; }
    af::Vector3 WorldPosition() const { return worldPosition; }
    bool HasVisualMesh() const { return hasVisualMesh; }
    VoxelChunkComponent* VoxelChunk() const { return voxelChunk.get(); }
    bool IsLoaded() const;
    // The chunk's level-0 mesh as a navigation source in world space (sourceObject null: no mesh).
    af::NavMeshBuildSource NavMeshBuildSource() const;

    void LazyLoad();
    // True when the voxel store had to be created.
    bool LoadVoxels(bool syncVoxelsWithTerrain);
    // Runs the operation on the voxels (position relative to the terrain) and builds every level's mesh
    // into the waiting lists; nothing is shown yet. Figures go to the system's lastModification.
    void Modify(BrushType brush, ActionType action, float intensity, af::Vector3 operationTerrainPosition,
                float radius, float coneHeight, bool upsideDown, int textureIndex, bool cutDetails,
                bool isTargetIntensity);
    // Shows what Modify built.
    void ApplyModify();
    void RebuildMeshes();
    void PrepareKernelOperation();

private:
    friend class VoxelChunkComponent;
    // Set while the store was loaded by its creation and not loaded again since, so the first
    // LoadVoxels after creating a chunk does not read the same file twice.
    bool freshlyLoaded_ = false;
    // Builds level `index` into a mesh of that level (null when there is nothing to show).
    std::shared_ptr<af::Mesh> BuildLevel(int index);
    // The collider's triangle tree of the new collision mesh is cooked on a worker while the other
    // levels (and the next chunks) are built, and joined when the modification is shown or dropped.
    struct ColliderCook {
        af::CookedCollisionMesh cooked;
        const af::Mesh* mesh = nullptr;  // cooked from; held in nextCollisionMeshes meanwhile
    };
    static void CookCollider(void* cook);
    void WaitForColliderCook();
    ColliderCook colliderCook_;
    af::jobs::TaskGroup colliderCookTask_;  // after colliderCook_: destroyed (joined) first
};

}  // namespace burrow
