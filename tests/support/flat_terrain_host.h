#pragma once
// A terrain host for digging-engine tests and benchmarks without a scene: flat height-field ground,
// chunks made on demand from it, a cutter that records what the kernels asked for. One voxel column
// and one hole cell per world unit at the default scale.
//
//   aftest::FlatTerrainHost host(10.0f);                  // 65 samples over 64 x 64 units, ground at 10
//   burrow::VoxelChunk& chunk = host.Chunk({0, 0, 0});
//   aftest::GameDig(chunk, {16, 9.8f, 16});                // the game's brush (game_dig.h)
//   burrow::BuildVisualMesh(host.MeshSource(chunk), 1, mesh);
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "burrow/core/burrow_master.h"
#include "burrow/core/chunk_grid.h"
#include "burrow/core/vector3i.h"
#include "burrow/generation/height_feeder.h"
#include "burrow/kernels/chunk_host.h"
#include "burrow/kernels/voxel_chunk.h"
#include "burrow/meshing/chunk_mesher.h"
#include "platform/terrain/terrain_data.h"

namespace aftest {

// Keeps every Cut / UnCut vote (or, with `record` off, only counts them, without allocating).
class RecordingCutter final : public burrow::ITerrainCutter {
public:
    struct Call {
        bool cut;
        std::vector<int> holes;
        burrow::Vector3i voxelPosition;
        burrow::Vector3i chunkPosition;
    };
    std::vector<Call> calls;
    bool record = true;
    int count = 0;

    void Cut(std::span<const int> holes, burrow::Vector3i vp, burrow::Vector3i cp) override {
        Add(true, holes, vp, cp);
    }
    void UnCut(std::span<const int> holes, burrow::Vector3i vp, burrow::Vector3i cp) override {
        Add(false, holes, vp, cp);
    }

private:
    void Add(bool cut, std::span<const int> holes, burrow::Vector3i vp, burrow::Vector3i cp) {
        ++count;
        if (record) calls.push_back({cut, std::vector<int>(holes.begin(), holes.end()), vp, cp});
    }
};

class FlatTerrainHost final : public burrow::ChunkHost {
public:
    // Ground at `height` world units; the terrain spans 64 units of height, `size` units across with
    // `resolution` height samples per side, its origin corner at `terrainPosition`.
    explicit FlatTerrainHost(float height = 10.0f, int resolution = 65, float size = 64.0f,
                             af::Vector3 terrainPosition = {}) {
        terrain = std::make_shared<af::TerrainData>();
        terrain->SetHeightmapResolution(resolution);
        terrain->SetSize({size, 64.0f, size});
        terrain->SetAlphamapResolution(resolution - 1, 4);
        SetFlatHeight(height);
        grid = burrow::ChunkGrid::Create(master, terrainPosition, terrain->heightmapScale(),
                                         terrain->heightmapResolution(), terrain->size(),
                                         terrain->holesResolution());
        feeder = std::make_unique<burrow::TerrainHeightFeeder>(terrain, master.ResolutionMult());
    }

    // Changes the ground height of chunks made from now on.
    void SetFlatHeight(float height) {
        for (int x = 0; x < terrain->heightmapResolution(); ++x)
            for (int z = 0; z < terrain->heightmapResolution(); ++z)
                terrain->SetHeight(x, z, height / 64.0f);
    }

    // The chunk at `cp`, made (voxels generated from the terrain) on first use.
    burrow::VoxelChunk& Chunk(burrow::Vector3i cp) {
        std::unique_ptr<burrow::VoxelChunk>& slot = chunks[cp];
        if (!slot) {
            slot = std::make_unique<burrow::VoxelChunk>();
            burrow::VoxelChunk& c = *slot;
            c.Init(this, cp);
            burrow::VoxelChunk::FeedHeights(*this, c.voxelPosition, c.heightArray, c.verticalNormalArray);
            c.FeedAlphamaps();
            burrow::VoxelChunk::GenerateVoxels(*this, c.heightArray, c.voxelPosition.y, c.voxelArray);
        }
        return *slot;
    }

    // What the mesher reads of one of this host's chunks.
    burrow::ChunkMeshSource MeshSource(const burrow::VoxelChunk& chunk) const {
        burrow::ChunkMeshSource s;
        s.grid = &grid;
        s.voxels = chunk.voxelArray.data();
        s.voxelCount = chunk.voxelArray.size();
        s.chunkPosition = chunk.chunkPosition;
        s.chunkWorldPosition = chunk.worldPosition;
        s.terrainSize = {terrain->size().x, terrain->size().z};
        s.alphamapsSize = {terrain->alphamapWidth(), terrain->alphamapHeight()};
        s.alphamaps = chunk.alphamapArray.empty() ? nullptr : chunk.alphamapArray.data();
        s.alphamapCount = chunk.alphamapArray.size();
        s.alphamapArraySize = chunk.alphamapArraySize;
        s.alphamapArrayOrigin = chunk.alphamapArrayOrigin;
        s.terrainData = terrain.get();
        return s;
    }

    const burrow::ChunkGrid& Grid() const override { return grid; }
    const burrow::IHeightFeeder* HeightFeeder() const override { return feeder.get(); }
    const af::TerrainData* TerrainData() const override { return terrain.get(); }
    burrow::ITerrainCutter* Cutter() override { return &cutter; }
    void EnsureChunkWillBePersisted(burrow::VoxelChunk&) override { ++persisted; }
    burrow::VoxelChunk* GetLoadedVoxelChunk(burrow::Vector3i cp) override {
        auto it = chunks.find(cp);
        return it == chunks.end() ? nullptr : it->second.get();
    }
    // The hosts set as `left` / `right` for chunks beyond this terrain's x range.
    burrow::ChunkHost* GetNeighborAt(burrow::Vector3i cp) override {
        if (cp.x < 0) return left;
        if (cp.x > grid.TerrainChunkWidth()) return right;
        return nullptr;
    }

    burrow::BurrowMaster master;
    std::shared_ptr<af::TerrainData> terrain;
    burrow::ChunkGrid grid;
    std::unique_ptr<burrow::TerrainHeightFeeder> feeder;
    RecordingCutter cutter;
    std::map<burrow::Vector3i, std::unique_ptr<burrow::VoxelChunk>, burrow::Vector3iLexicographicLess> chunks;
    int persisted = 0;  // EnsureChunkWillBePersisted calls
    burrow::ChunkHost* left = nullptr;
    burrow::ChunkHost* right = nullptr;
};

// Index of voxel (x, y, z) in a chunk's voxel array.
inline size_t VoxelAt(const burrow::VoxelChunk& c, int x, int y, int z) {
    return size_t(x) * size_t(c.sizeVox) * size_t(c.sizeVox) + size_t(y) * size_t(c.sizeVox) + size_t(z);
}

}  // namespace aftest
