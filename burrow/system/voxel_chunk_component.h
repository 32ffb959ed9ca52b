#pragma once
// The scene component that holds a chunk's voxel store (on the chunk's child object "VoxelChunk") and
// connects it to its files and to the mesher.
#include <memory>

#include "burrow/kernels/voxel_chunk.h"
#include "burrow/meshing/chunk_mesher.h"
#include "burrow/persistence/voxel_chunk_files.h"
#include "platform/core/component.h"
#include "platform/mesh/mesh.h"

namespace burrow {

class BurrowSystem;
class Chunk;

class VoxelChunkComponent final : public af::Behaviour {
public:
    VoxelChunk store;

    // Creates the "VoxelChunk" child of `chunk`, binds the store to the chunk's system and position and
    // loads it at once (from its file, or generated from the terrain).
    static VoxelChunkComponent& Create(Chunk& chunk, BurrowSystem& burrow);

    // From the save folder, else the shipped folder, else generated (a store with voxels keeps them).
    VoxelLoadResult Load();
    void RefreshVoxels() { store.RefreshVoxels(); }
    PersistResult Persist(std::string* error = nullptr) const;
    bool HasAlteredVoxels() const { return burrow::HasAlteredVoxels(store); }
    bool IsLoaded() const { return store.HasVoxels(); }
    ChunkTriggerBounds TriggerBounds() const { return store.TriggerBounds(); }

    // The engine's mesh build for one level step (1, 2 or 4) into `mesh`; false: nothing to show.
    bool BuildVisualMesh(int lod, af::Mesh& mesh) const;
    ChunkMeshSource MeshSource() const;

    BurrowSystem* System() const;
};

}  // namespace burrow
