#pragma once
// Voxels of an untouched chunk from its column heights, and re-synchronisation of unaltered voxels with
// the terrain. Both run as data-parallel jobs; each worker writes only its own voxels.
//
// A voxel (x, y, z) of a chunk at voxel altitude ChunkAltitude takes the terrain value
// (ChunkAltitude + y) - Heights[x * SizeVox + z]: negative below the surface, 0 on it.
#include <span>
#include <vector>

#include "burrow/core/voxel.h"

namespace burrow {

struct VoxelGenerationJob {
    int ChunkAltitude = 0;  // the chunk's voxel position y
    int SizeVox = 0;
    int SizeVox2 = 0;
    std::span<const float> Heights;  // SizeVox^2, column index x * SizeVox + z
    std::span<Voxel> Voxels;         // SizeVox^3 output

    // One voxel: the plain per-index form.
    void Execute(int index) const;
    // Every voxel, slabs of constant x spread over the worker threads.
    void Run() const;
};

// Same fields; unaltered voxels (code below NearBelowSurface) take the terrain value, altered ones keep
// theirs. Properties are never changed.
struct VoxelRefreshJob {
    int ChunkAltitude = 0;
    int SizeVox = 0;
    int SizeVox2 = 0;
    std::span<const float> Heights;
    std::span<Voxel> Voxels;  // read and written in place

    void Execute(int index) const;
    void Run() const;
};

// Fills `voxelArray` (allocated when empty or of the wrong size) from the heights. False, with nothing
// changed, when the heights do not hold sizeVox^2 entries.
bool GenerateVoxels(std::span<const float> heightArray, int sizeVox, int chunkAltitude,
                    std::vector<Voxel>& voxelArray);
// Re-synchronises unaltered voxels with the heights. False when the sizes do not match.
bool RefreshVoxels(std::span<const float> heightArray, int sizeVox, int chunkAltitude,
                   std::vector<Voxel>& voxelArray);

}  // namespace burrow
