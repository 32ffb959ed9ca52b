#pragma once
// Flat indexing inside a chunk. Voxels: x * SizeVox2 + y * SizeVox + z (z fastest). Per-column arrays
// (heights, vertical normals): x * SizeVox + z. Files and jobs use these two orders.
#include "burrow/core/vector3i.h"

namespace burrow {

constexpr int VoxelIndex(int x, int y, int z, int sizeVox) {
    return x * sizeVox * sizeVox + y * sizeVox + z;
}
constexpr int ColumnIndex(int x, int z, int sizeVox) {
    return x * sizeVox + z;
}

// Inverse of VoxelIndex.
constexpr Vector3i VoxelCoordinates(int index, int sizeVox) {
    const int sizeVox2 = sizeVox * sizeVox;
    const int x = index / sizeVox2;
    const int y = (index - x * sizeVox2) / sizeVox;
    const int z = index - x * sizeVox2 - y * sizeVox;
    return {x, y, z};
}

}  // namespace burrow
