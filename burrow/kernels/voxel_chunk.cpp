/*
 * Takes one chunk's voxel data from sampled terrain heights through generation to brush and filter
 * operations. DoOperation edits the voxels in place, while DoKernelOperation first takes a
 * snapshot, because a filter reads neighbours that must still hold their old values. Both borrow
 * one per-thread scratch, pass the resulting hole votes to the terrain cutter and register the
 * chunk for saving. During a filter over several chunks LoadVoxelsView serves those snapshots to
 * the chunks processed later, so PrepareKernelOperation has to drop them before the next
 * modification.
 */
#include "burrow/kernels/voxel_chunk.h"

#include <algorithm>

#include "burrow/generation/terrain_sampling.h"
#include "burrow/generation/voxel_generation_job.h"
#include "burrow/kernels/voxel_kernel_modification_job.h"
#include "burrow/kernels/voxel_modification_job.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"

namespace burrow {
namespace {

// Job scratch kept between operations so that a modification allocates nothing once warmed up.
// Operations run on the main thread only.
struct KernelScratch {
    std::vector<int> holes;
    std::vector<int> columnVotes;
    std::vector<int> specialZ;
    std::vector<uint8_t> columnKind;
    std::vector<Voxel> padded;  // a filter's gathered neighbourhood, (sizeVox + 2)^3

    // Only holes is cleared, because a count left from the previous chunk would cut terrain again.
    // The column buffers keep stale contents and may be longer than sizeVox^2 after a larger
    // chunk. padded gets its exact size, since GatherPadded refuses any other: 20^3 = 8000 voxels
    // for sizeVox 18.
    void Prepare(int sizeVox, int sizeOfMesh) {
        const size_t sv2 = size_t(sizeVox) * size_t(sizeVox);
        holes.assign(size_t(sizeOfMesh) * size_t(sizeOfMesh), 0);
        const size_t p = size_t(sizeVox) + 2;
        padded.resize(p * p * p);
        if (columnVotes.size() < sv2) {
            columnVotes.resize(sv2);
            specialZ.resize(sv2);
            columnKind.resize(sv2);
        }
    }
};

KernelScratch& Scratch() {
    thread_local KernelScratch scratch;
    return scratch;
}

// Hole-map cells per heightmap cell: a heightmap scale of 2 over a hole scale of 0.5 gives 4. The
// floor of 1 covers hole cells coarser than the heightmap.
Vector2i CutSizeOf(const ChunkGrid& grid) {
    return {std::max(1, af::Mathf::SaturateToInt(grid.heightmapScale.x / grid.holeMapScale.x)),
            std::max(1, af::Mathf::SaturateToInt(grid.heightmapScale.z / grid.holeMapScale.z))};
}

}  // namespace

std::vector<float> ChunkHost::GrabAlphamaps(Vector2i from, Vector2i to, int& alphamapCount) const {
    const af::TerrainData* data = TerrainData();
    if (!data) {
        alphamapCount = 0;
        return {};
    }
    return burrow::GrabAlphamaps(*data, from, to, alphamapCount);
}

// Sets geometry only; the arrays keep what they held. A fresh chunk is refused by CheckArrays
// until heights are fed and voxels generated, in that order, as generation reads the heights.
void VoxelChunk::Init(ChunkHost* system, Vector3i chunkPos) {
    burrow = system;
    const ChunkGrid& grid = system->Grid();
    sizeVox = grid.SizeVox();
    sizeOfMesh = grid.SizeOfMesh();
    chunkPosition = chunkPos;
    voxelPosition = grid.GetVoxelPosition(chunkPos);
    worldPosition = grid.ToTerrainRelativePosition(chunkPos);
    bounds = ChunkTriggerBounds(grid.heightmapScale, sizeOfMesh);
}

// --- terrain sampling and generation ---

void VoxelChunk::FeedHeights(const ChunkHost& burrowSystem, Vector3i chunkVoxelPosition,
                             std::vector<float>& heightArray, std::vector<float>& verticalNormalArray) {
    // Without a feeder both arrays keep their former contents.
    const IHeightFeeder* feeder = burrowSystem.HeightFeeder();
    if (!feeder) {
        af::log::Get("burrow")->error("Cannot feed heights: the terrain system has no height feeder");
        return;
    }
    burrow::FeedHeights(*feeder, burrowSystem.Grid().SizeVox(), chunkVoxelPosition, heightArray,
                        verticalNormalArray);
}

void VoxelChunk::FeedAlphamaps() {
    const af::TerrainData* data = burrow ? burrow->TerrainData() : nullptr;
    if (!data) {
        af::log::Get("burrow")->error("Cannot feed alphamaps: the terrain system has no terrain");
        return;
    }
    // Lends the existing buffer to the block so that its capacity can be reused. The member must
    // not be read until it is moved back.
    ChunkAlphamaps block;
    block.alphamapArray = std::move(alphamapArray);
    burrow::FeedAlphamaps(*data, burrow->Grid(), worldPosition, block);
    alphamapArray = std::move(block.alphamapArray);
    alphamapArraySize = block.alphamapArraySize;
    alphamapArrayOrigin = block.alphamapArrayOrigin;
}

void VoxelChunk::GenerateVoxels(const ChunkHost& burrowSystem, std::span<const float> heightArray,
                                int chunkAltitude, std::vector<Voxel>& voxelArray) {
    if (!burrow::GenerateVoxels(heightArray, burrowSystem.Grid().SizeVox(), chunkAltitude, voxelArray))
        af::log::Get("burrow")->error(
            "Cannot generate voxels: the height array does not match the chunk size");
}

void VoxelChunk::RefreshVoxels() {
    if (voxelArray.empty()) return;
    if (!burrow::RefreshVoxels(heightArray, sizeVox, voxelPosition.y, voxelArray))
        af::log::Get("burrow")->error("Cannot refresh voxels of chunk {}: arrays do not match the chunk size",
                                      chunkPosition.ToString());
}

// --- modification ---

bool VoxelChunk::CheckArrays(const char* operation) const {
    // The kernel job indexes heights and normals unchecked, so sizes must match exactly: for
    // sizeVox 18, 5832 voxels and 324 entries in each column array.
    const size_t sv2 = size_t(sizeVox) * size_t(sizeVox);
    if (burrow && sizeVox > 0 && voxelArray.size() == sv2 * size_t(sizeVox) && heightArray.size() == sv2 &&
        verticalNormalArray.size() == sv2)
        return true;
    af::log::Get("burrow")->error("{} refused: chunk {} is not loaded", operation, chunkPosition.ToString());
    return false;
}

void VoxelChunk::DoOperation(BrushType brush, ActionType action, float intensity, af::Vector3 position,
                             float radius, float coneHeight, bool upsideDown, int textureIndex,
                             bool cutDetails, bool isTargetIntensity) {
    // Filters work in a sphere, so brush, coneHeight, upsideDown and isTargetIntensity are dropped
    // on this path.
    if (IsKernelAction(action)) {
        DoKernelOperation(action, intensity, position, radius, cutDetails, textureIndex);
        return;
    }
    if (!CheckArrays("DoOperation")) return;
    const ChunkGrid& grid = burrow->Grid();
    KernelScratch& scratch = Scratch();
    scratch.Prepare(sizeVox, sizeOfMesh);

    VoxelModificationJob job;
    job.SizeVox = sizeVox;
    job.SizeVox2 = sizeVox * sizeVox;
    job.SizeOfMesh = sizeOfMesh;
    job.Brush = brush;
    job.Action = action;
    job.HeightmapScale = grid.heightmapScale;
    job.Center = position;
    job.ConeHeight = coneHeight;
    job.UpsideDown = upsideDown;
    job.Radius = radius;
    job.RadiusWithMargin = radius + grid.MaxCutMargin();
    job.Intensity = intensity;
    job.IsTargetIntensity = isTargetIntensity;
    job.ChunkAltitude = voxelPosition.y;
    job.TextureIndex = static_cast<uint32_t>(textureIndex);
    job.CutSize = CutSizeOf(grid);
    job.Heights = heightArray;
    job.VerticalNormals = verticalNormalArray;
    // Worked in place: the calling thread waits for the whole job, so nobody sees a half-done chunk.
    job.Voxels = voxelArray;
    job.Holes = scratch.holes;
    job.PostConstruct();
    job.Run({std::span<int>(scratch.columnVotes), std::span<int>(scratch.specialZ),
             std::span<uint8_t>(scratch.columnKind)});

    // Without a cutter the votes are dropped, but the edited chunk is still registered for saving.
    if (ITerrainCutter* cutter = burrow->Cutter()) {
        if (action == ActionType::Reset)
            cutter->UnCut(scratch.holes, voxelPosition, chunkPosition);
        else
            cutter->Cut(scratch.holes, voxelPosition, chunkPosition);
    }
    burrow->EnsureChunkWillBePersisted(*this);
}

void VoxelChunk::DoKernelOperation(ActionType action, float intensity, af::Vector3 position, float radius,
                                   bool /*cutDetails*/, int /*textureIndex*/) {
    if (!CheckArrays("DoKernelOperation")) return;
    const ChunkGrid& grid = burrow->Grid();
    // The snapshot is both what later chunks of this modification read and this job's input.
    voxelArrayBeforeSmooth = voxelArray;
    KernelScratch& scratch = Scratch();
    scratch.Prepare(sizeVox, sizeOfMesh);

    VoxelKernelModificationJob job;
    job.SizeVox = sizeVox;
    job.SizeOfMesh = sizeOfMesh;
    job.SizeVox2 = sizeVox * sizeVox;
    // Where a neighbour stores this chunk's coordinate -1. Chunk origins lie sizeOfMesh apart, so
    // with sizeVox 18 and sizeOfMesh 16 it is 15.
    job.LowInd = sizeVox - 3;
    job.Action = action;
    job.HeightmapScale = grid.heightmapScale;
    job.Center = position;
    job.Radius = radius;
    job.RadiusWithMargin = radius + grid.MaxCutMargin();
    job.Intensity = intensity;
    job.ChunkAltitude = voxelPosition.y;
    job.CutSize = CutSizeOf(grid);
    // Input and output must be separate arrays, or a voxel would average neighbours that are
    // already filtered. They start out equal, and Run relies on that by leaving some unchanged
    // voxels unwritten.
    job.Voxels = voxelArrayBeforeSmooth;
    job.Heights = heightArray;
    job.VerticalNormals = verticalNormalArray;
    job.VoxelsOut = voxelArray;
    job.Holes = scratch.holes;
    job.Padded = scratch.padded;
    // A voxel at a chunk corner reads across three axes at once, hence all 26 surrounding chunks.
    // Those already filtered give their snapshot, so the result does not depend on the order of
    // chunks. A missing chunk gives an empty view, which the job reads as default voxels.
    for (int sx = -1; sx <= 1; ++sx)
        for (int sy = -1; sy <= 1; ++sy)
            for (int sz = -1; sz <= 1; ++sz)
                if (sx != 0 || sy != 0 || sz != 0)
                    job.Neighbor(sx, sy, sz) = LoadVoxelsView(*burrow, chunkPosition + Vector3i(sx, sy, sz));
    job.Run(scratch.columnVotes);
    job.DisposeNeighbors();

    // Filters never restore terrain.
    if (ITerrainCutter* cutter = burrow->Cutter()) cutter->Cut(scratch.holes, voxelPosition, chunkPosition);
    burrow->EnsureChunkWillBePersisted(*this);
}

// A snapshot left behind would still be preferred by LoadVoxelsView, so a later filter on a
// neighbouring chunk would blend in values from before the latest edits.
void VoxelChunk::PrepareKernelOperation() {
    voxelArrayBeforeSmooth.clear();
    voxelArrayBeforeSmooth.shrink_to_fit();
}

// A position outside this system is converted through world space to the neighbouring system's own
// grid. The recursion goes one level deep, since it is taken only when that system claims the
// chunk. With no neighbouring system, the lookup falls through to this system's loaded chunks.
std::span<const Voxel> VoxelChunk::LoadVoxelsView(ChunkHost& burrowSystem, Vector3i cp) {
    if (!burrowSystem.IsChunkBelongingToMe(cp)) {
        if (ChunkHost* neighbor = burrowSystem.GetNeighborAt(cp)) {
            const af::Vector3 world = burrowSystem.Grid().ToWorldPosition(cp);
            const Vector3i neighborChunkPosition = neighbor->Grid().ToChunkPosition(world);
            if (neighbor->IsChunkBelongingToMe(neighborChunkPosition))
                return LoadVoxelsView(*neighbor, neighborChunkPosition);
            af::log::Get("burrow")->error("neighborChunkPosition {} should always belong to neighbor",
                                          neighborChunkPosition.ToString());
            return {};
        }
    }
    VoxelChunk* chunk = burrowSystem.GetLoadedVoxelChunk(cp);
    if (!chunk) return {};
    if (!chunk->voxelArrayBeforeSmooth.empty()) return chunk->voxelArrayBeforeSmooth;
    return chunk->voxelArray;
}

std::vector<Voxel> VoxelChunk::LoadVoxels(ChunkHost& burrowSystem, Vector3i cp) {
    const std::span<const Voxel> view = LoadVoxelsView(burrowSystem, cp);
    // The same threshold as in GetVoxelAt: fewer than two voxels counts as a missing chunk.
    if (view.size() < 2) return std::vector<Voxel>(1, Voxel());
    return std::vector<Voxel>(view.begin(), view.end());
}

}  // namespace burrow
