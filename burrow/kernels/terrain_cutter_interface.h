#pragma once
// The part of the terrain cutter that chunk operations call. After each chunk job the chunk hands
// over its hole votes: `holes` has SizeOfMesh^2 counts, index cellX + cellZ * SizeOfMesh; only whether
// a count is non-zero matters. Cut turns voted cells into holes, UnCut restores them (Reset only).
#include <span>

#include "burrow/core/vector3i.h"

namespace burrow {

class ITerrainCutter {
public:
    virtual ~ITerrainCutter() = default;
    virtual void Cut(std::span<const int> holes, Vector3i voxelPosition, Vector3i chunkPosition) = 0;
    virtual void UnCut(std::span<const int> holes, Vector3i voxelPosition, Vector3i chunkPosition) = 0;
};

}  // namespace burrow
