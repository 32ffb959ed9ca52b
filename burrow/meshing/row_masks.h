#pragma once
// Condenses one lattice row of voxels into two bit masks for the mesher's row walk:
// bit z of `inside` is voxels[z].Value < 0 (so -0 and NaN are outside), bit z of `altered` is
// voxels[z].Alteration() != Unaltered. Rows hold at most 64 voxels.
#include <cstdint>

#include "burrow/core/voxel.h"

namespace burrow {

struct RowMasks {
    uint64_t inside = 0;
    uint64_t altered = 0;
};

// Uses SSE2 where the target has it; the result always equals RowMasksScalar.
RowMasks ComputeRowMasks(const Voxel* row, int count);
RowMasks RowMasksScalar(const Voxel* row, int count);

}  // namespace burrow
