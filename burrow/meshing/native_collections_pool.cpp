/*
 * Hands out the mesher's buffers as references or raw pointers while the pool keeps ownership.
 * Each getter tests whether its buffer exists and fills it on the first request, so later calls
 * return the same memory. Pointers stay valid until Dispose, except that slab scratch is also
 * replaced when more batches are requested.
 */
#include "burrow/meshing/native_collections_pool.h"

#include <algorithm>

#include "burrow/meshing/marching_cubes_tables.h"

namespace burrow {

NativeCollectionsPool& NativeCollectionsPool::Instance() {
    static NativeCollectionsPool pool;
    return pool;
}

MarchingCubesJob::Out& NativeCollectionsPool::GetMCOut() {
    if (!out_.IsCreated()) out_ = MarchingCubesJob::Out::New();
    return out_;
}

const int* NativeCollectionsPool::GetMCEdgeTable() {
    if (!edgeTable_) {
        edgeTable_ = std::make_unique<int[]>(256);
        std::copy_n(MarchingCubesTables::ConstEdgeTable, 256, edgeTable_.get());
    }
    return edgeTable_.get();
}

const int (*NativeCollectionsPool::GetMCTriTable())[16] {
    if (!triTable_) {
        triTable_ = std::make_unique<int[][16]>(256);
        for (int c = 0; c < 256; ++c)
            std::copy_n(MarchingCubesTables::ConstTriTable[c], 16, triTable_[c]);
    }
    return triTable_.get();
}

const af::Vector3* NativeCollectionsPool::GetMCCorners() {
    if (!corners_) {
        corners_ = std::make_unique<af::Vector3[]>(8);
        std::copy_n(MarchingCubesTables::ConstCorners, 8, corners_.get());
    }
    return corners_.get();
}

SlabScratch* NativeCollectionsPool::GetMCSlabScratch(int batches, int sizeVox) {
    if (batches < 1) batches = 1;
    // Growing replaces the whole array, so pointers from earlier calls dangle. With 4 held, a
    // request for 2 keeps all 4.
    if (batches > slabScratchCount_) {
        slabScratch_ = std::make_unique<SlabScratch[]>(static_cast<size_t>(batches));
        slabScratchCount_ = batches;
    }
    // New entries start unsized, so every entry is prepared; Prepare returns at once where the
    // size already suffices.
    for (int b = 0; b < slabScratchCount_; ++b)
        slabScratch_[b].Prepare(sizeVox);
    return slabScratch_.get();
}

SlabPlan* NativeCollectionsPool::GetMCSlabPlan() {
    if (!slabPlan_) slabPlan_ = std::make_unique<SlabPlan>();
    return slabPlan_.get();
}

void NativeCollectionsPool::Dispose() {
    out_.Dispose();
    edgeTable_.reset();
    triTable_.reset();
    corners_.reset();
    slabScratch_.reset();
    // Must drop with the array, or the next request would skip allocation and index a null
    // pointer.
    slabScratchCount_ = 0;
    slabPlan_.reset();
}

}  // namespace burrow
