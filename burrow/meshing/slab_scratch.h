#pragma once
// Per-batch working memory of the mesher's slab walk (MarchingCubesJob::ExecuteSlabs), sized once for
// a chunk edge and reused by every build, so a build allocates nothing.
//
// A batch walks cell slabs x, x + lod, ... in order. The lattice plane between two slabs is the high
// plane of one and the low plane of the next, so the two planes are a ring: the high plane's row
// masks, corner normals and y- and z-edge vertices are kept and read again as the next slab's low
// plane. x-edge vertices run between the two planes and are kept for one slab. Entries are valid only
// where the row's `done` bit is set; a plane is reset by clearing those bits.
#include <cstdint>
#include <vector>

#include "burrow/meshing/marching_cubes_job.h"
#include "burrow/meshing/row_masks.h"

namespace burrow {

struct SlabScratch {
    static constexpr int kMaxRows = MarchingCubesJob::kMaxMaskedSizeVox;
    using EdgeVertex = MarchingCubesJob::EdgeVertex;

    // One lattice plane x: rows along z at every y.
    struct Plane {
        RowMasks masks[kMaxRows];
        uint64_t normalDone[kMaxRows];
        uint64_t yDone[kMaxRows];          // y-edge from (y, z) to (y + lod, z) computed
        uint64_t zDone[kMaxRows];          // z-edge from (y, z) to (y, z + lod) computed
        std::vector<af::Vector3> normals;  // [y * sizeVox + z]
        std::vector<int> ySlot, zSlot;     // [y * sizeVox + z] -> index in `vertices`
        std::vector<EdgeVertex> vertices;
        int used = 0;
    };

    int sizeVox = 0;
    Plane planes[2];
    // x-edges from plane x to plane x + lod.
    uint64_t xDone[kMaxRows];
    std::vector<int> xSlot;  // [y * sizeVox + z]
    std::vector<EdgeVertex> xVertices;
    int xUsed = 0;
    // The cells of the slab being walked: a bit per cell origin z for each cell row j, their cube
    // indices at [j * kMaxRows + z], and their triangles (three vertex indices each).
    uint64_t cells[kMaxRows];
    uint8_t cubes[kMaxRows * kMaxRows];
    std::vector<int> triangles;

    // Sizes every array for chunks of `sizeVox` voxels a side (at most kMaxRows); allocates only when
    // the size grows.
    void Prepare(int sizeVox);
};

}  // namespace burrow
