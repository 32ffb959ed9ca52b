/*
 * Smooths or sharpens one chunk's voxels inside a sphere, from an unchanged input to a separate
 * output. Smooth pulls a value toward the average of its 3x3x3 block, sharpen pushes it away from
 * its six face neighbours, and reads past the border go to the neighbour views. Run limits Smooth
 * to rows and z ranges near the brush, sums them from a padded copy and filters x slabs in
 * parallel; Execute handles a single voxel. Alteration codes are reclassified after filtering, and
 * the hole votes that follow are merged once the slabs are done.
 */
#include "burrow/kernels/voxel_kernel_modification_job.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "burrow/core/voxel_index.h"
#include "burrow/kernels/alteration_rules.h"
#include "platform/jobs/jobs.h"
#include "platform/math/mathf.h"

namespace burrow {
namespace {

using Job = VoxelKernelModificationJob;
using Member = Job::Voxels_t Job::*;

// Index (sx + 1) * 9 + (sy + 1) * 3 + (sz + 1).
constexpr Member kNeighbors[27] = {
    &Job::NeighborVoxelsLBB, &Job::NeighborVoxelsLB_,
    &Job::NeighborVoxelsLBF,  // x-1, y-1
    &Job::NeighborVoxelsL_B, &Job::NeighborVoxelsL__,
    &Job::NeighborVoxelsL_F,  // x-1, y
    &Job::NeighborVoxelsLUB, &Job::NeighborVoxelsLU_,
    &Job::NeighborVoxelsLUF,  // x-1, y+1
    &Job::NeighborVoxels_BB, &Job::NeighborVoxels_B_,
    &Job::NeighborVoxels_BF,  // x, y-1
    &Job::NeighborVoxels__B, &Job::Voxels,
    &Job::NeighborVoxels__F,  // x, y
    &Job::NeighborVoxels_UB, &Job::NeighborVoxels_U_,
    &Job::NeighborVoxels_UF,  // x, y+1
    &Job::NeighborVoxelsRBB, &Job::NeighborVoxelsRB_,
    &Job::NeighborVoxelsRBF,  // x+1, y-1
    &Job::NeighborVoxelsR_B, &Job::NeighborVoxelsR__,
    &Job::NeighborVoxelsR_F,  // x+1, y
    &Job::NeighborVoxelsRUB, &Job::NeighborVoxelsRU_,
    &Job::NeighborVoxelsRUF,  // x+1, y+1
};

// Larger chunks still work: Run then leaves its row sums off, and ApplySmooth adds up the 27
// values for each voxel itself.
constexpr int kMaxRow = 64;  // longest row the box sums keep on the stack

#if defined(__SSE2__)
// Whether any of four voxels has a code the alteration rules may change (near or far, 2 to 5).
inline bool AnyReclassified4(const Voxel* v) {
    // Each load holds two voxels as value, properties, value, properties. The shuffle keeps the
    // four property words, and the shift by 28 leaves their top four bits, the alteration code.
    const __m128 lo = _mm_loadu_ps(reinterpret_cast<const float*>(v));
    const __m128 hi = _mm_loadu_ps(reinterpret_cast<const float*>(v + 2));
    const __m128i codes =
        _mm_srli_epi32(_mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1))), 28);
    const __m128i in = _mm_and_si128(_mm_cmpgt_epi32(codes, _mm_set1_epi32(Voxel::OnSurface)),
                                     _mm_cmplt_epi32(codes, _mm_set1_epi32(Voxel::FarAboveSurface + 1)));
    return _mm_movemask_epi8(in) != 0;
}
#endif

inline float Length(float x, float y, float z) {
    return std::sqrt(x * x + y * y + z * z);
}
inline float Length(float x, float z) {
    return std::sqrt(x * x + z * z);
}

}  // namespace

// Maps offsets of -1, 0 or 1 to a table slot: (1, 0, -1) gives 2 * 9 + 1 * 3 + 0 = 21,
// NeighborVoxelsR_B. Slot 13, offset (0, 0, 0), is this chunk's own Voxels.
Job::Voxels_t& Job::Neighbor(int sx, int sy, int sz) {
    return this->*kNeighbors[(sx + 1) * 9 + (sy + 1) * 3 + (sz + 1)];
}
const Job::Voxels_t& Job::Neighbor(int sx, int sy, int sz) const {
    return this->*kNeighbors[(sx + 1) * 9 + (sy + 1) * 3 + (sz + 1)];
}

// Slot 13 is skipped because it is the job's own input, not a neighbour view.
void Job::DisposeNeighbors() {
    for (int i = 0; i < 27; ++i)
        if (i != 13) this->*kNeighbors[i] = {};
}

// Accepts coordinates from -1 to SizeVox and redirects each axis on its own, so edges and corners
// work too. With SizeVox 18 and SizeOfMesh 16, x = -1 reads 15 in the chunk before and x = 17
// reads 1 in the chunk after. The own array also has a layer 17, but the neighbour's copy is the
// one read.
Voxel Job::GetVoxelAt(int x, int y, int z) const {
    auto side = [this](int& c) {
        if (c == -1) {
            c = LowInd;
            return -1;
        }
        if (c > SizeOfMesh) {
            c -= SizeOfMesh;
            return 1;
        }
        return 0;
    };
    const int sx = side(x), sy = side(y), sz = side(z);
    const Voxels_t& a = Neighbor(sx, sy, sz);
    // A missing chunk reads as default voxels, which still take part in the sums.
    if (a.size() < 2) return Voxel();
    const size_t i = size_t(VoxelIndex(x, y, z, SizeVox));
    return i < a.size() ? a[i] : Voxel();
}

// Besides the weighted value, raises alterationNeighbour to the highest code read so far, so the
// caller must start it at 0.
float Job::VoxelValue(int x, int y, int z, float weight, uint32_t& alterationNeighbour) const {
    const Voxel v = GetVoxelAt(x, y, z);
    alterationNeighbour = std::max(alterationNeighbour, v.Alteration());
    return v.Value * weight;
}

// dist is positive inside the sphere, flat inside the wider horizontal circle. In the sphere the
// value moves toward target by Intensity: 2 toward 0.5 at 0.5 gives 1.25. In the ring around it
// the value stays, and only codes 0 and 1 become OnSurface.
Voxel Job::ComputeAltered(float dist, float flat, Voxel v, float target, uint32_t alt) const {
    if (dist >= 0.0f) {
        v.Value = af::Mathf::Lerp(v.Value, target, Intensity);
        v.SetAlteration(alt);
    } else if (flat > 0.0f && v.Alteration() < Voxel::NearBelowSurface) {
        v.SetAlteration(Voxel::OnSurface);
    }
    return v;
}

Voxel Job::ComputeUnaltered(float flat, Voxel v) {
    if (flat > 0.0f && v.Alteration() < Voxel::NearBelowSurface) v.SetAlteration(Voxel::OnSurface);
    return v;
}

// Layers of x and y the sphere may touch, widened by 2 so that they include each row
// RowReachesSphere accepts with its slack of 1. With Center.x 8, Radius 4 and scale 2, x runs from
// floor(2 / 2) = 1 to ceil(14 / 2) = 7. Layers in y are one unit apart. Non-finite input gives the
// full range.
Job::RowRange Job::SphereRows() const {
    const RowRange all{0, SizeVox - 1, 0, SizeVox - 1};
    const double reach = double(Radius) + 2.0;
    const double hx = double(HeightmapScale.x);
    if (!std::isfinite(reach) || !std::isfinite(double(Center.x)) || !std::isfinite(double(Center.y)) ||
        !(hx > 0.0))
        return all;
    const double last = double(SizeVox - 1);
    // Clamps before the cast, as a far-off centre could overflow int. Going one past each end
    // keeps a miss recognisable: with last 17, a sphere beyond the chunk gives x0 = 18 and x1 =
    // 17, an empty range.
    auto clampTo = [last](double v) { return int(std::clamp(v, -1.0, last + 1.0)); };
    RowRange r;
    r.x0 = clampTo(std::floor((double(Center.x) - reach) / hx));
    r.x1 = clampTo(std::ceil((double(Center.x) + reach) / hx));
    r.y0 = clampTo(std::floor(double(Center.y) - reach));
    r.y1 = clampTo(std::ceil(double(Center.y) + reach));
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, SizeVox - 1);
    r.y1 = std::min(r.y1, SizeVox - 1);
    return r;
}

// Copies the rows plus one more on each side, because box sums read one voxel beyond. Voxel (x, y,
// z) lands at offset 1 on each axis; rows outside the range keep stale data and must not be
// summed. Returns false when the scratch has the wrong size, and Run then sums voxel by voxel.
bool Job::GatherPadded(RowRange rows) const {
    const int p = SizeVox + 2;
    if (SizeVox < 1 || Padded.size() != size_t(p) * size_t(p) * size_t(p)) return false;
    const size_t n = size_t(SizeVox);
    const bool own = Voxels.size() >= n * n * n;
    Voxel* out = Padded.data();
    for (int x = rows.x0 - 1; x <= rows.x1 + 1; ++x)
        for (int y = rows.y0 - 1; y <= rows.y1 + 1; ++y) {
            Voxel* row = out + (size_t(x + 1) * size_t(p) + size_t(y + 1)) * size_t(p);
            // Coordinates 0..SizeOfMesh on every axis are this chunk's own voxels.
            const bool ownRow = own && x >= 0 && y >= 0 && x <= SizeOfMesh && y <= SizeOfMesh;
            for (int z = -1; z <= SizeVox; ++z) {
                if (ownRow && z == 0) {
                    std::copy_n(Voxels.data() + VoxelIndex(x, y, 0, SizeVox), SizeOfMesh + 1, row + 1);
                    // The copy covered 0 to SizeOfMesh, so the loop's increment resumes just after
                    // it. With SizeVox 18 and SizeOfMesh 16, 17 voxels are copied and z = -1, 17
                    // and 18 go through GetVoxelAt.
                    z = SizeOfMesh;
                    continue;
                }
                row[z + 1] = GetVoxelAt(x, y, z);
            }
        }
    return true;
}

// Fills out[0] to out[SizeVox - 1] with the sum and highest code of each voxel's 3x3x3 block. Rows
// x - 1 to x + 1 and y - 1 to y + 1 must have been gathered.
void Job::RowBoxSums(int x, int y, BoxSum* out) const {
    const ptrdiff_t p = SizeVox + 2;
    // Padded index of (x, y, 0) is ((x + 1) * p + (y + 1)) * p + 1.
    const Voxel* base = Padded.data() + ((x + 1) * p + (y + 1)) * p + 1;
    int z = 0;
#if defined(__SSE2__)
    // Four voxels along z at a time, each lane adding its own 27 values in ApplySmooth's order.
    for (; SizeVox - z >= 4; z += 4) {
        // Float addition depends on order, so the i, j, k nesting has to stay as in the scalar
        // loops or the paths could give slightly different values.
        __m128 sum = _mm_setzero_ps();
        __m128i alt = _mm_setzero_si128();
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                const Voxel* row = base + i * p * p + j * p + z;
                for (int k = -1; k <= 1; ++k) {
                    // The furthest voxel read is z + 4, at most SizeVox, which is the last one of
                    // the padded row.
                    const __m128 lo = _mm_loadu_ps(reinterpret_cast<const float*>(row + k));
                    const __m128 hi = _mm_loadu_ps(reinterpret_cast<const float*>(row + k + 2));
                    sum = _mm_add_ps(sum, _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)));
                    const __m128i props = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
                    // Codes are below 16, so a 16-bit max of the shifted lanes is their max.
                    alt = _mm_max_epi16(alt, _mm_srli_epi32(props, 28));
                }
            }
        alignas(16) float sums[4];
        alignas(16) uint32_t alts[4];
        _mm_store_ps(sums, sum);
        _mm_store_si128(reinterpret_cast<__m128i*>(alts), alt);
        for (int lane = 0; lane < 4; ++lane)
            out[z + lane] = {sums[lane], alts[lane]};
    }
#endif
    // Handles the remainder, z = 16 and 17 for SizeVox 18, or the whole row without SSE2.
    for (; z < SizeVox; ++z) {
        float sum = 0.0f;
        uint32_t m = 0;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                const Voxel* row = base + i * p * p + j * p + z;
                for (int k = -1; k <= 1; ++k) {
                    sum += row[k].Value;
                    m = std::max(m, row[k].Alteration());
                }
            }
        out[z] = {sum, m};
    }
}

// Measures from the centre to the nearest point of the row, with 1 of slack for rounding. At scale
// 1, centre (8, 8, -3) and row x = 8, y = 12 give dy = 4, dz = 3 and distance 5: radius 4 keeps
// the row, 3.5 skips it.
bool Job::RowReachesSphere(int x, int y) const {
    const double dx = double(x) * double(HeightmapScale.x) - double(Center.x);
    const double dy = double(y) - double(Center.y);
    const double zEnd = double(SizeVox - 1) * double(HeightmapScale.z);
    const double zNear = std::clamp(double(Center.z), std::min(0.0, zEnd), std::max(0.0, zEnd));
    const double dz = zNear - double(Center.z);
    // A NaN radius or centre compares false and keeps the row.
    return !(std::sqrt(dx * dx + dy * dy + dz * dz) > double(Radius) + 1.0);
}

// Half-open z range outside which neither the sphere nor the margin circle touches this slab. With
// reach 5 and dx 3 the half chord is 4; around Center.z 8 at scale 1 that gives begin = 4 - 1 = 3
// and end = 12 + 2 = 14. Non-finite input keeps the whole row.
void Job::SlabReach(int x, int& begin, int& end) const {
    begin = 0;
    end = SizeVox;
    const double reach = std::max(double(Radius), double(RadiusWithMargin)) + 1.0;
    const double hz = double(HeightmapScale.z);
    const double dx = double(x) * double(HeightmapScale.x) - double(Center.x);
    if (!std::isfinite(reach) || !std::isfinite(dx) || !std::isfinite(double(Center.z)) || !(hz > 0.0))
        return;
    if (std::fabs(dx) > reach) {
        end = 0;
        return;
    }
    const double half = std::sqrt(reach * reach - dx * dx);
    const double lo = std::floor((double(Center.z) - half) / hz) - 1.0;
    const double hi = std::ceil((double(Center.z) + half) / hz) + 2.0;
    begin = int(std::clamp(lo, 0.0, double(SizeVox)));
    end = int(std::clamp(hi, 0.0, double(SizeVox)));
    // An empty range becomes 0, 0, so that Run's second pass beyond the reach covers the whole row
    // exactly once.
    if (begin >= end) begin = end = 0;
}

// Positive within RadiusWithMargin of the centre measured horizontally, at any height. Run
// computes it once per slab and reuses it for each y.
float Job::Flat(int x, int z) const {
    // As FilterVoxel's offset from the centre, whose x and z do not depend on the layer.
    const af::Vector3 p(static_cast<float>(x) * HeightmapScale.x, 0.0f,
                        static_cast<float>(z) * HeightmapScale.z);
    const af::Vector3 d = p - Center;
    return RadiusWithMargin - Length(d.x, d.z);
}

// Gives what the Smooth filter gives for a voxel outside the sphere, where its branches all leave
// the value alone, but without reading neighbours.
bool Job::KeepOutsideSphere(int x, int y, int z, float flat, Voxel& out) const {
    const int column = x * SizeVox + z;
    Voxel r = ComputeUnaltered(flat, Voxels[size_t(VoxelIndex(x, y, z, SizeVox))]);
    ReclassifyAlteration(r, TerrainValue(y, ChunkAltitude, Heights[size_t(column)]),
                         VerticalNormals[size_t(column)]);
    out = r;
    return VotesForHoles(r);
}

// Like KeepOutsideSphere without the surface marking, since flat cannot be positive out here.
bool Job::KeepBeyondReach(int x, int y, int z, Voxel& out) const {
    const int column = x * SizeVox + z;
    Voxel r = Voxels[size_t(VoxelIndex(x, y, z, SizeVox))];
    ReclassifyAlteration(r, TerrainValue(y, ChunkAltitude, Heights[size_t(column)]),
                         VerticalNormals[size_t(column)]);
    out = r;
    return VotesForHoles(r);
}

bool Job::Reclassified(Voxel v) {
    const uint32_t code = v.Alteration();
    return code >= Voxel::NearBelowSurface && code <= Voxel::FarAboveSurface;
}

// Takes the sum from box when given, straight from the own array for interior voxels, or else
// through GetVoxelAt. The three must agree, since which one runs depends only on position and
// chunk size.
Voxel Job::ApplySmooth(int x, int y, int z, Voxel v, float dist, float flat, float tv,
                       const BoxSum* box) const {
    float sum = 0.0f;
    uint32_t m = 0;
    const size_t n = size_t(SizeVox);
    // The upper bound is SizeOfMesh, not SizeVox - 1: one step further, GetVoxelAt would read the
    // neighbour's copy instead of this array.
    const bool inside = box == nullptr && x >= 1 && y >= 1 && z >= 1 && x < SizeOfMesh && y < SizeOfMesh &&
                        z < SizeOfMesh && Voxels.size() >= n * n * n;
    if (box != nullptr) {
        sum = box->sum;
        m = box->alteration;
    } else if (inside) {
        // All 27 in this chunk's own array: the same sum in the same order, read straight from it.
        const Voxel* c = Voxels.data() + VoxelIndex(x, y, z, SizeVox);
        const ptrdiff_t sx = ptrdiff_t(n * n), sy = ptrdiff_t(n);
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                const Voxel* row = c + i * sx + j * sy;
                for (int k = -1; k <= 1; ++k) {
                    sum += row[k].Value;
                    m = std::max(m, row[k].Alteration());
                }
            }
    } else {
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                for (int k = -1; k <= 1; ++k)
                    sum += VoxelValue(x + i, y + j, z + k, 1.0f, m);
    }
    // An altered voxel keeps its own code, an untouched one takes the highest code around it: code
    // 1 beside a 3 becomes 3, while code 2 beside a 5 stays 2. If the whole block is below
    // NearBelowSurface, the ground is left unsmoothed.
    const uint32_t alt = v.Alteration() >= Voxel::NearBelowSurface ? v.Alteration() : m;
    if (alt < Voxel::NearBelowSurface) return ComputeUnaltered(flat, v);
    // Compared with the sum of the 27 values, not their average.
    if (std::fabs(tv) <= 4.0f && std::fabs(sum - tv) < 0.4f) return ComputeUnaltered(flat, v);
    return ComputeAltered(dist, flat, v, sum / 27.0f, alt);
}

// Untouched voxels come back as they are, without the margin's surface marking that Smooth gives
// them.
Voxel Job::ApplySharpen(int x, int y, int z, Voxel v, float dist, float flat, float tv) const {
    if (v.Alteration() < Voxel::NearBelowSurface) return v;
    uint32_t ignored = 0;
    const float faces = VoxelValue(x - 1, y, z, 1.0f, ignored) + VoxelValue(x + 1, y, z, 1.0f, ignored) +
                        VoxelValue(x, y - 1, z, 1.0f, ignored) + VoxelValue(x, y + 1, z, 1.0f, ignored) +
                        VoxelValue(x, y, z - 1, 1.0f, ignored) + VoxelValue(x, y, z + 1, 1.0f, ignored);
    // Equals v + (6v - faces), so the value moves away from its neighbours' average. A value of 1
    // with faces summing to 4 gives 3.
    const float n = 7.0f * v.Value - faces;
    const uint32_t alt = v.Alteration();
    if (std::fabs(tv) <= 4.0f && std::fabs(n - tv) < 0.4f) return ComputeUnaltered(flat, v);
    const bool sameSign = (n > 0.0f && v.Value > 0.0f) || (n < 0.0f && v.Value < 0.0f);
    // Rejects a target that changes sign, which would move the surface across this voxel, and one
    // that overshoots. For a value of 1 the limit is max(2, 4) = 4, so a target of 3 passes and 5
    // leaves the value alone.
    if (sameSign && std::fabs(n) >= 0.001f && std::fabs(n) <= std::max(2.0f * std::fabs(v.Value), 4.0f))
        return ComputeAltered(dist, flat, v, n, alt);
    return ComputeUnaltered(flat, v);
}

template <ActionType A>
bool Job::FilterVoxel(int x, int y, int z, Voxel& out, const BoxSum* box) const {
    const int column = x * SizeVox + z;
    const float h = Heights[size_t(column)];
    const float tv = TerrainValue(y, ChunkAltitude, h);
    const af::Vector3 p(static_cast<float>(x) * HeightmapScale.x, static_cast<float>(y),
                        static_cast<float>(z) * HeightmapScale.z);
    const af::Vector3 d = p - Center;
    const float dist = Radius - Length(d.x, d.y, d.z);
    const float flat = Flat(x, z);
    const Voxel v = Voxels[size_t(VoxelIndex(x, y, z, SizeVox))];
    Voxel r = A == ActionType::Smooth ? ApplySmooth(x, y, z, v, dist, flat, tv, box)
                                      : ApplySharpen(x, y, z, v, dist, flat, tv);
    // Comes after the filter, so that the code and the hole vote are based on the new value.
    ReclassifyAlteration(r, tv, VerticalNormals[size_t(column)]);
    out = r;
    return VotesForHoles(r);
}

// Stands alone for one index, without gathered rows. Voxels of one column can vote for the same
// cells from different threads, hence the atomic votes.
void Job::Execute(int index) const {
    if (!IsKernelAction(Action)) return;
    const Vector3i c = VoxelCoordinates(index, SizeVox);
    Voxel out;
    const bool vote = Action == ActionType::Smooth
                          ? FilterVoxel<ActionType::Smooth>(c.x, c.y, c.z, out)
                          : FilterVoxel<ActionType::BETA_Sharpen>(c.x, c.y, c.z, out);
    if (vote) ForEachVotedCell(c.x, c.z, CutSize, SizeOfMesh, [&](int cell) { AtomicVote(Holes, cell); });
    VoxelsOut[size_t(index)] = out;
}

// columnVotes needs at least SizeVox^2 entries and is cleared here slab by slab. VoxelsOut must
// already hold a copy of Voxels, because voxels beyond the brush with nothing to reclassify are
// not written.
void Job::Run(std::span<int> columnVotes) const {
    if (!IsKernelAction(Action)) return;
    const RowRange rows = SphereRows();
    // No row near the sphere (a brush above, below or beside the chunk): no sums are needed at all.
    const bool noRows = rows.x0 > rows.x1 || rows.y0 > rows.y1;
    // Gathered once before the slabs start, which then only read it.
    const bool padded = Action == ActionType::Smooth && !noRows && GatherPadded(rows);
    auto slab = [&]<ActionType A>(int x) {
        // Each slab writes its own SizeVox counters and its own voxels, so the threads need no
        // atomics.
        int* votes = columnVotes.data() + x * SizeVox;
        std::fill(votes, votes + SizeVox, 0);
        // Smooth with the gathered neighbourhood: every row's box sums four voxels at a time.
        const bool boxes = A == ActionType::Smooth && (padded || noRows) && SizeVox <= kMaxRow;
        const bool slabInRows = x >= rows.x0 && x <= rows.x1;
        BoxSum box[kMaxRow];
        // Outside the sphere Smooth keeps each value whatever its neighbours sum to (its alteration
        // code is still reclassified): a row that never enters it takes this stand-in.
        const BoxSum outside{0.0f, 0};
        // Sharpen keeps the full range and runs each voxel through its filter.
        int reachBegin = 0, reachEnd = SizeVox;
        if (A == ActionType::Smooth) SlabReach(x, reachBegin, reachEnd);
        float flats[kMaxRow];
        if (boxes)
            for (int z = reachBegin; z < reachEnd; ++z)
                flats[z] = Flat(x, z);
        for (int y = 0; y < SizeVox; ++y) {
            // Only rows that were gathered: none outside them reaches the sphere anyway.
            const bool rowBoxes = padded && boxes && slabInRows && y >= rows.y0 && y <= rows.y1 &&
                                  reachBegin < reachEnd && RowReachesSphere(x, y);
            if (rowBoxes) RowBoxSums(x, y, box);
            const size_t row = size_t(VoxelIndex(x, y, 0, SizeVox));
            // Beyond the reach only voxels with a near or far code change (their code) or vote; the
            // rest the output already holds, as it starts as a copy of the input.
            auto beyond = [&](int z0, int z1) {
                for (int z = z0; z < z1; ++z) {
#if defined(__SSE2__)
                    // Four at a time past stretches of untouched ground (codes 0 and 1).
                    while (z + 4 <= z1 && !AnyReclassified4(Voxels.data() + row + size_t(z)))
                        z += 4;
                    // The skip can end exactly at z1; going on would read the next row.
                    if (z >= z1) break;
#endif
                    if (!Reclassified(Voxels[row + size_t(z)])) continue;
                    Voxel out;
                    votes[z] += KeepBeyondReach(x, y, z, out) ? 1 : 0;
                    VoxelsOut[row + size_t(z)] = out;
                }
            };
            const int z0 = A == ActionType::Smooth ? reachBegin : 0;
            const int z1 = A == ActionType::Smooth ? reachEnd : SizeVox;
            if (A == ActionType::Smooth) beyond(0, z0);
            for (int z = z0; z < z1; ++z) {
                Voxel out;
                // With boxes set and no sums for this row, the sphere cannot touch it, so the
                // neighbours are not needed.
                if (A == ActionType::Smooth && boxes && !rowBoxes) {
                    // Within the margin but never in the sphere: only the margin's surface marking.
                    votes[z] += KeepOutsideSphere(x, y, z, flats[z], out) ? 1 : 0;
                } else {
                    // A null box makes ApplySmooth gather its own sum; Sharpen ignores it.
                    const BoxSum* b = rowBoxes ? &box[z] : boxes ? &outside : nullptr;
                    votes[z] += FilterVoxel<A>(x, y, z, out, b) ? 1 : 0;
                }
                VoxelsOut[row + size_t(z)] = out;
            }
            if (A == ActionType::Smooth) beyond(z1, SizeVox);
        }
    };
    // Tens of nanoseconds a voxel (27 reads each): even a small chunk is worth splitting.
    const double estimate = 0.02 * double(SizeVox) * double(SizeVox) * double(SizeVox);
    if (Action == ActionType::Smooth) {
        af::jobs::ParallelFor(SizeVox, 1, estimate,
                              [&](int x) { slab.template operator()<ActionType::Smooth>(x); });
    } else {
        af::jobs::ParallelFor(SizeVox, 1, estimate,
                              [&](int x) { slab.template operator()<ActionType::BETA_Sharpen>(x); });
    }
    // Runs after the slabs have finished, since neighbouring columns can map to the same hole
    // cells.
    ApplyColumnVotes(columnVotes, SizeVox, CutSize, SizeOfMesh, Holes);
}

}  // namespace burrow
