#pragma once
// The neighbourhood filters Smooth (27-voxel box) and BETA_Sharpen (6 face neighbours) inside a sphere
// brush. They read across the chunk border, so the job carries the 26 neighbouring chunks' voxels; a
// neighbour span with fewer than two entries stands for a missing chunk and reads as zero voxels.
// Voxels is read only and results go to VoxelsOut, so the filter never sees half-updated neighbours.
#include <cstdint>
#include <span>

#include "burrow/core/vector2i.h"
#include "burrow/core/voxel.h"
#include "burrow/kernels/modification_parameters.h"
#include "platform/math/vector.h"

namespace burrow {

struct VoxelKernelModificationJob {
    using Voxels_t = std::span<const Voxel>;

    int SizeVox = 0;
    int SizeOfMesh = 0;
    int SizeVox2 = 0;
    int LowInd = 0;  // SizeVox - 3: the low neighbour's layer that lies at our -1
    ActionType Action = ActionType::Smooth;
    af::Vector3 HeightmapScale{1, 1, 1};
    af::Vector3 Center;
    float Radius = 0.0f;
    float RadiusWithMargin = 0.0f;
    float Intensity = 0.0f;
    int ChunkAltitude = 0;
    Vector2i CutSize{1, 1};
    Voxels_t Voxels;  // input, read only
    std::span<const float> Heights;
    std::span<const float> VerticalNormals;
    std::span<Voxel> VoxelsOut;  // output: starts as a copy of the input
    // Neighbours: x L/_/R (-1, 0, +1), y B/_/U, z B/_/F.
    Voxels_t NeighborVoxelsLBB, NeighborVoxelsLBF, NeighborVoxelsLB_, NeighborVoxels_BB, NeighborVoxels_BF,
        NeighborVoxels_B_, NeighborVoxelsRBB, NeighborVoxelsRBF, NeighborVoxelsRB_, NeighborVoxelsL_B,
        NeighborVoxelsL_F, NeighborVoxelsL__, NeighborVoxels__B, NeighborVoxels__F, NeighborVoxelsR_B,
        NeighborVoxelsR_F, NeighborVoxelsR__, NeighborVoxelsLUB, NeighborVoxelsLUF, NeighborVoxelsLU_,
        NeighborVoxels_UB, NeighborVoxels_UF, NeighborVoxels_U_, NeighborVoxelsRUB, NeighborVoxelsRUF,
        NeighborVoxelsRU_;
    std::span<int> Holes;  // SizeOfMesh^2
    // Optional scratch of (SizeVox + 2)^3 voxels: Smooth gathers every voxel it reads into it once
    // (coordinates -1 to SizeVox), so each box sum reads a plain array. Empty: read per voxel.
    std::span<Voxel> Padded;

    // The span for chunk offset (sx, sy, sz), each -1, 0 or 1; (0, 0, 0) is Voxels.
    Voxels_t& Neighbor(int sx, int sy, int sz);
    const Voxels_t& Neighbor(int sx, int sy, int sz) const;
    void DisposeNeighbors();

    // Voxel at (x, y, z), each in [-1, SizeOfMesh + 2]: -1 reads the low neighbour at LowInd, more than
    // SizeOfMesh reads the high neighbour at coordinate - SizeOfMesh.
    Voxel GetVoxelAt(int x, int y, int z) const;
    // Value * weight of the voxel at (x, y, z), raising alterationNeighbour to its code.
    float VoxelValue(int x, int y, int z, float weight, uint32_t& alterationNeighbour) const;

    // The straightforward per-voxel form (atomic votes).
    void Execute(int index) const;
    // All voxels on the workers; votes counted per column (columnVotes: SizeVox^2) and added once.
    void Run(std::span<int> columnVotes) const;

    // The 27-voxel sum and largest alteration code around one voxel, when already known.
    struct BoxSum {
        float sum;
        uint32_t alteration;
    };
    // Rows (x, y) whose box sums a Smooth may need: x in [x0, x1], y in [y0, y1] (empty when x0 > x1).
    // Two voxels wider than the sphere, so no row outside reaches it.
    struct RowRange {
        int x0, x1, y0, y1;
    };
    RowRange SphereRows() const;
    // Fills Padded, around `rows` (one voxel more on each side, every z), from this chunk and its
    // neighbours; false when Padded has the wrong size.
    bool GatherPadded(RowRange rows) const;
    // Box sums of the voxels (x, y, z), z in [0, SizeVox), read from the gathered Padded, into out[z]:
    // each the same sum in the same order as ApplySmooth's.
    void RowBoxSums(int x, int y, BoxSum* out) const;
    // False only when no voxel of the row (x, y) lies inside the brush sphere, where Smooth leaves
    // the value alone whatever its box sum: such a row needs no sums. Conservative by a voxel.
    bool RowReachesSphere(int x, int y) const;
    // Smooth changes nothing but the alteration code of a voxel whose column lies beyond the brush's
    // reach (both the sphere and the flat margin): [begin, end) of z on slab x that may lie within it.
    // Conservative by a voxel; the whole row for a radius or centre that is not finite.
    void SlabReach(int x, int& begin, int& end) const;
    // The Smooth result of such a voxel: the input with its code reclassified. True when it votes.
    bool KeepBeyondReach(int x, int y, int z, Voxel& out) const;
    // The flat-margin distance of column (x, z) (positive inside the margin), as FilterVoxel has it.
    float Flat(int x, int z) const;
    // The Smooth result of a voxel of a row that never enters the sphere: the margin's surface
    // marking and the reclassified code. True when it votes.
    bool KeepOutsideSphere(int x, int y, int z, float flat, Voxel& out) const;
    // Whether the alteration rules may change v's code (near or far, above or below).
    static bool Reclassified(Voxel v);

    template <ActionType A>
    bool FilterVoxel(int x, int y, int z, Voxel& out, const BoxSum* box = nullptr) const;
    Voxel ApplySmooth(int x, int y, int z, Voxel v, float dist, float flat, float tv,
                      const BoxSum* box = nullptr) const;
    Voxel ApplySharpen(int x, int y, int z, Voxel v, float dist, float flat, float tv) const;
    Voxel ComputeAltered(float dist, float flat, Voxel v, float target, uint32_t alt) const;
    static Voxel ComputeUnaltered(float flat, Voxel v);
};

}  // namespace burrow
