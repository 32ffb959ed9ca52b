#include "burrow/meshing/marching_cubes_job.h"

#include <bit>
#include <cmath>

#include "burrow/meshing/marching_cubes_tables.h"

namespace burrow {
namespace {

constexpr float kOnSurfaceEpsilon = 1e-5f;  // |Value| below this puts the vertex on the corner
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

// Triangles that a collider's preprocessing would reject: two corners in one place, or all three on
// one line.
inline bool IsDegenerate(af::Vector3 p0, af::Vector3 p1, af::Vector3 p2) {
    if (NearlyEqual(p0, p1) || NearlyEqual(p1, p2) || NearlyEqual(p0, p2)) return true;
    const af::Vector3 c = af::Vector3::Cross(p1 - p0, p2 - p0);
    return std::fabs(c.x) < kDegenerateEpsilon && std::fabs(c.y) < kDegenerateEpsilon &&
           std::fabs(c.z) < kDegenerateEpsilon;
}

inline uint32_t Quantize255(float v) {
    const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // NaN reads as 0
    return static_cast<uint32_t>(c * 255.0f);
}

// floor(v) clamped to [0, hi] (hi may be negative for a block narrower than two samples: then 0).
inline int FloorClamped(float v, int hi) {
    const float f = std::floor(v);
    if (!(f >= 0.0f) || hi <= 0) return 0;
    return f > static_cast<float>(hi) ? hi : static_cast<int>(f);
}

inline int ClampInt(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Output buffers

MarchingCubesJob::Out MarchingCubesJob::Out::New() {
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

void MarchingCubesJob::Out::Dispose() {
    *this = Out();
}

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
    return limit <= 0 || lod <= 0 ? 0 : (limit + lod - 1) / lod;
}

int MarchingCubesJob::VertexCount() const {
    const int n = vertexCounter->load();
    return n < bufferSize ? n : bufferSize;
}

int MarchingCubesJob::IndexCount() const {
    const int cap = bufferSize / 3 * 3;
    const int n = triangleCounter->load();
    return n < cap ? n : cap;
}

void MarchingCubesJob::MarkOverflow() const {
    if (overflowed != nullptr) overflowed->store(true, std::memory_order_relaxed);
}

bool MarchingCubesJob::CanWalkSlabs() const {
    return rowMasks != nullptr && SizeVox <= kMaxMaskedSizeVox;
}

void MarchingCubesJob::PrepareSlabWalk(int batches) {
    const int n = CellsPerAxis();
    cellOrigins = 0;
    for (int i = 0; i < n && i * lod < kMaxMaskedSizeVox; ++i)
        cellOrigins |= uint64_t{1} << (i * lod);
    if (batches < 1) batches = 1;
    slabsPerBatch = n <= 0 ? 1 : (n + batches - 1) / batches;
}

void MarchingCubesJob::ExecuteSlabs(int begin, int end) const {
    if (Overflowed()) return;
    const int n = CellsPerAxis();
    // This batch's own masks: lattice slabs begin..end, rows y = j * lod, at [slab - begin][y].
    RowMasks* masks = rowMasks + (begin / slabsPerBatch) * (slabsPerBatch + 1) * SizeVox;
    for (int s = begin; s <= end; ++s) {
        const int x = s * lod;
        RowMasks* slab = masks + (s - begin) * SizeVox;
        for (int j = 0; j <= n; ++j) {
            const int y = j * lod;
            slab[y] = ComputeRowMasks(voxels + x * SizeVox2 + y * SizeVox, SizeVox);
        }
    }
    for (int s = begin; s < end; ++s) {
        const RowMasks* low = masks + (s - begin) * SizeVox;
        const RowMasks* high = low + SizeVox;
        for (int j = 0; j < n; ++j) {
            const int y = j * lod;
            WalkRow(s * lod, y, low[y], high[y], low[y + lod], high[y + lod]);
            if (Overflowed()) return;
        }
    }
}

// A row of cells at (x, y) has its corners on four lattice rows: a (x, y), b (x+lod, y), c (x, y+lod)
// and d (x+lod, y+lod). Corners 0, 1, 4, 5 sit at z on a, b, c, d and corners 3, 2, 7, 6 at z+lod.
void MarchingCubesJob::WalkRow(int x, int y, const RowMasks& ma, const RowMasks& mb, const RowMasks& mc,
                               const RowMasks& md) const {
    const uint64_t a = ma.inside, b = mb.inside, c = mc.inside, d = md.inside;
    const uint64_t any = a | b | c | d, all = a & b & c & d;
    // Cells with corners on both sides: some inside, not all inside.
    uint64_t cells = (any | (any >> lod)) & ~(all & (all >> lod)) & cellOrigins;
    if (AlteredOnly) {
        const uint64_t alt = ma.altered | mb.altered | mc.altered | md.altered;
        cells &= alt | (alt >> lod);
    }
    while (cells != 0) {
        const int z = std::countr_zero(cells);
        cells &= cells - 1;
        const int z1 = z + lod;
        const int cube = static_cast<int>((a >> z) & 1) | static_cast<int>((b >> z) & 1) << 1 |
                         static_cast<int>((b >> z1) & 1) << 2 | static_cast<int>((a >> z1) & 1) << 3 |
                         static_cast<int>((c >> z) & 1) << 4 | static_cast<int>((d >> z) & 1) << 5 |
                         static_cast<int>((d >> z1) & 1) << 6 | static_cast<int>((c >> z1) & 1) << 7;
        ProcessCell(x, y, z, cube);
        if (Overflowed()) return;
    }
}

void MarchingCubesJob::Execute(int index) const {
    if (Overflowed()) return;
    const int x = index / SizeVox2;
    const int y = (index - x * SizeVox2) / SizeVox;
    const int z = index - x * SizeVox2 - y * SizeVox;
    const int limit = SizeVox - lod - 1;
    if (x >= limit || y >= limit || z >= limit || x % lod != 0 || y % lod != 0 || z % lod != 0) return;
    int cube = 0;
    bool altered = false;
    for (int i = 0; i < 8; ++i) {
        const Voxel& v = voxels[(x + lod * static_cast<int>(corners[i].x)) * SizeVox2 +
                                (y + lod * static_cast<int>(corners[i].y)) * SizeVox +
                                (z + lod * static_cast<int>(corners[i].z))];
        altered |= v.Alteration() != Voxel::Unaltered;
        if (v.Value < 0.0f) cube |= 1 << i;
    }
    if (AlteredOnly && !altered) return;
    if (cube == 0 || cube == 255) return;
    ProcessCell(x, y, z, cube);
}

// Forward difference with step 1 whatever the level of detail; the lattice spacing is not applied.
af::Vector3 MarchingCubesJob::CornerNormal(int cx, int cy, int cz) const {
    const int i = cx * SizeVox2 + cy * SizeVox + cz;
    const float vc = voxels[i].Value;
    return NormalizeOrZero(
        {voxels[i + SizeVox2].Value - vc, voxels[i + SizeVox].Value - vc, voxels[i + 1].Value - vc});
}

void MarchingCubesJob::ProcessCell(int x, int y, int z, int cubeIndex) const {
    const int edges = edgeTable[cubeIndex];
    if (edges == 0) return;
    int cornerIndex[8];
    for (int i = 0; i < 8; ++i) {
        cornerIndex[i] = (x + lod * static_cast<int>(corners[i].x)) * SizeVox2 +
                         (y + lod * static_cast<int>(corners[i].y)) * SizeVox +
                         (z + lod * static_cast<int>(corners[i].z));
    }
    // Normals only at corners that an active edge uses.
    const auto& kEdgeCorners = MarchingCubesTables::ConstEdgeCorners;
    int usedCorners = 0;
    for (int e = 0; e < 12; ++e)
        if (edges & (1 << e)) usedCorners |= (1 << kEdgeCorners[e][0]) | (1 << kEdgeCorners[e][1]);
    WorkNorm norm;
    for (int i = 0; i < 8; ++i) {
        if (usedCorners & (1 << i)) {
            norm.N[i] = CornerNormal(x + lod * static_cast<int>(corners[i].x),
                                     y + lod * static_cast<int>(corners[i].y),
                                     z + lod * static_cast<int>(corners[i].z));
        }
    }

    // One counter bump per cell for all its vertices and one for all its triangles: the same indices
    // as one bump per vertex or triangle, without the workers taking turns on the counter's cache
    // line for every entry. Every slot below the buffer size that a bump hands out is written.
    const af::Vector3 origin(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    const float step = static_cast<float>(lod);
    const int base =
        vertexCounter->fetch_add(std::popcount(static_cast<unsigned>(edges)), std::memory_order_relaxed);
    bool fits = true;
    WorkVert vert;
    WorkVertIndices vertIndices;
    int next = base;
    for (int e = 0; e < 12; ++e) {
        vertIndices.Vi[e] = -1;
        if (!(edges & (1 << e))) continue;
        const int vi = next++;
        if (vi >= bufferSize) {
            fits = false;  // the vertices that fit stay, unused; this cell's triangles are dropped
            break;
        }
        const int ca = kEdgeCorners[e][0], cb = kEdgeCorners[e][1];
        const Voxel& vA = voxels[cornerIndex[ca]];
        const Voxel& vB = voxels[cornerIndex[cb]];
        const af::Vector3 local = VertexInterp(corners[ca], corners[cb], vA, vB);
        const af::Vector3 position = af::Vector3::Scale(local * step + origin, scale);
        outVertices[vi] = position;
        outNormals[vi] = NormalizeOrZero(VertexInterp(norm.N[ca], norm.N[cb], vA, vB));
        vert.V[e] = position;
        vertIndices.Vi[e] = vi;
        if (FullOutput) {
            const Voxel& info = VertexInfo(vA, vB);
            outInfos[vi] = info.Alteration();
            ComputeUVsAndColor(vi, position, info);
        }
    }
    if (!fits) {
        MarkOverflow();
        return;
    }

    const int* tri = triTable[cubeIndex];
    int kept[5][3];
    int count = 0;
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

af::Vector3 MarchingCubesJob::VertexInterp(af::Vector3 p1, af::Vector3 p2, const Voxel& vA,
                                           const Voxel& vB) const {
    if (std::fabs(vA.Value) < kOnSurfaceEpsilon) return p1;
    if (std::fabs(vB.Value) < kOnSurfaceEpsilon) return p2;
    const float t = (Isovalue - vA.Value) / (vB.Value - vA.Value);
    return p1 + (p2 - p1) * t;
}

const Voxel& MarchingCubesJob::VertexInfo(const Voxel& vA, const Voxel& vB) {
    const uint32_t a = vA.Alteration(), b = vB.Alteration();
    if (a != b) return a > b ? vA : vB;
    return std::fabs(vA.Value) < std::fabs(vB.Value) ? vA : vB;
}

// ---------------------------------------------------------------------------------------------
// Texture coordinates and splat weights

struct MarchingCubesJob::AlphamapSample {
    bool valid = false;
    float fx = 0, fy = 0;
    int i00 = 0, i10 = 0, i01 = 0, i11 = 0;  // offsets of layer 0 of the four taps
};

MarchingCubesJob::AlphamapSample MarchingCubesJob::SampleAt(af::Vector2 uv) const {
    AlphamapSample s;
    const int lw = localAlphamapsSize.x, lh = localAlphamapsSize.y, layers = localAlphamapsSize.z;
    if (alphamaps == nullptr || lw <= 0 || lh <= 0 || layers <= 0) return s;
    const int w = alphamapsSize.x, h = alphamapsSize.y;
    const float px = uv.x * static_cast<float>(w - 1);
    const float py = uv.y * static_cast<float>(h - 1);
    const int ix = FloorClamped(px, w - 2);
    const int iy = FloorClamped(py, h - 2);
    s.fx = px - static_cast<float>(ix);
    s.fy = py - static_cast<float>(iy);
    // A block narrower than two samples repeats its last sample instead of reading past it.
    const int lx = ClampInt(ix - alphamapOrigin.x, 0, lw >= 2 ? lw - 2 : 0);
    const int ly = ClampInt(iy - alphamapOrigin.y, 0, lh >= 2 ? lh - 2 : 0);
    const int lx1 = lx + 1 < lw ? lx + 1 : lx;
    const int ly1 = ly + 1 < lh ? ly + 1 : ly;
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
        out[c] = layer == first ? 1.0f - lerp : (layer == second ? lerp : 0.0f);
    }
    return out;
}

float MarchingCubesJob::EncodeToFloat(af::Vector4 c) {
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

void MarchingCubesJob::ComputeUVsAndColor(int vertIndex, af::Vector3 vertex, const Voxel& voxel) const {
    const af::Vector2 uv((chunkWorldPosition.x + vertex.x) * uvScale.x,
                         (chunkWorldPosition.z + vertex.z) * uvScale.y);
    outUV1s[vertIndex] = uv;
    if (materialType == TerrainMaterialType::PackedSplatShader) {
        ComputeUVsAndColorPacked(vertIndex, uv, voxel);
        return;
    }
    const bool altered = voxel.Alteration() >= Voxel::NearBelowSurface;
    const AlphamapSample s = altered ? AlphamapSample{} : SampleAt(uv);
    outColors[vertIndex] = ControlFor(s, voxel, 0);
    outUV2s[vertIndex] = ControlFor(s, voxel, 1);
    outUV3s[vertIndex] = ControlFor(s, voxel, 2);
    outUV4s[vertIndex] = ControlFor(s, voxel, 3);
}

void MarchingCubesJob::ComputeUVsAndColorPacked(int vertIndex, af::Vector2 uv, const Voxel& voxel) const {
    const bool altered = voxel.Alteration() >= Voxel::NearBelowSurface;
    const AlphamapSample s = altered ? AlphamapSample{} : SampleAt(uv);
    float enc[8];
    for (int k = 0; k < 8; ++k)
        enc[k] = EncodeToFloat(ControlFor(s, voxel, k));
    const float extra = altered
                            ? EncodeToFloat({voxel.NormalizedWetnessWeight(), voxel.NormalizedPuddlesWeight(),
                                             voxel.NormalizedStreamsWeight(), voxel.NormalizedLavaWeight()})
                            : enc[7];
    outColors[vertIndex] = af::Vector4(enc[0], enc[1], enc[2], enc[3]);
    outUV2s[vertIndex] = af::Vector4(0, 0, enc[4], enc[5]);
    outUV3s[vertIndex] = af::Vector4(0, 0, enc[6], extra);
    // The packed shader ignores channel 3; zero it so no stale weights of an earlier chunk get uploaded.
    outUV4s[vertIndex] = af::Vector4();
}

}  // namespace burrow
