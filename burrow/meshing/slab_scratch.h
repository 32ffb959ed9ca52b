#pragma once
// Per-batch working memory of the mesher's slab walk (MarchingCubesJob::ExecuteBatch), sized once for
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

    // One lattice plane x: rows along z at every y (its row masks are in the SlabPlan).
    struct Plane {
        const RowMasks* masks = nullptr;  // [y]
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
    // The triangles of the slab being walked (three vertex indices each).
    std::vector<int> triangles;

    // Sizes every array for chunks of `sizeVox` voxels a side (at most kMaxRows); allocates only when
    // the size grows.
    void Prepare(int sizeVox);
};

// The whole build's plan, made on the calling thread before the workers start (PlanSlabs): every
// lattice row's masks, the cells to mesh, and each cell slab's first vertex slot. With the slots known
// up front the workers need no vertex counter, the output order does not depend on the thread count,
// and the batches can be cut so that each holds about the same number of vertices.
struct SlabPlan {
    static constexpr int kMax = MarchingCubesJob::kMaxMaskedSizeVox;
    RowMasks masks[kMax][kMax];  // [lattice plane s (x = s * lod)][y]
    uint64_t cells[kMax][kMax];  // [cell slab s][cell row j]: bit z per cell origin to mesh
    int vertexBase[kMax + 1];    // first vertex slot of cell slab s; [slabs] = all vertices
    int batchBegin[kMax + 1];    // first cell slab of batch b; [batches] = slabs
    int slabs = 0;
    int batches = 0;
};

}  // namespace burrow
