/*
 * Connects a chunk's voxel store to the system that supplies its folders, grid, material type and
 * terrain. Create binds the store first and loads it second, since Load finds the system through
 * the store. Saving and meshing then read that same store, and without a system they fall back to
 * a harmless result.
 */
#include "burrow/system/voxel_chunk_component.h"

#include "burrow/system/burrow_system.h"
#include "burrow/system/chunk.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace burrow {

VoxelChunkComponent& VoxelChunkComponent::Create(Chunk& chunk, BurrowSystem& burrow) {
    af::SceneObject& go = chunk.world().CreateObject("VoxelChunk", &chunk.transform());
    go.transform().SetPosition({0, 0, 0});
    go.transform().SetRotation(af::Quaternion::identity());
    go.transform().SetLocalScale({1, 1, 1});
    VoxelChunkComponent& component = go.AddComponent<VoxelChunkComponent>();
    component.store.Init(&burrow, chunk.chunkPosition);
    component.Load();
    // Load's result is not looked at, so the flag is set whether the voxels were read, generated
    // or kept.
    chunk.freshlyLoaded_ = true;
    return component;
}

BurrowSystem* VoxelChunkComponent::System() const {
    // The cast is unchecked and relies on Init having been given a BurrowSystem, as Create does.
    return static_cast<BurrowSystem*>(store.burrow);
}

VoxelLoadResult VoxelChunkComponent::Load() {
    BurrowSystem* system = System();
    if (!system) return VoxelLoadResult::Kept;
    return LoadVoxelChunk(store, system->Folders());
}

PersistResult VoxelChunkComponent::Persist(std::string* error) const {
    BurrowSystem* system = System();
    if (!system) return PersistResult::NoVoxels;
    return PersistVoxelChunk(store, system->Folders(), error);
}

// The result borrows pointers into the store and the system, so use it before either changes or
// goes away. Without a system or voxels it comes back with its defaults.
ChunkMeshSource VoxelChunkComponent::MeshSource() const {
    ChunkMeshSource src;
    BurrowSystem* system = System();
    if (!system || !store.HasVoxels()) return src;
    src.grid = &system->Grid();
    src.voxels = store.voxelArray.data();
    src.chunkPosition = store.chunkPosition;
    src.chunkWorldPosition = store.worldPosition;
    src.materialType = system->MaterialType();
    if (const af::TerrainData* data = system->TerrainData()) {
        // Only the horizontal extent is passed on: a terrain sized 500 x 100 x 400 gives {500,
        // 400}.
        src.terrainSize = {data->size().x, data->size().z};
        src.alphamapsSize = {data->alphamapWidth(), data->alphamapHeight()};
        src.terrainData = data;
    }
    if (!store.alphamapArray.empty()) {
        src.alphamaps = store.alphamapArray.data();
        src.alphamapArraySize = store.alphamapArraySize;
        src.alphamapArrayOrigin = store.alphamapArrayOrigin;
    }
    return src;
}

bool VoxelChunkComponent::BuildVisualMesh(int lod, af::Mesh& mesh) const {
    if (!store.HasVoxels()) {
        // A recycled mesh can still contain its former geometry, so it is emptied even when there
        // is nothing to build.
        mesh.Clear();
        return false;
    }
    // The namespace prefix is needed: without it the name would resolve to this method and not the
    // free function.
    return burrow::BuildVisualMesh(MeshSource(), lod, mesh);
}

}  // namespace burrow
