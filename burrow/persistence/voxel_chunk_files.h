#pragma once
// Reading and writing one chunk's voxel store through its files (main thread; blocks on the disk).
//
// Load order of a store: sample the terrain under it (heights, normals, splat block), then read its
// voxel file (save folder first, then shipped folder) with the metadata beside it; without a readable
// file a store that has no voxels yet is generated from the terrain and registered for saving. A file
// of the wrong length is refused (logged) and the store is generated instead, so it is never left
// half-filled; the refused file stays on disk untouched.
#include <string>

#include "burrow/kernels/voxel_chunk.h"
#include "burrow/persistence/persistence_paths.h"

namespace burrow {

enum class VoxelLoadResult {
    ReadFromFile,  // voxels (and, when present, the trigger box) came from a file
    Generated,     // no file: generated from the terrain and registered for saving
    Kept,          // no file, and the store already had voxels: they stay
    Rejected,      // a file was there but of the wrong length: generated (or kept) instead
};

VoxelLoadResult LoadVoxelChunk(VoxelChunk& store, const BurrowFolders& folders);

enum class PersistResult {
    Saved,
    NoVoxels,  // logged "Voxel array should not be null in saving"; nothing written
    Failed,    // the disk refused; `error` says why
};

// Writes the voxel file and then the 25-byte metadata file into the save folder, each through a
// temporary file and a rename. The folder must exist.
PersistResult PersistVoxelChunk(const VoxelChunk& store, const BurrowFolders& folders,
                                std::string* error = nullptr);

// Whether any voxel's alteration code is not Unaltered.
bool HasAlteredVoxels(const VoxelChunk& store);

}  // namespace burrow
