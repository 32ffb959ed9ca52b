#pragma once
// The cutter for terrains with a boolean hole map.
//
// Each chunk owns the rectangle of hole cells under it (sizeOfMeshHoles = SizeOfMesh / ResolutionMult
// cells per side, corner at the chunk's voxel position / ResolutionMult). The rectangle is read from
// the terrain the first time the chunk is cut after a Refresh and then edited in memory: Cut turns
// every surface cell with a vote in any of its voxel columns into a hole and queues the rectangle;
// UnCut restores voted cells and writes at once. ApplyInternal writes the queued rectangles without
// rebuilding the terrain's level-of-detail data, then synchronises the hole texture once.
//
// Hole-map file (SaveTo / LoadFrom), n = the hole-map resolution: exactly n * n bytes, no header; byte
// (x * n + z) is the cell at column x, row z (columns outer, rows inner), 1 = surface, 0 = hole. A
// 512 x 512 map is a file of 262,144 bytes; a file of any other length is refused (logged) and the
// terrain keeps its map. Files are streamed through 32 KiB buffers; saving goes
// through a temporary file and a rename, so an interrupted save leaves the previous map intact.
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "burrow/core/vector2i.h"
#include "burrow/core/vector3i.h"
#include "burrow/cutters/terrain_cutter.h"
#include "platform/core/object.h"
#include "platform/terrain/terrain_data.h"

namespace burrow {

// A rectangle of hole cells waiting to be published, [row = z][column = x], true = surface. The
// rectangle is shared with the cutter's cache, so a chunk cut several times in one frame publishes its
// last state.
struct DelayedHoles {
    int XBase = 0;  // hole-map column of the corner
    int YBase = 0;  // hole-map row of the corner
    std::shared_ptr<af::Grid2D<bool>> Holes;
};

class TerrainCutter20193 final : public TerrainCutter {
public:
    static constexpr int LargeFileBufferSize = 32768;

    af::Ref<af::Component> owner;    // the terrain system this cutter serves
    CutterSource* source = nullptr;  // the same object; read only while `owner` is alive
    std::shared_ptr<af::TerrainData> terrainData;
    bool needsSync = false;
    int holesResolution = 0;
    int sizeOfMesh = 0;       // voxel columns along a chunk edge
    int voxResolution = 1;    // voxel columns per hole cell along each axis
    int sizeOfMeshHoles = 0;  // hole cells along a chunk edge
    // Per chunk (x, z): its rectangle as last read or changed.
    std::unordered_map<Vector2i, std::shared_ptr<af::Grid2D<bool>>, Vector2iComparer, Vector2iComparer>
        holesPerChunk;
    std::vector<DelayedHoles> delayedHolesToApply;  // in order; emptied by ApplyInternal

    // Adds a cutter to `owner`'s object, binds it to `source` and refreshes it.
    static TerrainCutter20193& CreateInstance(af::Component& owner, CutterSource& source);

    void Refresh() override;
    // The cached rectangle of a chunk, read from the terrain on first use.
    af::Grid2D<bool>& GetCreateHoles(Vector3i chunkPosition, Vector3i voxelPosition);
    void Cut(std::span<const int> chunkHoles, Vector3i voxelPosition, Vector3i chunkPosition) override;
    void UnCut(std::span<const int> chunkHoles, Vector3i voxelPosition, Vector3i chunkPosition) override;
    void ApplyInternal(bool persist) override;
    bool LoadFrom(const std::string& path) override;
    bool SaveTo(const std::string& path) override;
    void Clear() override {}

private:
    std::shared_ptr<af::Grid2D<bool>>& CachedHoles(Vector3i chunkPosition, Vector3i voxelPosition);
    // Whether any voxel column of cell (row i, column j) has a vote.
    bool CellVoted(std::span<const int> chunkHoles, int i, int j) const;
};

}  // namespace burrow
