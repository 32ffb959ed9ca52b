#pragma once
// Builds a chunk's surface meshes: runs the marching-cubes job over the chunk's voxels and assembles
// the result into an af::Mesh.
//
//   ChunkMeshSource src = chunk.MeshSource();      // views of the chunk's arrays + terrain numbers
//   af::Mesh mesh;
//   if (BuildVisualMesh(src, 2, mesh)) Show(mesh);  // false: nothing to show at this level
//
// Filling a mesh that already held a mesh of this size does not allocate: the job buffers, the
// staging arrays and the weight lists are pooled for the process and the mesh keeps its storage.
// Builds share those pools, so they run one after another on the main thread (a build started while
// another runs is refused with a log line). The job itself runs on the worker threads and the call
// blocks until it is done.
#include <cstddef>
#include <memory>

#include "burrow/core/chunk_grid.h"
#include "burrow/core/vector2i.h"
#include "burrow/core/vector3i.h"
#include "burrow/core/voxel.h"
#include "burrow/meshing/marching_cubes_job.h"
#include "burrow/meshing/terrain_material_type.h"
#include "platform/math/vector.h"
#include "platform/mesh/mesh.h"
#include "platform/terrain/terrain_data.h"

namespace burrow {

// What the mesher reads from one chunk and its terrain system. Plain views: the owner keeps the arrays
// alive and unchanged while a build runs.
struct ChunkMeshSource {
    const ChunkGrid* grid = nullptr;   // sizes, heightmapScale, chunk box
    const Voxel* voxels = nullptr;     // grid->SizeVox()^3 voxels, voxel-index order
    size_t voxelCount = 0;             // entries behind `voxels`; 0: not given (taken as SizeVox^3)
    Vector3i chunkPosition;            // names the chunk in log lines
    af::Vector3 chunkWorldPosition;    // chunk origin relative to the terrain
    af::Vector2 terrainSize{1, 1};     // terrain width (x) and length (z), world units
    Vector2i alphamapsSize;            // whole terrain alphamap width and height, samples
    const float* alphamaps = nullptr;  // the chunk's local splat block (may be null: no weights)
    size_t alphamapCount = 0;          // floats behind `alphamaps`; 0: not given (taken as the block size)
    Vector3i alphamapArraySize;        // block width, height, layers
    Vector2i alphamapArrayOrigin;      // alphamap sample of the block's (0, 0)
    TerrainMaterialType materialType = TerrainMaterialType::Standard;
    const af::TerrainData* terrainData = nullptr;  // normals of imitated terrain; null: keep extracted ones
};

// Counts of one extraction, left in the pooled output buffers.
struct ExtractionResult {
    int vertexCount = 0;
    int indexCount = 0;  // three per triangle
    bool overflowed = false;
    bool refused = false;                // bad source or a build already running
    bool terrainNormalsApplied = false;  // imitated-terrain vertices already carry the terrain's normal
};

// Runs the job for `lod` (1 or less means 1) and leaves its output in the pool's buffers. Logs one
// line naming the chunk when the surface did not fit the buffers.
ExtractionResult Extract(const ChunkMeshSource& src, int lod, float isovalue, bool alteredOnly,
                         bool fullOutput);

// Extraction plus assembly into `mesh` (through ToMesh, or ToMeshSimple when `colliderMesh`). Returns
// false and leaves `mesh` empty when there is nothing to show.
bool BuildMesh(const ChunkMeshSource& src, int lod, float isovalue, bool alteredOnly, bool colliderMesh,
               af::Mesh& mesh);
// The same into a new mesh; nullptr when there is nothing to show.
std::unique_ptr<af::Mesh> BuildMesh(const ChunkMeshSource& src, int lod, float isovalue, bool alteredOnly,
                                    bool colliderMesh);
// The engine's mesh build: BuildMesh(lod, 0, true, false).
bool BuildVisualMesh(const ChunkMeshSource& src, int lod, af::Mesh& mesh);
std::unique_ptr<af::Mesh> BuildVisualMesh(const ChunkMeshSource& src, int lod);

// Full mesh from the job output: every channel, the chunk box as bounds, tangents for the tangent
// shader. False (mesh emptied) when vertexCount < 3 or indexCount < 1. `terrainNormalsApplied`: the
// extraction already gave imitated-terrain vertices the terrain's normal.
bool ToMesh(const ChunkMeshSource& src, const MarchingCubesJob::Out& out, int vertexCount, int indexCount,
            af::Mesh& mesh, bool terrainNormalsApplied = false);
// Positions, normals and triangles only, with bounds from the vertices. False when vertexCount < 3 or
// indexCount < 3.
bool ToMeshSimple(const MarchingCubesJob::Out& out, int vertexCount, int indexCount, af::Mesh& mesh);
// Copies the job output into `mesh`; vertices that imitate the terrain (info code 0 or 1) take the
// terrain's normal so the seam does not show in the lighting (here, through a staging array, unless
// the extraction already did it: `terrainNormalsApplied`).
void AddVertexData(af::Mesh& mesh, const MarchingCubesJob::Out& out, int vertexCount, int indexCount,
                   const ChunkMeshSource& src, bool terrainNormalsApplied = false);

}  // namespace burrow
