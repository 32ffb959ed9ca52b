/*
 * Builds render and collider meshes from a chunk's voxels. A build claims a process-wide flag,
 * checks its source, runs MarchingCubesJob into pooled buffers and then copies the counted part of
 * them into the mesh. Render meshes go through ToMesh and AddVertexData, collider meshes through
 * ToMeshSimple with positions, normals and triangles alone. The buffers belong to the pool and
 * serve one build after another, so the flag has to stay claimed until the copy is done. A refused
 * or empty build leaves no geometry in the mesh.
 */
#include "burrow/meshing/chunk_mesher.h"

#include <algorithm>
#include <atomic>

#include "burrow/core/chunk_names.h"
#include "burrow/meshing/direct_mesh_access.h"
#include "burrow/meshing/native_collections_pool.h"
#include "platform/jobs/jobs.h"
#include "platform/log/log.h"

namespace burrow {
namespace {

constexpr int kIndicesPerBatch = 4;
constexpr int kMinSlabsPerBatch = 8;
// A built vertex with every channel costs about 30 ns on one thread (BM_MeshEqualWork).
constexpr double kMicrosecondsPerVertex = 0.03;

// Every build shares the pooled job output and staging arrays; this marks one as running.
std::atomic<bool> g_building{false};

// A try-lock for the scope: a second build does not wait, it finds owns() false and must give up
// before touching the pool.
class BuildGuard {
public:
    explicit BuildGuard(const ChunkMeshSource& src) {
        // exchange hands back the old value, so of several callers just one sees false and becomes
        // the owner. Acquire pairs with the release in the destructor, which makes the previous
        // build's writes visible to the next.
        owns_ = !g_building.exchange(true, std::memory_order_acquire);
        if (!owns_) {
            af::log::Get("burrow")->error("mesh build of {} refused: another mesh build is still running",
                                          GetChunkName(src.chunkPosition));
        }
    }
    ~BuildGuard() {
        // A refused guard must leave the flag alone, or it would let a third build in while the
        // owner is still working.
        if (owns_) g_building.store(false, std::memory_order_release);
    }
    // A copy would clear the flag a second time, perhaps during another build.
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;
    bool owns() const { return owns_; }

private:
    bool owns_ = false;
};

bool ValidSource(const ChunkMeshSource& src) {
    if (src.grid == nullptr || src.voxels == nullptr || src.grid->SizeVox() < 3) {
        af::log::Get("burrow")->error("mesh build of {} refused: the chunk has no voxels",
                                      GetChunkName(src.chunkPosition));
        return false;
    }
    const size_t n = static_cast<size_t>(src.grid->SizeVox());
    // A voxelCount of 0 skips the check, as no size was stated. The product is taken in size_t; a
    // SizeVox of 35 needs 42875 voxels.
    if (src.voxelCount != 0 && src.voxelCount != n * n * n) {
        af::log::Get("burrow")->error("mesh build of {} refused: {} voxels instead of {}",
                                      GetChunkName(src.chunkPosition), src.voxelCount, n * n * n);
        return false;
    }
    return true;
}

// A splat block smaller than its stated size would be read past its end: mesh without weights.
bool ValidAlphamaps(const ChunkMeshSource& src) {
    if (src.alphamaps == nullptr) return false;
    const Vector3i s = src.alphamapArraySize;
    // A block of 16 by 16 by 8 needs 2048 weights. A side of zero or less makes needed 0, and a
    // stated count of 0 is taken as unknown; both pass.
    const size_t needed = s.x > 0 && s.y > 0 && s.z > 0 ? size_t(s.x) * size_t(s.y) * size_t(s.z) : 0;
    if (src.alphamapCount == 0 || src.alphamapCount >= needed) return true;
    af::log::Get("burrow")->error("splat block of {} holds {} weights, {} expected; meshing without weights",
                                  GetChunkName(src.chunkPosition), src.alphamapCount, needed);
    return false;
}

// `terrainNormals`: vertices imitating the terrain take its normal in the job (once per edge) rather
// than in AddVertexData (once per vertex).
ExtractionResult ExtractUnguarded(const ChunkMeshSource& src, int lod, float isovalue, bool alteredOnly,
                                  bool fullOutput, bool terrainNormals = false) {
    // The caller must hold a BuildGuard. The result carries counts and flags only; the geometry
    // itself stays in the pool's output.
    ExtractionResult result;
    if (!ValidSource(src)) {
        result.refused = true;
        return result;
    }
    NativeCollectionsPool& pool = NativeCollectionsPool::Instance();
    // Each on its own cache line: every worker bumps both counters and reads the flag per cell.
    alignas(64) std::atomic<int> vertexCounter{0};
    alignas(64) std::atomic<int> triangleCounter{0};
    alignas(64) std::atomic<bool> overflowed{false};

    MarchingCubesJob job;
    job.SizeVox = src.grid->SizeVox();
    job.SizeVox2 = job.SizeVox * job.SizeVox;
    job.edgeTable = pool.GetMCEdgeTable();
    job.triTable = pool.GetMCTriTable();
    job.corners = pool.GetMCCorners();
    job.voxels = src.voxels;
    job.alphamaps = ValidAlphamaps(src) ? src.alphamaps : nullptr;
    job.alphamapsSize = src.alphamapsSize;
    job.localAlphamapsSize = src.alphamapArraySize;
    job.vertexCounter = &vertexCounter;
    job.triangleCounter = &triangleCounter;
    job.SetOutput(pool.GetMCOut());
    job.chunkWorldPosition = src.chunkWorldPosition;
    job.scale = af::Vector3(src.grid->heightmapScale.x, 1, src.grid->heightmapScale.z);
    // A terrain side of 0 gives scale 0 instead of a division by zero.
    job.uvScale = af::Vector2(src.terrainSize.x != 0 ? 1.0f / src.terrainSize.x : 0.0f,
                              src.terrainSize.y != 0 ? 1.0f / src.terrainSize.y : 0.0f);
    job.alphamapOrigin = src.alphamapArrayOrigin;
    job.lod = lod <= 1 ? 1 : lod;
    job.materialType = src.materialType;
    job.Isovalue = isovalue;
    job.AlteredOnly = alteredOnly ? 1 : 0;
    job.FullOutput = fullOutput ? 1 : 0;
    job.overflowed = &overflowed;
    // Null when the caller did not ask, when the output is reduced or when there is no terrain.
    // terrainNormalsApplied is read from this pointer below, which tells AddVertexData whether
    // normals are still owed.
    job.terrainNormals = terrainNormals && fullOutput ? src.terrainData : nullptr;
    job.slabPlan = pool.GetMCSlabPlan();
    if (job.CanWalkSlabs()) {
        // The plan (on this thread) tells how many vertices the build writes, which is what its time
        // goes with. Below the jobs' threshold one batch runs here; above it, two batches per worker
        // of about equal vertex counts, none thinner than kMinSlabsPerBatch slabs.
        const double estimate = kMicrosecondsPerVertex * job.PlanSlabs();
        const int threads = af::jobs::ThreadCount();
        // With 32 cells per axis and 8 threads this gives 32 / 8 = 4 batches. Fewer than 8 cells
        // divide to 0, which the clamp lifts to 1.
        const int batches = estimate < af::jobs::kMinParallelMicroseconds || threads == 1
                                ? 1
                                : std::clamp(job.CellsPerAxis() / kMinSlabsPerBatch, 1, 2 * threads);
        // The order matters: the plan is made above and split here, and only then does
        // BatchCount() give the number that sizes both the scratch and the loop.
        job.SplitBatches(batches);
        job.slabScratch = pool.GetMCSlabScratch(job.BatchCount(), job.SizeVox);
        af::jobs::ParallelForBatches(job.BatchCount(), 1, estimate,
                                     [&job](int batch, int) { job.ExecuteBatch(batch); });
    } else {
        // Chunks wider than a row mask: every voxel index is a candidate cell origin.
        af::jobs::ParallelFor(job.SizeVox * job.SizeVox2, kIndicesPerBatch,
                              [&job](int i) { job.Execute(i); });
    }

    result.vertexCount = job.VertexCount();
    result.indexCount = job.IndexCount();
    result.overflowed = overflowed.load();
    result.terrainNormalsApplied = job.terrainNormals != nullptr;
    // Overflow is not a refusal: the mesh is still built from what fitted, and result.overflowed
    // tells the caller.
    if (result.overflowed) {
        af::log::Get("burrow")->warn(
            "mesh of {} at lod {} does not fit the {}-entry mesh buffers; keeping the first {} vertices and "
            "{} "
            "triangles",
            GetChunkName(src.chunkPosition), job.lod, MarchingCubesJob::Out::Size, result.vertexCount,
            result.indexCount / 3);
    }
    return result;
}

}  // namespace

ExtractionResult Extract(const ChunkMeshSource& src, int lod, float isovalue, bool alteredOnly,
                         bool fullOutput) {
    // The guard ends with this call, so the pooled output that the counts describe can be
    // overwritten as soon as another build starts.
    BuildGuard guard(src);
    if (!guard.owns()) {
        ExtractionResult refused;
        refused.refused = true;
        return refused;
    }
    return ExtractUnguarded(src, lod, isovalue, alteredOnly, fullOutput);
}

bool BuildMesh(const ChunkMeshSource& src, int lod, float isovalue, bool alteredOnly, bool colliderMesh,
               af::Mesh& mesh) {
    // Held until the function returns, so it also covers the copy out of the pool below.
    BuildGuard guard(src);
    if (!guard.owns()) {
        // Clearing keeps an older mesh's geometry from passing as the result.
        mesh.Clear();
        return false;
    }
    // ToMeshSimple reads no colours or UVs, so full output is requested for render meshes alone.
    const ExtractionResult r = ExtractUnguarded(src, lod, isovalue, alteredOnly, !colliderMesh, true);
    if (r.refused) {
        mesh.Clear();
        return false;
    }
    const MarchingCubesJob::Out& out = NativeCollectionsPool::Instance().GetMCOut();
    return colliderMesh ? ToMeshSimple(out, r.vertexCount, r.indexCount, mesh)
                        : ToMesh(src, out, r.vertexCount, r.indexCount, mesh, r.terrainNormalsApplied);
}

std::unique_ptr<af::Mesh> BuildMesh(const ChunkMeshSource& src, int lod, float isovalue, bool alteredOnly,
                                    bool colliderMesh) {
    auto mesh = std::make_unique<af::Mesh>();
    // Null stands for a refused build and for one without geometry alike.
    if (!BuildMesh(src, lod, isovalue, alteredOnly, colliderMesh, *mesh)) return nullptr;
    return mesh;
}

bool BuildVisualMesh(const ChunkMeshSource& src, int lod, af::Mesh& mesh) {
    return BuildMesh(src, lod, 0.0f, true, false, mesh);
}

std::unique_ptr<af::Mesh> BuildVisualMesh(const ChunkMeshSource& src, int lod) {
    return BuildMesh(src, lod, 0.0f, true, false);
}

bool ToMesh(const ChunkMeshSource& src, const MarchingCubesJob::Out& out, int vertexCount, int indexCount,
            af::Mesh& mesh, bool terrainNormalsApplied) {
    mesh.Clear();
    // Too little to draw: the mesh stays cleared and the caller gets false.
    if (vertexCount < 3 || indexCount < 1 || !out.IsCreated()) return false;
    AddVertexData(mesh, out, vertexCount, indexCount, src, terrainNormalsApplied);
    if (src.grid != nullptr) mesh.bounds = src.grid->GetChunkBounds();
    // Tangents are derived from positions, normals and UVs, so this has to come after
    // AddVertexData.
    if (src.materialType == TerrainMaterialType::TangentTerrainShader) mesh.RecalculateTangents();
    return true;
}

bool ToMeshSimple(const MarchingCubesJob::Out& out, int vertexCount, int indexCount, af::Mesh& mesh) {
    mesh.Clear();
    if (vertexCount < 3 || indexCount < 3 || !out.IsCreated()) return false;
    mesh.SetVertices(out.outVertices.get(), vertexCount);
    mesh.SetNormals(out.outNormals.get(), vertexCount);
    mesh.SetTriangles(out.outTriangles.get(), indexCount);
    mesh.RecalculateBounds();
    return true;
}

void AddVertexData(af::Mesh& mesh, const MarchingCubesJob::Out& out, int vertexCount, int indexCount,
                   const ChunkMeshSource& src, bool terrainNormalsApplied) {
    // Clamped to the size of the staging array that the normals may be copied into; a negative
    // count becomes 0.
    const int vc = std::clamp(vertexCount, 0, DirectMeshAccess::Size);
    const int ic = std::clamp(indexCount, 0, DirectMeshAccess::Size);
    // The mesh copies what it is given, so channels the assembly does not change go to it straight
    // from the job's buffers; only normals that still need the terrain's pass through a staging array.
    const af::Vector3* normals = out.outNormals.get();
    if (src.terrainData != nullptr && !terrainNormalsApplied) {
        af::Vector3* staged = DirectMeshAccess::NormalArray();
        std::copy_n(out.outNormals.get(), vc, staged);
        const uint32_t* infos = out.outInfos.get();
        const af::Vector2* uv0 = out.outUV1s.get();
        for (int i = 0; i < vc; ++i) {
            // Codes up to OnSurface belong to vertices that imitate the terrain, so they take its
            // normal at their UV and shade like it. Higher codes keep the normal from the job.
            if (infos[i] <= Voxel::OnSurface)
                staged[i] = src.terrainData->GetInterpolatedNormal(uv0[i].x, uv0[i].y);
        }
        normals = staged;
    }

    mesh.SetVertices(out.outVertices.get(), vc);
    mesh.SetNormals(normals, vc);
    mesh.SetColors(out.outColors.get(), vc);
    mesh.SetUVs(0, out.outUV1s.get(), vc);
    mesh.SetTriangles(out.outTriangles.get(), ic);

    if (src.materialType == TerrainMaterialType::HighDefinitionPipeline) {
        // This package reads control vector 1 as two 2-float channels; vectors 2 and 3 are not used.
        std::vector<af::Vector2>& xy = ListPool::Vector2List1();
        std::vector<af::Vector2>& zw = ListPool::Vector2List2();
        xy.resize(static_cast<size_t>(vc));
        zw.resize(static_cast<size_t>(vc));
        const af::Vector4* w = out.outUV2s.get();
        for (int i = 0; i < vc; ++i) {
            // A vector (1, 2, 3, 4) becomes (1, 2) on channel 2 and (3, 4) on channel 3.
            xy[i] = af::Vector2(w[i].x, w[i].y);
            zw[i] = af::Vector2(w[i].z, w[i].w);
        }
        mesh.SetUVs(1, static_cast<const af::Vector4*>(nullptr), 0);
        mesh.SetUVs(2, xy.data(), vc);
        mesh.SetUVs(3, zw.data(), vc);
        // Leaving here keeps the calls below from replacing channels 2 and 3 with control vectors
        // 2 and 3.
        return;
    }
    mesh.SetUVs(1, out.outUV2s.get(), vc);
    mesh.SetUVs(2, out.outUV3s.get(), vc);
    mesh.SetUVs(3, out.outUV4s.get(), vc);
}

}  // namespace burrow
