#pragma once
// Long-lived buffers of the mesher, created on first request and reused by every build: the nine
// output arrays (65,532 entries each), copies of the lookup tables and the slab walk's scratch. One
// process-wide instance. Main thread only; builds that share these buffers must run one after another.
#include <memory>

#include "burrow/meshing/marching_cubes_job.h"
#include "burrow/meshing/slab_scratch.h"

namespace burrow {

class NativeCollectionsPool {
public:
    static NativeCollectionsPool& Instance();
    ~NativeCollectionsPool() { Dispose(); }

    MarchingCubesJob::Out& GetMCOut();
    const int* GetMCEdgeTable();
    const int (*GetMCTriTable())[16];
    const af::Vector3* GetMCCorners();
    // Slab-walk scratch for `batches` batches over chunks of `sizeVox` voxels a side; grows (and
    // allocates) only when either is larger than before. Call it before the job starts.
    SlabScratch* GetMCSlabScratch(int batches, int sizeVox);
    SlabPlan* GetMCSlabPlan();

    // Releases whatever exists; the next request creates it again.
    void Dispose();

    bool HasMCOut() const { return out_.IsCreated(); }

private:
    MarchingCubesJob::Out out_;
    std::unique_ptr<int[]> edgeTable_;
    std::unique_ptr<int[][16]> triTable_;
    std::unique_ptr<af::Vector3[]> corners_;
    std::unique_ptr<SlabScratch[]> slabScratch_;
    int slabScratchCount_ = 0;
    std::unique_ptr<SlabPlan> slabPlan_;
};

}  // namespace burrow
