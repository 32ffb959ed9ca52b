// The row masks of the mesher's slab walk: bit z says whether voxel z is inside and whether it is
// altered, with the same comparison as the cell rule (Value < 0: -0 and NaN are outside).
#include "burrow/meshing/row_masks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace burrow {
namespace {

TEST(RowMasks, MatchTheVoxelTestsForEveryLength) {
    std::mt19937 rng(5);
    const float specials[] = {-0.0f,   0.0f,   std::numeric_limits<float>::quiet_NaN(),
                              -1e-30f, 1e-30f, -std::numeric_limits<float>::infinity(),
                              3.5f,    -2.0f};
    std::vector<Voxel> row(64);
    for (int trial = 0; trial < 50; ++trial) {
        for (Voxel& v : row) {
            v = Voxel(specials[rng() % 8], static_cast<uint32_t>(rng()));
            if (rng() % 3 == 0) v.SetAlteration(Voxel::Unaltered);
        }
        for (int count = 0; count <= 64; ++count) {
            uint64_t inside = 0, altered = 0;
            for (int z = 0; z < count; ++z) {
                if (row[z].Value < 0.0f) inside |= uint64_t{1} << z;
                if (row[z].Alteration() != Voxel::Unaltered) altered |= uint64_t{1} << z;
            }
            const RowMasks fast = ComputeRowMasks(row.data(), count);
            const RowMasks plain = RowMasksScalar(row.data(), count);
            EXPECT_EQ(fast.inside, inside) << "count " << count;
            EXPECT_EQ(fast.altered, altered) << "count " << count;
            EXPECT_EQ(plain.inside, inside) << "count " << count;
            EXPECT_EQ(plain.altered, altered) << "count " << count;
        }
    }
}

}  // namespace
}  // namespace burrow
