/*
 * Turns single lattice cells into triangles and computes the vertices on their edges, with normals
 * and splat weights. Execute decodes a voxel index, classifies the eight corners by sign and
 * passes crossed cells to ProcessCell, which reserves output slots, fills them through
 * MakeEdgeVertex and then writes the triangles that have an area. Cells running on different
 * threads share only the two atomic counters and the overflow flag; each writes just the slots its
 * own counter bumps returned. The output pointers, tables, voxels and counters must be set before
 * a cell runs.
 */
#include "burrow/meshing/marching_cubes_job.h"

#include <bit>
#include <cmath>

#include "burrow/meshing/marching_cubes_tables.h"
#include "platform/terrain/terrain_data.h"

namespace burrow {
namespace {

constexpr float kOnSurfaceEpsilon = 1e-5f;  // |Value| below this puts the vertex on the corner
// Applied to each component of scaled positions, and to each component of the cross product, which
// is an area rather than a length.
constexpr float kDegenerateEpsilon = 1e-5f;
constexpr float kShortNormal = 1e-6f;

// A difference vector shorter than 1e-6 has no direction: it normalises to zero.
inline af::Vector3 NormalizeOrZero(af::Vector3 v) {
    const float m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return m < kShortNormal ? af::Vector3{} : v / m;
}

inline bool NearlyEqual(af::Vector3 a, af::Vector3 b) {
    return std::fabs(a.x - b.x) < kDegenerateEpsilon && std::fabs(a.y - b.y) < kDegenerateEpsilon &&
           std::fabs(a.z - b.z) < kDegenerateEpsilon;
}

// The conversion truncates instead of rounding: 0.5 gives 127, and only inputs of 1 or more reach
// 255.
inline uint32_t Quantize255(float v) {
    const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // NaN reads as 0
    return static_cast<uint32_t>(c * 255.0f);
}

// floor(v) clamped to [0, hi] (hi may be negative for a block narrower than two samples: then 0).
// (Truncation is floor for v >= 0, and floor(v) > hi exactly when v >= hi + 1; no libm call.)
inline int FloorClamped(float v, int hi) {
    // The negated comparison also catches NaN, so the integer cast below sees only values from 0
    // up to hi + 1.
    if (!(v >= 0.0f) || hi <= 0) return 0;
    return v >= static_cast<float>(hi) + 1.0f ? hi : static_cast<int>(v);
}

inline int ClampInt(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Output buffers

MarchingCubesJob::Out MarchingCubesJob::Out::New() {
    // make_unique_for_overwrite leaves the integer arrays indeterminate, so readers must stay
    // below VertexCount() and IndexCount().
    Out o;
    o.outVertices = std::make_unique_for_overwrite<af::Vector3[]>(Size);
    o.outNormals = std::make_unique_for_overwrite<af::Vector3[]>(Size);
    o.outInfos = std::make_unique_for_overwrite<uint32_t[]>(Size);
    o.outTriangles = std::make_unique_for_overwrite<int[]>(Size);
    o.outUV1s = std::make_unique_for_overwrite<af::Vector2[]>(Size);
    o.outColors = std::make_unique_for_overwrite<af::Vector4[]>(Size);
    o.outUV2s = std::make_unique_for_overwrite<af::Vector4[]>(Size);
    o.outUV3s = std::make_unique_for_overwrite<af::Vector4[]>(Size);
    o.outUV4s = std::make_unique_for_overwrite<af::Vector4[]>(Size);
    return o;
}

// Assigning an empty Out frees the nine arrays and makes IsCreated() false. Pointers that
// SetOutput gave to a job dangle afterwards, so no job may still be using them.
void MarchingCubesJob::Out::Dispose() {
    *this = Out();
}

// The job only borrows these pointers: `out` keeps ownership and must outlive every use of the
// job. bufferSize is reset to the length New() allocates, which the overflow checks rely on.
void MarchingCubesJob::SetOutput(Out& out) {
    outVertices = out.outVertices.get();
    outNormals = out.outNormals.get();
    outInfos = out.outInfos.get();
    outTriangles = out.outTriangles.get();
    outUV1s = out.outUV1s.get();
    outColors = out.outColors.get();
    outUV2s = out.outUV2s.get();
    outUV3s = out.outUV3s.get();
    outUV4s = out.outUV4s.get();
    bufferSize = Out::Size;
}

// ---------------------------------------------------------------------------------------------
// Cell walk

int MarchingCubesJob::CellsPerAxis() const {
    const int limit = SizeVox - lod - 1;  // cell origins lie below this
    // Rounds up, because a last origin below the limit still counts. With SizeVox 34 and lod 4 the
    // limit is 29, giving (29 + 3) / 4 = 8 cells with origins 0, 4, up to 28.
    return limit <= 0 || lod <= 0 ? 0 : (limit + lod - 1) / lod;
}

int MarchingCubesJob::VertexCount() const {
    // The counter is bumped before the slots are checked, so after an overflow it can stand above
    // bufferSize.
    const int n = vertexCounter->load();
    return n < bufferSize ? n : bufferSize;
}

int MarchingCubesJob::IndexCount() const {
    // Rounds the capacity down to whole triangles, so a buffer of 100 entries would report at most
    // 99 indices.
    const int cap = bufferSize / 3 * 3;
    const int n = triangleCounter->load();
    return n < cap ? n : cap;
}

void MarchingCubesJob::MarkOverflow() const {
    // Relaxed order is enough because the flag publishes no data. A thread that sees it late only
    // does extra work, since the slot checks still keep its writes in bounds.
    if (overflowed != nullptr) overflowed->store(true, std::memory_order_relaxed);
}

void MarchingCubesJob::Execute(int index) const {
    if (Overflowed()) return;
    // Undoes index = x * SizeVox2 + y * SizeVox + z. With SizeVox 34, index 2381 gives x = 2, y =
    // 2, z = 1; at lod 2 that is no cell, because z is odd.
    const int x = index / SizeVox2;
    const int y = (index - x * SizeVox2) / SizeVox;
    const int z = index - x * SizeVox2 - y * SizeVox;
    const int limit = SizeVox - lod - 1;
    // The limit leaves room for two reads: the far corner at x + lod, and the normal's forward
    // difference one voxel beyond it. The largest x is SizeVox - lod - 2, so the furthest read is
    // SizeVox - 1.
    if (x >= limit || y >= limit || z >= limit || x % lod != 0 || y % lod != 0 || z % lod != 0) return;
    int cube = 0;
    bool altered = false;
    for (int i = 0; i < 8; ++i) {
        const Voxel& v = voxels[(x + lod * static_cast<int>(corners[i].x)) * SizeVox2 +
                                (y + lod * static_cast<int>(corners[i].y)) * SizeVox +
                                (z + lod * static_cast<int>(corners[i].z))];
        // Only the corners are examined, so at lod 2 or 4 an altered voxel lying between them does
        // not count.
        altered |= v.Alteration() != Voxel::Unaltered;
        // A value of exactly 0 counts as outside. The test is against 0 whatever Isovalue is;
        // Isovalue enters only where a vertex is placed along its edge.
        if (v.Value < 0.0f) cube |= 1 << i;
    }
    if (AlteredOnly && !altered) return;
    // With all eight corners on the same side, no edge is crossed.
    if (cube == 0 || cube == 255) return;
    ProcessCell(x, y, z, cube);
}

// Forward difference with step 1 whatever the level of detail; the lattice spacing is not applied.
af::Vector3 MarchingCubesJob::CornerNormal(int cx, int cy, int cz) const {
    // Values rise from inside (negative) to outside, so the difference points outwards. The three
    // neighbours must exist, which the cell limit ensures for corners of valid cells.
    const int i = cx * SizeVox2 + cy * SizeVox + cz;
    const float vc = voxels[i].Value;
    return NormalizeOrZero(
        {voxels[i + SizeVox2].Value - vc, voxels[i + SizeVox].Value - vc, voxels[i + 1].Value - vc});
}

MarchingCubesJob::EdgeVertex MarchingCubesJob::MakeEdgeVertex(Vector3i low, int axis, bool reversed,
                                                              af::Vector3 nLow, af::Vector3 nHigh) const {
    const int iLow = low.x * SizeVox2 + low.y * SizeVox + low.z;
    // The upper end lies lod voxels along the axis, and one step is SizeVox2 for x, SizeVox for y
    // and 1 for z.
    const int iHigh = iLow + lod * (axis == 0 ? SizeVox2 : (axis == 1 ? SizeVox : 1));
    const Voxel& vLow = voxels[iLow];
    const Voxel& vHigh = voxels[iHigh];
    // vA is the end the walk starts from. The on-surface test and the information rule both depend
    // on which end comes first, so swapping the pair is what `reversed` means.
    const Voxel& vA = reversed ? vHigh : vLow;
    const Voxel& vB = reversed ? vLow : vHigh;
    // The cell-local offsets of the two ends along the edge, as VertexInterp would place them.
    const float la = reversed ? 1.0f : 0.0f, lb = reversed ? 0.0f : 1.0f;
    // With values -0.25 and 0.75 and Isovalue 0, local is 0.25; reversed, it is 1 - 0.75, the same
    // point. On a crossed edge the ends have different signs, so once both on-surface tests fail
    // the divisor is at least 2e-5 in size and cannot be zero.
    float local;
    if (std::fabs(vA.Value) < kOnSurfaceEpsilon)
        local = la;
    else if (std::fabs(vB.Value) < kOnSurfaceEpsilon)
        local = lb;
    else
        local = la + (lb - la) * ((Isovalue - vA.Value) / (vB.Value - vA.Value));
    af::Vector3 p(static_cast<float>(low.x), static_cast<float>(low.y), static_cast<float>(low.z));
    // Only this axis moves; the other two stay exact lattice coordinates. With low.x = 4, lod 2
    // and local 0.25, x becomes 4.5 before scaling.
    p[axis] = local * static_cast<float>(lod) + p[axis];

    EdgeVertex v;
    v.position = af::Vector3::Scale(p, scale);
    // Blending two unit normals generally gives a shorter vector, so the result is normalised
    // again. The normals are swapped along with the voxels to keep each paired with its own end.
    v.normal = NormalizeOrZero(VertexInterp(reversed ? nHigh : nLow, reversed ? nLow : nHigh, vA, vB));
    const bool bothOnSurface =
        std::fabs(vLow.Value) < kOnSurfaceEpsilon && std::fabs(vHigh.Value) < kOnSurfaceEpsilon;
    // Two failed less-than tests mirror VertexInfo: when neither magnitude is smaller, as with
    // -0.5 and 0.5, it returns its second argument, so the chosen voxel changes with the
    // direction. Equal properties make that choice irrelevant.
    const bool infoTie =
        vLow.Alteration() == vHigh.Alteration() && !(std::fabs(vLow.Value) < std::fabs(vHigh.Value)) &&
        !(std::fabs(vHigh.Value) < std::fabs(vLow.Value)) && vLow.properties != vHigh.properties;
    v.flags = bothOnSurface || infoTie ? kOrientationMatters : 0;
    if (FullOutput) {
        const Voxel& info = VertexInfo(vA, vB);
        v.info = info.Alteration();
        FillChannels(v, info);
        // FillChannels has just set v.uv, which this lookup needs, so the order of the two must
        // stay.
        if (terrainNormals != nullptr && v.info <= Voxel::OnSurface)
            v.normal = terrainNormals->GetInterpolatedNormal(v.uv.x, v.uv.y);
    }
    return v;
}

// The per-cell form of the slab walk's work: the same edge vertices, computed for this cell alone.
void MarchingCubesJob::ProcessCell(int x, int y, int z, int cubeIndex) const {
    const int edges = edgeTable[cubeIndex];
    if (edges == 0) return;
    const auto& kEdgeCorners = MarchingCubesTables::ConstEdgeCorners;
    Vector3i cornerPoint[8];
    for (int i = 0; i < 8; ++i) {
        cornerPoint[i] = {x + lod * static_cast<int>(corners[i].x), y + lod * static_cast<int>(corners[i].y),
                          z + lod * static_cast<int>(corners[i].z)};
    }
    // Normals only at corners that an active edge uses.
    int usedCorners = 0;
    // ConstEdgeCorners names the two corners of each edge. Entries of norm.N for the remaining
    // corners are not filled in, and no active edge reads them.
    for (int e = 0; e < 12; ++e)
        if (edges & (1 << e)) usedCorners |= (1 << kEdgeCorners[e][0]) | (1 << kEdgeCorners[e][1]);
    WorkNorm norm;
    for (int i = 0; i < 8; ++i)
        if (usedCorners & (1 << i))
            norm.N[i] = CornerNormal(cornerPoint[i].x, cornerPoint[i].y, cornerPoint[i].z);

    // One counter bump per cell for all its vertices and one for all its triangles. Every slot below
    // the buffer size that a bump hands out is written.
    const int base =
        vertexCounter->fetch_add(std::popcount(static_cast<unsigned>(edges)), std::memory_order_relaxed);
    WorkVert vert;
    WorkVertIndices vertIndices;
    // The bump reserved one slot per set bit of the edge mask: a mask with bits 0, 3 and 8 takes
    // base to base + 2, handed out in edge order. Base depends on thread timing, so vertex order
    // can differ between runs.
    int next = base;
    for (int e = 0; e < 12; ++e) {
        vertIndices.Vi[e] = -1;
        if (!(edges & (1 << e))) continue;
        const int vi = next++;
        if (vi >= bufferSize) {
            MarkOverflow();  // the vertices that fit stay, unused; this cell's triangles are dropped
            return;
        }
        // Each lattice edge is computed from its lower end; edges 2, 3, 6 and 7 run the other way
        // and take their own vertex only where the direction changes it.
        int ca = kEdgeCorners[e][0], cb = kEdgeCorners[e][1];
        const bool reversed = e == 2 || e == 3 || e == 6 || e == 7;
        if (reversed) std::swap(ca, cb);
        const Vector3i low = cornerPoint[ca];
        const Vector3i high = cornerPoint[cb];
        // The corners of a cube edge differ on one axis only, so the first difference found names
        // it.
        const int axis = high.x != low.x ? 0 : (high.y != low.y ? 1 : 2);
        EdgeVertex v = MakeEdgeVertex(low, axis, false, norm.N[ca], norm.N[cb]);
        // The forward result is kept unless the direction really matters, so cells sharing an edge
        // get identical values instead of ones that differ by rounding.
        if (reversed && (v.flags & kOrientationMatters))
            v = MakeEdgeVertex(low, axis, true, norm.N[ca], norm.N[cb]);
        WriteVertex(vi, v);
        vert.V[e] = v.position;
        vertIndices.Vi[e] = vi;
    }

    const int* tri = triTable[cubeIndex];
    // Triangles are gathered first so that the counter bump covers only those kept and leaves no
    // gaps in the index buffer. Vertices of a dropped triangle stay written even if nothing refers
    // to them.
    int kept[5][3];
    int count = 0;
    // A row holds at most five triples before its -1, so k stops at 15 at the latest and `kept`
    // cannot overflow.
    for (int k = 0; k + 2 < 16 && tri[k] != -1 && count < 5; k += 3) {
        const int e0 = tri[k], e1 = tri[k + 1], e2 = tri[k + 2];
        if (IsDegenerate(vert.V[e0], vert.V[e1], vert.V[e2])) continue;
        kept[count][0] = vertIndices.Get(e0);
        kept[count][1] = vertIndices.Get(e1);
        kept[count][2] = vertIndices.Get(e2);
        ++count;
    }
    if (count == 0) return;
    int slot = triangleCounter->fetch_add(3 * count, std::memory_order_relaxed);
    for (int t = 0; t < count; ++t, slot += 3) {
        // In a buffer of 65532 entries the last triangle starts at slot 65529. Triangles of this
        // cell that were already written stay in the mesh.
        if (slot + 3 > bufferSize) {
            MarkOverflow();
            return;
        }
        outTriangles[slot] = kept[t][0];
        outTriangles[slot + 1] = kept[t][1];
        outTriangles[slot + 2] = kept[t][2];
    }
}

// ---------------------------------------------------------------------------------------------
// Vertex rules

bool MarchingCubesJob::IsDegenerate(af::Vector3 p0, af::Vector3 p1, af::Vector3 p2) {
    if (NearlyEqual(p0, p1) || NearlyEqual(p1, p2) || NearlyEqual(p0, p2)) return true;
    // The length of the cross product is twice the triangle's area. A right triangle with both
    // legs 0.003 has a value of 9e-6 and is dropped, although its corners are well apart.
    const af::Vector3 c = af::Vector3::Cross(p1 - p0, p2 - p0);
    return std::fabs(c.x) < kDegenerateEpsilon && std::fabs(c.y) < kDegenerateEpsilon &&
           std::fabs(c.z) < kDegenerateEpsilon;
}

af::Vector3 MarchingCubesJob::VertexInterp(af::Vector3 p1, af::Vector3 p2, const Voxel& vA,
                                           const Voxel& vB) const {
    // vA is tested first, so when both ends lie on the surface the first one wins. MakeEdgeVertex
    // places the position by the same rule, which keeps normal and position at the same point of
    // the edge.
    if (std::fabs(vA.Value) < kOnSurfaceEpsilon) return p1;
    if (std::fabs(vB.Value) < kOnSurfaceEpsilon) return p2;
    const float t = (Isovalue - vA.Value) / (vB.Value - vA.Value);
    return p1 + (p2 - p1) * t;
}

const Voxel& MarchingCubesJob::VertexInfo(const Voxel& vA, const Voxel& vB) {
    // With equal codes and values -0.2 and 0.6 the first voxel wins. The result refers to one of
    // the arguments, so it is valid only as long as they are.
    const uint32_t a = vA.Alteration(), b = vB.Alteration();
    if (a != b) return a > b ? vA : vB;
    return std::fabs(vA.Value) < std::fabs(vB.Value) ? vA : vB;
}

// ---------------------------------------------------------------------------------------------
// Texture coordinates and splat weights

struct MarchingCubesJob::AlphamapSample {
    // Stays false when there is no usable splat block; GetControlAt then returns its default
    // vector without touching the array.
    bool valid = false;
    float fx = 0, fy = 0;
    int i00 = 0, i10 = 0, i01 = 0, i11 = 0;  // offsets of layer 0 of the four taps
};

MarchingCubesJob::AlphamapSample MarchingCubesJob::SampleAt(af::Vector2 uv) const {
    AlphamapSample s;
    const int lw = localAlphamapsSize.x, lh = localAlphamapsSize.y, layers = localAlphamapsSize.z;
    if (alphamaps == nullptr || lw <= 0 || lh <= 0 || layers <= 0) return s;
    const int w = alphamapsSize.x, h = alphamapsSize.y;
    // Coordinates 0 to 1 span the first to the last sample. With w = 513, uv.x = 1 gives px = 512;
    // ix is held at 511 and fx becomes 1, so the last sample gets full weight and no tap lies
    // beyond it.
    const float px = uv.x * static_cast<float>(w - 1);
    const float py = uv.y * static_cast<float>(h - 1);
    const int ix = FloorClamped(px, w - 2);
    const int iy = FloorClamped(py, h - 2);
    s.fx = px - static_cast<float>(ix);
    s.fy = py - static_cast<float>(iy);
    // A block narrower than two samples repeats its last sample instead of reading past it.
    const int lx = ClampInt(ix - alphamapOrigin.x, 0, lw >= 2 ? lw - 2 : 0);
    // A position outside the block falls back to the nearest pair of samples, while fx and fy keep
    // the fraction found on the whole terrain's grid.
    const int ly = ClampInt(iy - alphamapOrigin.y, 0, lh >= 2 ? lh - 2 : 0);
    const int lx1 = lx + 1 < lw ? lx + 1 : lx;
    const int ly1 = ly + 1 < lh ? ly + 1 : ly;
    // The x sample is the outer index and layers are adjacent. With lh = 10, 4 layers, lx = 2 and
    // ly = 3, i00 is 23 * 4 = 92, i01 is 96 and i10 is 132.
    s.i00 = (lx * lh + ly) * layers;
    s.i10 = (lx1 * lh + ly) * layers;
    s.i01 = (lx * lh + ly1) * layers;
    s.i11 = (lx1 * lh + ly1) * layers;
    s.valid = true;
    return s;
}

af::Vector4 MarchingCubesJob::GetControlAt(const AlphamapSample& s, int k) const {
    af::Vector4 out;
    if (!s.valid) return out;
    const int layers = localAlphamapsSize.z;
    const float fx = s.fx, fy = s.fy;
    for (int c = 0; c < 4; ++c) {
        const int layer = 4 * k + c;
        // Layers the terrain lacks keep the default component: with 6 layers, k = 1 fills x and y
        // and stops.
        if (layer >= layers) break;
        const float a00 = alphamaps[s.i00 + layer], a10 = alphamaps[s.i10 + layer];
        const float a01 = alphamaps[s.i01 + layer], a11 = alphamaps[s.i11 + layer];
        out[c] = (1 - fy) * ((1 - fx) * a00 + fx * a10) + fy * ((1 - fx) * a01 + fx * a11);
    }
    return out;
}

af::Vector4 MarchingCubesJob::GetControlAt(af::Vector2 uv, int k) const {
    return GetControlAt(SampleAt(uv), k);
}

af::Vector4 MarchingCubesJob::GetControlFor(uint32_t first, uint32_t second, float lerp, int k) {
    af::Vector4 out;
    for (int c = 0; c < 4; ++c) {
        const uint32_t layer = static_cast<uint32_t>(4 * k + c);
        // With first = 1, second = 6 and lerp = 0.25, k = 0 gives (0, 0.75, 0, 0) and k = 1 gives
        // (0, 0, 0.25, 0).
        out[c] = layer == first ? 1.0f - lerp : (layer == second ? lerp : 0.0f);
    }
    return out;
}

float MarchingCubesJob::EncodeToFloat(af::Vector4 c) {
    // Each weight becomes one byte, and dividing by 2^32 brings the whole into the 0 to 1 range.
    // For (0.5, 0, 0, 0) the top byte is 127 and the result is 127 / 256 = 0.49609375.
    const uint32_t packed =
        (Quantize255(c.x) << 24) + (Quantize255(c.y) << 16) + (Quantize255(c.z) << 8) + Quantize255(c.w);
    return static_cast<float>(packed) / 4294967296.0f;
}

// Unaltered voxels (codes 0, 1) imitate the terrain, so they show its own weights under the vertex;
// altered ones show their two textures.
af::Vector4 MarchingCubesJob::ControlFor(const AlphamapSample& s, const Voxel& voxel, int k) const {
    if (voxel.Alteration() >= Voxel::NearBelowSurface)
        return GetControlFor(voxel.FirstTextureIndex(), voxel.SecondTextureIndex(),
                             voxel.NormalizedTextureLerp(), k);
    return GetControlAt(s, k);
}

void MarchingCubesJob::FillChannels(EdgeVertex& v, const Voxel& voxel) const {
    // The position must already be set and scaled. A chunk at x = 64 with a vertex at 8 on a
    // terrain 256 wide gives 72 / 256 = 0.28125; height plays no part.
    v.uv = af::Vector2((chunkWorldPosition.x + v.position.x) * uvScale.x,
                       (chunkWorldPosition.z + v.position.z) * uvScale.y);
    FillWeights(v, voxel, materialType == TerrainMaterialType::PackedSplatShader);
}

void MarchingCubesJob::FillWeights(EdgeVertex& v, const Voxel& voxel, bool packed) const {
    const bool altered = voxel.Alteration() >= Voxel::NearBelowSurface;
    // An altered voxel's weights come from its own textures, so the splat lookup is skipped.
    // Otherwise the taps are found once and reused for every control vector.
    const AlphamapSample s = altered ? AlphamapSample{} : SampleAt(v.uv);
    if (!packed) {
        for (int k = 0; k < 4; ++k)
            v.channel[k] = ControlFor(s, voxel, k);
        return;
    }
    // The packed form covers 32 layers, four to a float, where the plain form above covers 16 with
    // a full float each.
    float enc[8];
    for (int k = 0; k < 8; ++k)
        enc[k] = EncodeToFloat(ControlFor(s, voxel, k));
    // For altered voxels the last slot carries wetness, puddles, streams and lava in place of
    // layers 28 to 31.
    const float extra = altered
                            ? EncodeToFloat({voxel.NormalizedWetnessWeight(), voxel.NormalizedPuddlesWeight(),
                                             voxel.NormalizedStreamsWeight(), voxel.NormalizedLavaWeight()})
                            : enc[7];
    v.channel[0] = af::Vector4(enc[0], enc[1], enc[2], enc[3]);
    v.channel[1] = af::Vector4(0, 0, enc[4], enc[5]);
    v.channel[2] = af::Vector4(0, 0, enc[6], extra);
    // The packed shader ignores channel 3; zero it so no stale weights of an earlier chunk get uploaded.
    v.channel[3] = af::Vector4();
}

// Rewrites only the texture coordinate and the weights of an existing slot; its position, normal
// and info stay. The index is not checked against bufferSize.
void MarchingCubesJob::ComputeUVsAndColor(int vertIndex, af::Vector3 vertex, const Voxel& voxel) const {
    EdgeVertex v;
    v.position = vertex;
    FillChannels(v, voxel);
    WriteChannels(vertIndex, v);
}

// Takes the coordinate as given and packs whatever materialType says, unlike ComputeUVsAndColor,
// which derives both.
void MarchingCubesJob::ComputeUVsAndColorPacked(int vertIndex, af::Vector2 uv, const Voxel& voxel) const {
    EdgeVertex v;
    v.uv = uv;
    FillWeights(v, voxel, true);
    WriteChannels(vertIndex, v);
}

}  // namespace burrow
