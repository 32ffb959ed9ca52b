#pragma once
// Long-lived buffers of the mesher, created on first request and reused by every build: the nine
// output arrays (65,532 entries each), copies of the lookup tables and the row-walk masks. One process-wide
// instance. Main thread only; builds that share these buffers must run one after another.
#include <memory>

#include "burrow/meshing/marching_cubes_job.h"

namespace burrow {

class NativeCollectionsPool {
public:
    static NativeCollectionsPool& Instance();
    ~NativeCollectionsPool() { Dispose(); }

    MarchingCubesJob::Out& GetMCOut();
    const int* GetMCEdgeTable();
    const int (*GetMCTriTable())[16];
    const af::Vector3* GetMCCorners();
    // Slab-walk scratch of MarchingCubesJob::RowMaskScratchSize() row masks.
    RowMasks* GetMCRowMasks();

    // Releases whatever exists; the next request creates it again.
    void Dispose();

    bool HasMCOut() const { return out_.IsCreated(); }

private:
    MarchingCubesJob::Out out_;
    std::unique_ptr<int[]> edgeTable_;
    std::unique_ptr<int[][16]> triTable_;
    std::unique_ptr<af::Vector3[]> corners_;
    std::unique_ptr<RowMasks[]> rowMasks_;
};

}  // namespace burrow
