#pragma once
// What a chunk samples from the terrain once per load: heights and vertical normals of its voxel
// columns, and the block of splat weights under it. Main thread only.
#include <vector>

#include "burrow/core/chunk_grid.h"
#include "burrow/core/vector2i.h"
#include "burrow/core/vector3i.h"
#include "burrow/generation/height_feeder.h"
#include "platform/terrain/terrain_data.h"

namespace burrow {

// Fills heights and normals (SizeVox^2 entries each, column index x * SizeVox + z) for the chunk whose
// voxel position is `chunkVoxelPosition`; allocates them when empty or of the wrong size.
void FeedHeights(const IHeightFeeder& feeder, int sizeVox, Vector3i chunkVoxelPosition,
                 std::vector<float>& heightArray, std::vector<float>& verticalNormalArray);

// A rectangle of splat weights: result[(u * h + v) * layers + layer] for u along terrain x in
// [0, to.x - from.x) and v along z in [0, to.y - from.y). Samples outside the map read 0.
std::vector<float> GrabAlphamaps(const af::TerrainData& terrainData, Vector2i from, Vector2i to,
                                 int& alphamapCount);

struct ChunkAlphamaps {
    std::vector<float> alphamapArray;
    Vector3i alphamapArraySize;    // (width, height, layers)
    Vector2i alphamapArrayOrigin;  // alphamap sample of the block's (0, 0)
};

// The splat block under a chunk at terrain-relative `chunkTerrainPosition`: one sample before and
// three after the chunk on each axis (clamped to the map), so bilinear reads at its far edge have data.
void FeedAlphamaps(const af::TerrainData& terrainData, const ChunkGrid& grid,
                   af::Vector3 chunkTerrainPosition, ChunkAlphamaps& out);

}  // namespace burrow
