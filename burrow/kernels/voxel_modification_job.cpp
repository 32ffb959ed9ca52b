/*
 * Edits one chunk's voxels with a brush, after turning the run-time brush and action into one
 * compiled combination. Execute handles a single voxel index, while Run takes whole x slabs in
 * parallel; both rely on ModifyVoxel, which measures the distances, applies the action,
 * re-classifies the alteration code and reports a vote. On the fast path a slab first sorts its
 * columns by what the brush can do there. Slabs share no voxels or vote counters, and the totals
 * reach Holes after the loop. PostConstruct has to run first, since the cone distances read the
 * angle and sign it derives.
 */
#include "burrow/kernels/voxel_modification_job.h"

#include <algorithm>
#include <cmath>

#include "burrow/core/voxel_index.h"
#include "burrow/kernels/alteration_rules.h"
#include "platform/jobs/jobs.h"

namespace burrow {
namespace {

inline float Length(float x, float y, float z) {
    return std::sqrt(x * x + y * y + z * z);
}
inline float Length(float x, float z) {
    return std::sqrt(x * x + z * z);
}

// Calls f.template operator()<B, A>() for the runtime pair; false when either is not handled by the
// brush job (the job then writes nothing).
template <class F>
bool DispatchBrushAction(BrushType b, ActionType a, F&& f) {
    // Fixes the brush first and the action second, so the code inside f branches at compile time
    // instead of once per voxel step.
    auto withAction = [&]<BrushType B>() {
        switch (a) {
            case ActionType::Dig:
                f.template operator()<B, ActionType::Dig>();
                return true;
            case ActionType::Add:
                f.template operator()<B, ActionType::Add>();
                return true;
            case ActionType::Paint:
                f.template operator()<B, ActionType::Paint>();
                return true;
            case ActionType::Reset:
                f.template operator()<B, ActionType::Reset>();
                return true;
            default:
                return false;
        }
    };
    switch (b) {
        case BrushType::Sphere:
            return withAction.template operator()<BrushType::Sphere>();
        case BrushType::HalfSphere:
            return withAction.template operator()<BrushType::HalfSphere>();
        case BrushType::RoundedCube:
            return withAction.template operator()<BrushType::RoundedCube>();
        case BrushType::Stalagmite:
            return withAction.template operator()<BrushType::Stalagmite>();
    }
    return false;
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

// Call after the radius, height and direction are set. The angle is the cone's half-opening at the
// apex: Radius 3 with ConeHeight 4 gives atan(0.75), about 0.64 rad. At a height of 0.1 or less it
// keeps its earlier value, 0 by default.
void VoxelModificationJob::PostConstruct() {
    if (ConeHeight > 0.1f)
        coneAngle = std::atan(static_cast<double>(Radius) / static_cast<double>(ConeHeight));
    upsideDownSign = UpsideDown ? -1.0f : 1.0f;
}

// --- brush distances ---

template <BrushType B>
float VoxelModificationJob::FlatOf(float px, float pz) const {
    // Takes no y, so RunSlab can ask once per column. The cube's margin is a square around the
    // centre, the others have a round one.
    if constexpr (B == BrushType::RoundedCube) {
        return std::min(RadiusWithMargin - std::fabs(px - Center.x),
                        RadiusWithMargin - std::fabs(pz - Center.z));
    } else if constexpr (B == BrushType::Stalagmite) {
        const float ax = Center.x + 0.0f, az = Center.z + 0.0f;  // the apex sits on the brush axis
        return RadiusWithMargin - Length(px - ax, pz - az);
    } else {
        return RadiusWithMargin - Length(px - Center.x, pz - Center.z);
    }
}

template <BrushType B>
BrushDistances VoxelModificationJob::DistancesOf(af::Vector3 p) const {
    const float flat = FlatOf<B>(p.x, p.z);
    if constexpr (B == BrushType::Sphere) {
        const af::Vector3 d = p - Center;
        return {Radius - Length(d.x, d.y, d.z), flat};
    } else if constexpr (B == BrushType::HalfSphere) {
        const af::Vector3 d = p - Center;
        // The d.y term turns negative below the centre, which cuts the lower half of the sphere
        // away.
        return {std::min(Radius - Length(d.x, d.y, d.z), d.y), flat};
    } else if constexpr (B == BrushType::RoundedCube) {
        const af::Vector3 d = p - Center;
        // Inside, this is the distance to the nearest face of a cube with half-edge Radius: for
        // Radius 4 and d = (1, -3, 2) the terms are 3, 1 and 2, so dist is 1.
        const float dist =
            std::min(std::min(Radius - std::fabs(d.x), Radius - std::fabs(d.y)), Radius - std::fabs(d.z));
        return {dist, flat};
    } else {
        const float s = upsideDownSign;
        // The apex lies 0.95 of the height from the centre, so the base ends 0.05 beyond it on the
        // other side; s mirrors both.
        const af::Vector3 a = Center + af::Vector3(0.0f, s * 0.95f * ConeHeight, 0.0f);
        const af::Vector3 e = p - a;
        const float r = Length(e.x, e.y, e.z);
        const float q = Length(e.x, e.z);
        // theta is the angle between the cone's axis and the line from the apex to p. Inside the
        // cone it is below coneAngle, so the negated sine is positive. With Radius 3, ConeHeight 4
        // and p on the axis 2 units under the apex, cone is 2 * 0.6 = 1.2.
        const double theta = std::asin(static_cast<double>(q) / static_cast<double>(r));
        const float cone = static_cast<float>(-static_cast<double>(r) * std::sin(theta - coneAngle));
        // The other two terms end the cone at its base and at the apex. Without the last one the
        // mirrored cone beyond the apex would count as inside, as theta is the same there.
        return {std::min(std::min(cone, ConeHeight + s * e.y), -s * e.y), flat};
    }
}

BrushDistances VoxelModificationJob::Distances(af::Vector3 p) const {
    switch (Brush) {
        case BrushType::Sphere:
            return DistancesOf<BrushType::Sphere>(p);
        case BrushType::HalfSphere:
            return DistancesOf<BrushType::HalfSphere>(p);
        case BrushType::RoundedCube:
            return DistancesOf<BrushType::RoundedCube>(p);
        case BrushType::Stalagmite:
            return DistancesOf<BrushType::Stalagmite>(p);
    }
    return {-1.0f, -1.0f};
}

// --- actions ---

template <ActionType A>
void VoxelModificationJob::ApplyDigAdd(Voxel& v, float dist, float flat, float tv) const {
    // Voxels far from the surface hold values of large magnitude: bite harder there.
    const float w = std::max(1.0f, 0.75f * std::fabs(tv));
    // With tv = 8, w is 6, so Intensity 0.5 at dist 2 moves the value by 6, up for Dig and down
    // for Add. Outside, dist is negative and a non-negative intensity would push the wrong way, so
    // max and min keep the old value.
    if constexpr (A == ActionType::Dig) {
        v.Value = std::max(v.Value, v.Value + Intensity * w * dist);
    } else {
        v.Value = std::min(v.Value, v.Value - Intensity * w * dist);
    }
    if (dist >= 0.0f) {
        v.SetAlteration(Voxel::FarAboveSurface);  // provisional; re-classification refines it
        v.AddTexture(TextureIndex, 1.0f);
    } else if (flat > 0.0f && v.Alteration() == Voxel::Unaltered) {
        // Only a voxel without a code is marked, so the margin does not overwrite the code an
        // earlier edit left.
        v.SetAlteration(Voxel::OnSurface);
    }
}

// Changes material data and leaves Value alone. Indices 28 to 31 select wetness, puddles, streams
// and lava instead of a texture, and higher ones do nothing. Intensity is added, or set as the
// weight itself when IsTargetIntensity is true.
void VoxelModificationJob::ApplyPaint(Voxel& v, float dist) const {
    if (dist < 0.0f) return;
    const uint32_t t = TextureIndex;
    if (!IsTargetIntensity) {
        if (t < 28)
            v.AddTexture(t, Intensity);
        else if (t == 28)
            v.SetNormalizedWetnessWeight(v.NormalizedWetnessWeight() + Intensity);
        else if (t == 29)
            v.SetNormalizedPuddlesWeight(v.NormalizedPuddlesWeight() + Intensity);
        else if (t == 30)
            v.SetNormalizedStreamsWeight(v.NormalizedStreamsWeight() + Intensity);
        else if (t == 31)
            v.SetNormalizedLavaWeight(v.NormalizedLavaWeight() + Intensity);
    } else {
        if (t < 28)
            v.SetTexture(t, Intensity);
        else if (t == 28)
            v.SetNormalizedWetnessWeight(Intensity);
        else if (t == 29)
            v.SetNormalizedPuddlesWeight(Intensity);
        else if (t == 30)
            v.SetNormalizedStreamsWeight(Intensity);
        else if (t == 31)
            v.SetNormalizedLavaWeight(Intensity);
    }
}

// True when the voxel votes for restoring its own column's cell.
bool VoxelModificationJob::ApplyResetBrush(Voxel& v, int x, int z, float tv, af::Vector3 p) const {
    // The reach is a vertical cylinder whatever the brush shape. With Radius 4 and
    // RadiusWithMargin 5, an edited voxel at distance 3 goes back to Unaltered and may vote, while
    // one at 4.5 becomes OnSurface without a vote; both take the terrain value.
    const float f = Length(p.x - Center.x, p.z - Center.z);
    if (f > RadiusWithMargin) return false;
    bool vote = false;
    if (v.Alteration() == Voxel::Unaltered || f < Radius) {
        v.SetAlteration(Voxel::Unaltered);
        // Holes has SizeOfMesh cells a side, so voxel columns beyond that have no cell to vote
        // for.
        vote = x >= 0 && x < SizeOfMesh && z >= 0 && z < SizeOfMesh;
    } else {
        v.SetAlteration(Voxel::OnSurface);
    }
    v.Value = tv;
    return vote;
}

// The whole per-voxel rule. Returns whether the voxel votes.
template <BrushType B, ActionType A>
bool VoxelModificationJob::ModifyVoxel(int x, int y, int z, Voxel& v) const {
    const int column = x * SizeVox + z;
    const float h = Heights[size_t(column)];
    const af::Vector3 p(static_cast<float>(x) * HeightmapScale.x, static_cast<float>(y),
                        static_cast<float>(z) * HeightmapScale.z);
    const float tv = TerrainValue(y, ChunkAltitude, h);
    bool vote = false;
    if constexpr (A == ActionType::Reset) {
        vote = ApplyResetBrush(v, x, z, tv, p);
    } else {
        const BrushDistances d = DistancesOf<B>(p);
        if constexpr (A == ActionType::Paint)
            ApplyPaint(v, d.dist);
        else
            ApplyDigAdd<A>(v, d.dist, d.flat, tv);
    }
    // Must follow the action, which may leave a provisional code, and precede VotesForHoles, which
    // has to see the final one. Reset already has its vote from ApplyResetBrush.
    ReclassifyAlteration(v, tv, VerticalNormals[size_t(column)]);
    if constexpr (A != ActionType::Reset) vote = VotesForHoles(v);
    return vote;
}

// --- straightforward form ---

template <BrushType B, ActionType A>
void VoxelModificationJob::ExecuteTyped(int index) const {
    const Vector3i c = VoxelCoordinates(index, SizeVox);
    Voxel v = Voxels[size_t(index)];
    if (ModifyVoxel<B, A>(c.x, c.y, c.z, v)) {
        if constexpr (A == ActionType::Reset) {
            AtomicVote(Holes, c.x + c.z * SizeOfMesh);
        } else {
            ForEachVotedCell(c.x, c.z, CutSize, SizeOfMesh, [&](int cell) { AtomicVote(Holes, cell); });
        }
    }
    Voxels[size_t(index)] = v;
}

void VoxelModificationJob::Execute(int index) const {
    DispatchBrushAction(Brush, Action, [&]<BrushType B, ActionType A>() { ExecuteTyped<B, A>(index); });
}

// --- fast form ---

bool VoxelModificationJob::FastPathAllowed() const {
    // Infinite or NaN inputs are refused because RunSlab's comparisons can prove a miss only with
    // finite numbers.
    if (!Finite(Center.x) || !Finite(Center.y) || !Finite(Center.z) || !Finite(Radius) ||
        !Finite(RadiusWithMargin) || !Finite(ConeHeight) || !Finite(HeightmapScale.x) ||
        !Finite(HeightmapScale.z))
        return false;
    // These limits keep float rounding small against the one unit of slack in RunSlab's reach;
    // just below 1e6 neighbouring floats are still 0.0625 apart.
    if (std::fabs(Radius) >= 1e5f || std::fabs(ConeHeight) >= 1e5f || std::fabs(Center.x) >= 1e6f ||
        std::fabs(Center.z) >= 1e6f)
        return false;
    // Outside the brush a Dig or Add with a non-negative intensity leaves the value as it is.
    if ((Action == ActionType::Dig || Action == ActionType::Add) && !(Intensity >= 0.0f)) return false;
    // Far from the axis a cone is provably missed only while it is not extremely flat.
    if (Brush == BrushType::Stalagmite && ConeHeight > 0.1f && std::fabs(Radius) > 100.0f * ConeHeight)
        return false;
    return true;
}

namespace {
// Decided once per column, which holds for all layers because neither the reach tests nor FlatOf
// depend on y.
enum ColumnKind : uint8_t {
    kReclassifyOnly = 0,  // the brush cannot reach it: only the alteration rule applies
    kMarkOnSurface = 1,   // Dig/Add margin column outside the brush: Unaltered becomes OnSurface
    kFull = 2,            // the brush may reach it: the whole rule
};
}  // namespace

template <BrushType B, ActionType A>
void VoxelModificationJob::RunSlab(int x, const ModificationScratch& scratch, bool fast) const {
    const int sv = SizeVox;
    // Each slab owns one row of the scratch, so workers count without atomics. The scratch is kept
    // between calls, so the row must be zeroed.
    int* votes = scratch.columnVotes.data() + x * sv;
    std::fill(votes, votes + sv, 0);
    Voxel* slab = Voxels.data() + size_t(x) * size_t(SizeVox2);
    if (!fast) {
        for (int y = 0; y < sv; ++y) {
            Voxel* row = slab + y * sv;
            for (int z = 0; z < sv; ++z)
                votes[z] += ModifyVoxel<B, A>(x, y, z, row[z]) ? 1 : 0;
        }
        return;
    }

    // Which columns of this slab the brush can touch. A column further than `reach` from the centre
    // along x or z has dist < 0 at every layer (see FastPathAllowed for the limits this relies on).
    uint8_t* kind = scratch.columnKind.data() + x * sv;
    int* special = scratch.specialZ.data() + x * sv;
    int specialCount = 0;
    const float px = static_cast<float>(x) * HeightmapScale.x;
    const float dx = px - Center.x;
    // A cone is Radius wide at its base, so twice that leaves ample room. For a sphere of Radius 4
    // at Center.x 10 and scale 1, reach is 5 and slabs 5 to 15 can hold full columns.
    const float reach = (B == BrushType::Stalagmite ? 2.0f * std::fabs(Radius) : std::fabs(Radius)) + 1.0f;
    for (int z = 0; z < sv; ++z) {
        const float pz = static_cast<float>(z) * HeightmapScale.z;
        const float dz = pz - Center.z;
        uint8_t k = kReclassifyOnly;
        if constexpr (A == ActionType::Reset) {
            // The same comparison as the early return in ApplyResetBrush, so the columns it would
            // edit are the ones picked.
            if (!(Length(dx, dz) > RadiusWithMargin)) k = kFull;
        } else {
            if (!(std::fabs(dx) > reach || std::fabs(dz) > reach)) {
                k = kFull;
            } else if constexpr (A == ActionType::Dig || A == ActionType::Add) {
                // The margin can extend past reach; dist is negative there but flat still counts.
                // Paint ignores flat and needs no such columns.
                if (FlatOf<B>(px, pz) > 0.0f) k = kMarkOnSurface;
            }
        }
        kind[z] = k;
        if (k != kReclassifyOnly) special[specialCount++] = z;
    }

    const float* heights = Heights.data() + x * sv;
    const float* normals = VerticalNormals.data() + x * sv;
    for (int y = 0; y < sv; ++y) {
        Voxel* row = slab + y * sv;
        // Collected before the row changes. It includes the special columns too, so it may start a
        // pass that finds nothing but cannot miss a code in the others.
        uint32_t anyBits = 0;
        for (int z = 0; z < sv; ++z)
            anyBits |= row[z].properties;

        for (int s = 0; s < specialCount; ++s) {
            const int z = special[s];
            Voxel& v = row[z];
            bool vote;
            if (kind[z] == kFull) {
                vote = ModifyVoxel<B, A>(x, y, z, v);
            } else {
                // What ApplyDigAdd comes to for a negative dist and a positive flat: the value
                // stays and only an Unaltered code changes.
                if (v.Alteration() == Voxel::Unaltered) v.SetAlteration(Voxel::OnSurface);
                ReclassifyAlteration(v, TerrainValue(y, ChunkAltitude, heights[z]), normals[z]);
                vote = VotesForHoles(v);
            }
            votes[z] += vote ? 1 : 0;
        }

        // Codes 2 and above live in bits 29-31: without any, re-classification changes nothing.
        if ((anyBits >> 29) == 0) continue;
        for (int z = 0; z < sv; ++z) {
            if (kind[z] != kReclassifyOnly) continue;
            Voxel& v = row[z];
            const uint32_t code = v.Alteration();
            if (code < Voxel::NearBelowSurface || code > Voxel::FarAboveSurface) continue;
            ReclassifyAlteration(v, TerrainValue(y, ChunkAltitude, heights[z]), normals[z]);
            // Voxels edited earlier still vote where this brush does not reach. Reset counts
            // nothing here, as it votes just for columns it restores.
            if constexpr (A != ActionType::Reset) votes[z] += VotesForHoles(v) ? 1 : 0;
        }
    }
}

template <BrushType B, ActionType A>
void VoxelModificationJob::RunTyped(const ModificationScratch& scratch) const {
    const bool fast = FastPathAllowed();
    // About 0.25 ns a voxel (BM_DigSphereChunk: 10 us a chunk): a chunk stays on the caller.
    const double estimate = 0.00025 * double(SizeVox) * double(SizeVox2);
    af::jobs::ParallelFor(SizeVox, 1, estimate, [&](int x) { RunSlab<B, A>(x, scratch, fast); });
    if constexpr (A == ActionType::Reset) {
        // Columns past SizeOfMesh hold no votes and have no cell. The arrays are ordered
        // differently: with SizeVox 5 and SizeOfMesh 3, column x = 2, z = 1 is count 11 but cell
        // 5.
        for (int x = 0; x < SizeVox && x < SizeOfMesh; ++x)
            for (int z = 0; z < SizeVox && z < SizeOfMesh; ++z)
                Holes[size_t(x + z * SizeOfMesh)] += scratch.columnVotes[size_t(x * SizeVox + z)];
    } else {
        ApplyColumnVotes(scratch.columnVotes, SizeVox, CutSize, SizeOfMesh, Holes);
    }
}

void VoxelModificationJob::Run(const ModificationScratch& scratch) const {
    DispatchBrushAction(Brush, Action, [&]<BrushType B, ActionType A>() { RunTyped<B, A>(scratch); });
}

}  // namespace burrow
