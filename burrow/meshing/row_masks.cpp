/*
 * Builds a row's inside and altered bits, four voxels at a time with SSE2 and one by one
 * otherwise. The scalar version also finishes the voxels left over after the last full group of
 * four.
 */
#include "burrow/meshing/row_masks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace burrow {

RowMasks RowMasksScalar(const Voxel* row, int count) {
    RowMasks m;
    for (int z = 0; z < count; ++z) {
        // Widened before shifting, since z can pass 31.
        m.inside |= static_cast<uint64_t>(row[z].Value < 0.0f) << z;
        m.altered |= static_cast<uint64_t>(row[z].Alteration() != Voxel::Unaltered) << z;
    }
    return m;
}

RowMasks ComputeRowMasks(const Voxel* row, int count) {
#if defined(__SSE2__)
    RowMasks m;
    int z = 0;
    const __m128 zero = _mm_setzero_ps();
    const __m128i zeroi = _mm_setzero_si128();
    for (; z + 4 <= count; z += 4) {
        // Four voxels: (v0 p0 v1 p1) (v2 p2 v3 p3) -> values (v0 v1 v2 v3), properties (p0 p1 p2 p3).
        const __m128 lo = _mm_loadu_ps(reinterpret_cast<const float*>(row + z));
        const __m128 hi = _mm_loadu_ps(reinterpret_cast<const float*>(row + z + 2));
        const __m128 values = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128i props = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
        const int inside = _mm_movemask_ps(_mm_cmplt_ps(values, zero));
        const __m128i unaltered = _mm_cmpeq_epi32(_mm_srli_epi32(props, 28), zeroi);
        // Inverting sets the upper bits too; the mask stops them spilling into later voxels. Lanes
        // 0 and 2 unaltered give 0101, hence 1010.
        const int altered = ~_mm_movemask_ps(_mm_castsi128_ps(unaltered)) & 0xF;
        m.inside |= static_cast<uint64_t>(inside) << z;
        m.altered |= static_cast<uint64_t>(altered) << z;
    }
    // For 18 voxels, z stops at 16 and tail bits 0-1 move to 16-17. At 64 the test also avoids an
    // undefined shift by 64.
    if (z < count) {
        const RowMasks tail = RowMasksScalar(row + z, count - z);
        m.inside |= tail.inside << z;
        m.altered |= tail.altered << z;
    }
    return m;
#else
    return RowMasksScalar(row, count);
#endif
}

}  // namespace burrow
