#pragma once
// The voxel store of one chunk: its voxels, the terrain data sampled under it, and the operations that
// generate and modify them. Plain data; the chunk's scene object owns one and calls it on the main
// thread. Every operation blocks until its worker job has finished, so the arrays are never seen
// half-processed.
//
//   VoxelChunk store;
//   store.Init(system, chunkPosition);
//   VoxelChunk::FeedHeights(system, store.voxelPosition, store.heightArray, store.verticalNormalArray);
//   store.FeedAlphamaps();
//   VoxelChunk::GenerateVoxels(system, store.heightArray, store.voxelPosition.y, store.voxelArray);
//   store.DoOperation(BrushType::Sphere, ActionType::Dig, 4, localPoint, 0.7f, 0, false, 1, false, false);
#include <span>
#include <vector>

#include "burrow/core/chunk_trigger_bounds.h"
#include "burrow/core/vector2i.h"
#include "burrow/core/vector3i.h"
#include "burrow/core/voxel.h"
#include "burrow/kernels/chunk_host.h"
#include "burrow/kernels/modification_parameters.h"
#include "platform/math/vector.h"

namespace burrow {

class VoxelChunk {
public:
    ChunkHost* burrow = nullptr;  // the owning terrain system; outlives its chunks
    int sizeVox = 0;
    int sizeOfMesh = 0;
    Vector3i chunkPosition;
    Vector3i voxelPosition;     // chunkPosition * sizeOfMesh
    af::Vector3 worldPosition;  // terrain-relative position of the chunk origin
    ChunkTriggerBounds bounds;
    std::vector<Voxel> voxelArray;           // sizeVox^3, voxel index order
    std::vector<float> heightArray;          // sizeVox^2, column order
    std::vector<float> verticalNormalArray;  // sizeVox^2
    std::vector<float> alphamapArray;        // (u * height + v) * layers + layer
    Vector3i alphamapArraySize;              // (width, height, layers)
    Vector2i alphamapArrayOrigin;
    std::vector<Voxel> voxelArrayBeforeSmooth;  // snapshot during a kernel modification; else empty

    // Binds to a system and a chunk position: sizes, positions and a virgin trigger box.
    void Init(ChunkHost* system, Vector3i chunkPos);

    ChunkTriggerBounds TriggerBounds() const { return bounds; }
    bool HasVoxels() const { return !voxelArray.empty(); }

    // --- terrain sampling and generation ---
    static void FeedHeights(const ChunkHost& burrowSystem, Vector3i chunkVoxelPosition,
                            std::vector<float>& heightArray, std::vector<float>& verticalNormalArray);
    void FeedAlphamaps();
    static void GenerateVoxels(const ChunkHost& burrowSystem, std::span<const float> heightArray,
                               int chunkAltitude, std::vector<Voxel>& voxelArray);
    // Unaltered voxels take the current terrain value again; altered ones keep theirs.
    void RefreshVoxels();

    // --- modification ---
    // `position` is relative to the chunk origin. Replaces the voxels, hands the hole votes to the
    // cutter (UnCut for Reset, Cut otherwise) and registers the chunk for saving. Smooth and
    // BETA_Sharpen go to DoKernelOperation. `cutDetails` changes nothing here.
    void DoOperation(BrushType brush, ActionType action, float intensity, af::Vector3 position, float radius,
                     float coneHeight, bool upsideDown, int textureIndex, bool cutDetails,
                     bool isTargetIntensity);
    void DoKernelOperation(ActionType action, float intensity, af::Vector3 position, float radius,
                           bool cutDetails, int textureIndex);
    // Forgets the pre-operation snapshot once the whole modification has been applied.
    void PrepareKernelOperation();

    // A temporary copy of the voxels of chunk `cp` as a kernel operation sees them: its snapshot when
    // it has one, else its current voxels; one zero voxel when there is no such chunk.
    static std::vector<Voxel> LoadVoxels(ChunkHost& burrowSystem, Vector3i cp);
    // The same without copying: a view valid until that chunk changes; empty for a missing chunk.
    static std::span<const Voxel> LoadVoxelsView(ChunkHost& burrowSystem, Vector3i cp);

private:
    bool CheckArrays(const char* operation) const;
};

}  // namespace burrow
