#pragma once
// Marching-cubes extraction of one chunk's surface at one level of detail.
//
// The job is plain data shared read-only by every worker: a view of the chunk's voxels and splat
// block, the lookup tables, two atomic counters and the output arrays. Each cell of the lattice
// (origin a multiple of `lod`) turns into up to five triangles. Vertices are never shared between
// cells: every cell writes its own vertex for each crossed edge. What the cells of one lattice edge
// (up to four) do share is the work: the edge's vertex (position, normal, info, texture coordinate,
// weights) is computed once, from the edge's lower lattice end to its upper end, and copied into
// each cell that uses it; corner normals are computed once per lattice point.
//
//   MarchingCubesJob job = ...;           // fill the fields and slabPlan (BuildMesh does this)
//   job.PlanSlabs();                      // on the caller: masks, cells, vertex slots
//   job.SplitBatches(2);                  // then give it slabScratch for BatchCount() batches
//   af::jobs::ParallelForBatches(job.BatchCount(), 1, [&](int b, int) { job.ExecuteBatch(b); });
//   int vertices = job.VertexCount(), indices = job.IndexCount();
//
// The slab walk condenses the lattice rows along z into two bit masks (inside, altered), so the
// untouched bulk of a chunk costs a few bit operations per row of cells instead of eight voxel reads
// per cell. The plan gives every slab its vertex slots up front; a batch walks its cell slabs in
// order and keeps the edge vertices of the lattice plane two slabs share; each slab takes its
// triangle slots in one counter bump, so workers do not take turns on a counter per cell. Execute(index) is
// the plain per-cell form over any voxel index; both give the same triangles with the same vertex channels.
//
// Output buffers hold `bufferSize` entries (MarchingCubesJob::Out::Size). A chunk whose surface
// would need more vertices or indices never writes past them: the cell that runs out drops its
// triangles, `overflowed` is set, every later slab or cell emits nothing, and the counts are capped
// to the slots actually written, so the mesh holds what was built before the limit.
#include <atomic>
#include <cstdint>
#include <memory>

#include "burrow/core/vector2i.h"
#include "burrow/core/vector3i.h"
#include "burrow/core/voxel.h"
#include "burrow/meshing/row_masks.h"
#include "burrow/meshing/terrain_material_type.h"
#include "platform/math/vector.h"

namespace af {
class TerrainData;
}

namespace burrow {

struct SlabScratch;
struct SlabPlan;

// The eight corner normals of one cell (N0…N7 by corner number).
struct WorkNorm {
    af::Vector3 N[8];
};

// One vertex position per edge (V0…V11 by edge number).
struct WorkVert {
    af::Vector3 V[12];
};

// The vertex index given to each edge's vertex (Vi0…Vi11); an edge outside 0–11 reads -1.
struct WorkVertIndices {
    int Vi[12];
    int Get(int edge) const { return edge >= 0 && edge < 12 ? Vi[edge] : -1; }
};

struct MarchingCubesJob {
    // The nine long-lived output arrays, Size entries each (uninitialised until written).
    struct Out {
        static constexpr int Size = 65532;  // a multiple of 3: whole triangles fit exactly
        std::unique_ptr<af::Vector3[]> outVertices;
        std::unique_ptr<af::Vector3[]> outNormals;
        std::unique_ptr<uint32_t[]> outInfos;
        std::unique_ptr<int[]> outTriangles;
        std::unique_ptr<af::Vector2[]> outUV1s;
        std::unique_ptr<af::Vector4[]> outColors;
        std::unique_ptr<af::Vector4[]> outUV2s;
        std::unique_ptr<af::Vector4[]> outUV3s;
        std::unique_ptr<af::Vector4[]> outUV4s;

        static Out New();
        void Dispose();
        bool IsCreated() const { return outVertices != nullptr; }
    };

    int SizeVox = 0;                              // voxels per chunk edge
    int SizeVox2 = 0;                             // SizeVox squared
    const int* edgeTable = nullptr;               // 256 edge masks
    const int (*triTable)[16] = nullptr;          // 256 rows of edge triples ended by -1
    const af::Vector3* corners = nullptr;         // 8 corner offsets
    const Voxel* voxels = nullptr;                // SizeVox^3, voxel-index order; read only
    const float* alphamaps = nullptr;             // local splat block, (u * height + v) * layers + layer
    Vector2i alphamapsSize;                       // whole terrain alphamap width, height (samples)
    Vector3i localAlphamapsSize;                  // local block width, height, layer count
    std::atomic<int>* vertexCounter = nullptr;    // next vertex index (a cell takes one per crossed edge)
    std::atomic<int>* triangleCounter = nullptr;  // next triangle index slot (three per triangle)
    af::Vector3* outVertices = nullptr;           // chunk-local positions, world units
    af::Vector3* outNormals = nullptr;            // unit normals (zero where the field is flat)
    int* outTriangles = nullptr;                  // three vertex indices per triangle
    uint32_t* outInfos = nullptr;                 // Alteration code chosen for each vertex
    af::Vector2* outUV1s = nullptr;               // terrain texture coordinates
    af::Vector4* outColors = nullptr;             // control vector 0 (layers 0-3)
    af::Vector4* outUV2s = nullptr;               // control vector 1 (layers 4-7)
    af::Vector4* outUV3s = nullptr;               // control vector 2 (layers 8-11)
    af::Vector4* outUV4s = nullptr;               // control vector 3 (layers 12-15)
    af::Vector3 chunkWorldPosition;               // chunk origin relative to the terrain
    af::Vector3 scale{1, 1, 1};                   // (heightmapScale.x, 1, heightmapScale.z)
    af::Vector2 uvScale{1, 1};                    // (1 / terrain width, 1 / terrain length)
    Vector2i alphamapOrigin;                      // alphamap sample of the local block's (0, 0)
    int lod = 1;                                  // cell step: 1, 2 or 4
    TerrainMaterialType materialType = TerrainMaterialType::Standard;
    float Isovalue = 0;       // level used to place vertices on edges
    uint8_t AlteredOnly = 1;  // 1: skip cells whose eight corners are all Unaltered
    uint8_t FullOutput = 1;   // 1: also write infos, texture coordinates and weights

    int bufferSize = Out::Size;               // entries in every output array
    std::atomic<bool>* overflowed = nullptr;  // set once a vertex or index did not fit
    // When set (with FullOutput), vertices that imitate the terrain (info code 0 or 1) take its
    // interpolated normal at their texture coordinate instead of the field's; else the field's.
    const af::TerrainData* terrainNormals = nullptr;

    // Slab walk: the plan (PlanSlabs fills it) and one scratch per batch (batch b uses
    // slabScratch[b]; SlabScratch::Prepare sizes them).
    static constexpr int kMaxMaskedSizeVox = 64;  // a row mask has 64 bits
    SlabPlan* slabPlan = nullptr;
    SlabScratch* slabScratch = nullptr;
    uint64_t cellOrigins = 0;  // bit z set for every cell origin z along a row (PlanSlabs)

    // Points every output array at `out`.
    void SetOutput(Out& out);

    // Cells per axis at this level of detail (32, 16, 8 for the default chunk at lod 1, 2, 4).
    int CellsPerAxis() const;
    // Whether the slab walk can run (plan given, chunk edge at most 64 voxels); else use Execute.
    // ExecuteBatch also needs slabScratch for every batch.
    bool CanWalkSlabs() const;
    // On the calling thread, once the fields are set: row masks, the cells to mesh and every slab's
    // vertex slots. Returns the number of vertices the build will write (before the buffer limit).
    int PlanSlabs();
    // Cuts the planned slabs into at most `batches` batches of about equal vertex counts.
    void SplitBatches(int batches);
    int BatchCount() const;
    // Every cell of batch `batch`, with slabScratch[batch].
    void ExecuteBatch(int batch) const;
    // One candidate cell origin given as a voxel index; indices that are not a cell do nothing.
    void Execute(int index) const;

    // Written entries, capped to the buffers.
    int VertexCount() const;
    int IndexCount() const;

    // p1 when vA is on the surface, p2 when vB is, else the linear crossing of Isovalue.
    af::Vector3 VertexInterp(af::Vector3 p1, af::Vector3 p2, const Voxel& vA, const Voxel& vB) const;
    // Triangles a collider's preprocessing would reject: two corners within 1e-5 per component, or all
    // three on one line (cross product zero within 1e-5).
    static bool IsDegenerate(af::Vector3 p0, af::Vector3 p1, af::Vector3 p2);
    // The endpoint whose textures a vertex shows: higher Alteration code, then smaller |Value|, then vB.
    static const Voxel& VertexInfo(const Voxel& vA, const Voxel& vB);

    // Texture coordinate and weight channels of vertex `vertIndex` at chunk-local `vertex`.
    void ComputeUVsAndColor(int vertIndex, af::Vector3 vertex, const Voxel& voxel) const;
    void ComputeUVsAndColorPacked(int vertIndex, af::Vector2 uv, const Voxel& voxel) const;

    // One edge's vertex with every channel, as each cell using the edge writes it.
    struct EdgeVertex {
        af::Vector3 position;  // chunk-local, world units
        af::Vector3 normal;    // the field's, or the terrain's (terrainNormals)
        uint32_t info = 0;     // Alteration code of the information voxel
        uint32_t flags = 0;    // kOrientationMatters
        af::Vector2 uv;
        af::Vector4 channel[4];  // outColors, outUV2s, outUV3s, outUV4s
    };
    // Set on an edge whose vertex depends on which end comes first: both ends within 1e-5 of the
    // surface (the first end is taken), or a tie of the information rule (the second end wins) between
    // ends with different textures. Cells that walk such an edge from its upper end compute their own.
    static constexpr uint32_t kOrientationMatters = 1;
    // Terrain weights of layers 4k..4k+3 under normalised terrain position uv (bilinear).
    af::Vector4 GetControlAt(af::Vector2 uv, int k) const;
    // Weights of layers 4k..4k+3 for a voxel showing `first` and `second` blended by `lerp`.
    static af::Vector4 GetControlFor(uint32_t first, uint32_t second, float lerp, int k);
    // Four weights in [0, 1] packed into one float, 8 bits each, x in the top byte.
    static float EncodeToFloat(af::Vector4 c);

private:
    struct AlphamapSample;
    AlphamapSample SampleAt(af::Vector2 uv) const;
    af::Vector4 GetControlAt(const AlphamapSample& s, int k) const;
    af::Vector4 ControlFor(const AlphamapSample& s, const Voxel& voxel, int k) const;

    friend struct SlabWalker;
    af::Vector3 CornerNormal(int cx, int cy, int cz) const;
    // The vertex on the edge from lattice point `low` to low + lod along `axis` (0 x, 1 y, 2 z), with
    // the corners' normals; `reversed` walks it from the upper end.
    EdgeVertex MakeEdgeVertex(Vector3i low, int axis, bool reversed, af::Vector3 nLow,
                              af::Vector3 nHigh) const;
    void FillChannels(EdgeVertex& v, const Voxel& info) const;  // uv from the position, then weights
    void FillWeights(EdgeVertex& v, const Voxel& info, bool packed) const;
    void WriteChannels(int vi, const EdgeVertex& v) const {
        outUV1s[vi] = v.uv;
        outColors[vi] = v.channel[0];
        outUV2s[vi] = v.channel[1];
        outUV3s[vi] = v.channel[2];
        outUV4s[vi] = v.channel[3];
    }
    void WriteVertex(int vi, const EdgeVertex& v) const {
        outVertices[vi] = v.position;
        outNormals[vi] = v.normal;
        if (!FullOutput) return;
        outInfos[vi] = v.info;
        WriteChannels(vi, v);
    }
    void ProcessCell(int x, int y, int z, int cubeIndex) const;
    bool Overflowed() const { return overflowed != nullptr && overflowed->load(std::memory_order_relaxed); }
    void MarkOverflow() const;
};

}  // namespace burrow
