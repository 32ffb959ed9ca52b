#pragma once
// Names of chunk objects and voxel files: "Chunk_3_-1_0", "ChunkLODGroup_3_-1_0",
// "ChunkObject_3_-1_0"; the voxel file of a chunk is its name plus ".vox3".
#include <optional>
#include <string>
#include <string_view>

#include "burrow/core/vector3i.h"

namespace burrow {

std::string GetChunkName(Vector3i chunkPosition);
std::string GetChunkLODGroupName(Vector3i chunkPosition);
std::string GetChunkObjectName(Vector3i chunkPosition);

// Removes every "Chunk_" and ".vox3", splits the rest at '_' and reads the first three pieces as
// decimal integers, so "Chunk_3_-1_0" and "Chunk_3_-1_0.vox3" both give (3, -1, 0). A name that does
// not hold three integers gives nothing.
std::optional<Vector3i> GetPositionFromName(std::string_view name);

}  // namespace burrow
