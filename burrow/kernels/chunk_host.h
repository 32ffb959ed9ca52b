#pragma once
// What a chunk's voxel store needs from the terrain system that owns it: the grid geometry, the height
// source, the terrain's splat maps, the hole cutter, persistence registration and its neighbours. The
// terrain system implements this; tests use small fakes. Main thread only.
#include <vector>

#include "burrow/core/chunk_grid.h"
#include "burrow/core/vector2i.h"
#include "burrow/core/vector3i.h"
#include "burrow/generation/height_feeder.h"
#include "burrow/kernels/terrain_cutter_interface.h"
#include "platform/terrain/terrain_data.h"

namespace burrow {

class VoxelChunk;

class ChunkHost {
public:
    virtual ~ChunkHost() = default;

    virtual const ChunkGrid& Grid() const = 0;
    // Source of column heights; absent before the system is initialised.
    virtual const IHeightFeeder* HeightFeeder() const = 0;
    // The terrain's data (splat maps); absent when the system has no terrain.
    virtual const af::TerrainData* TerrainData() const = 0;
    virtual ITerrainCutter* Cutter() = 0;
    virtual void EnsureChunkWillBePersisted(VoxelChunk& chunk) = 0;

    // This system's chunk at `chunkPosition`, loaded lazily; absent when the system has none there.
    virtual VoxelChunk* GetLoadedVoxelChunk(Vector3i chunkPosition) = 0;
    // The system that owns `chunkPosition` across this terrain's borders; absent when none.
    virtual ChunkHost* GetNeighborAt(Vector3i chunkPosition) = 0;

    bool IsChunkBelongingToMe(Vector3i cp) const { return Grid().IsChunkBelongingToMe(cp); }
    // A rectangle of the terrain's splat maps (see burrow/generation/terrain_sampling.h).
    std::vector<float> GrabAlphamaps(Vector2i from, Vector2i to, int& alphamapCount) const;
};

}  // namespace burrow
