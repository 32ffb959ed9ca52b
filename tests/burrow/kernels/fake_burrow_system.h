/*
 * Wires terrain, grid and height feeder into a ChunkHost that kernel code can call back into. The
 * constructor sets the terrain's resolution and size first, because the flat fill, the grid and
 * the feeder all depend on them. Chunk generates a chunk on first request and keeps it, while
 * GetLoadedVoxelChunk only looks it up, so a test decides which neighbours exist by the chunks it
 * has asked for. Cut and UnCut calls land in the recorder.
 */
#pragma once
// A small terrain system for kernel tests: a 65-sample terrain of 64 x 64 units (one voxel column per
// unit, hole cells of one unit), a recording cutter, chunks created on demand from the terrain.
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "burrow/core/burrow_master.h"
#include "burrow/core/chunk_grid.h"
#include "burrow/generation/height_feeder.h"
#include "burrow/kernels/chunk_host.h"
#include "burrow/kernels/voxel_chunk.h"
#include "platform/terrain/terrain_data.h"

namespace burrow::testing {

class RecordingCutter final : public ITerrainCutter {
public:
    struct Call {
        bool cut;
        std::vector<int> holes;
        Vector3i voxelPosition;
        Vector3i chunkPosition;
    };
    std::vector<Call> calls;
    bool record = true;  // off: count calls only (no allocation)
    int count = 0;

    void Cut(std::span<const int> holes, Vector3i vp, Vector3i cp) override { Add(true, holes, vp, cp); }
    void UnCut(std::span<const int> holes, Vector3i vp, Vector3i cp) override { Add(false, holes, vp, cp); }

private:
    void Add(bool cut, std::span<const int> holes, Vector3i vp, Vector3i cp) {
        ++count;
        // The holes are copied because the span only borrows the caller's buffer.
        if (record) calls.push_back({cut, std::vector<int>(holes.begin(), holes.end()), vp, cp});
    }
};

// Lexicographic order for the chunk map: x decides first, then y, then z, so (0, 5, 9) sorts
// before (1, 0, 0).
struct PositionLess {
    bool operator()(Vector3i a, Vector3i b) const {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};

class FakeBurrowSystem final : public ChunkHost {
public:
    // Flat ground at `height` world units; heights range over 64 units.
    explicit FakeBurrowSystem(float height = 10.0f, af::Vector3 terrainPosition = {}, int resolution = 65,
                              float size = 64.0f) {
        terrain = std::make_shared<af::TerrainData>();
        terrain->SetHeightmapResolution(resolution);
        terrain->SetSize({size, 64.0f, size});
        terrain->SetAlphamapResolution(resolution - 1, 4);
        SetFlatHeight(height);
        grid = ChunkGrid::Create(master, terrainPosition, terrain->heightmapScale(),
                                 terrain->heightmapResolution(), terrain->size(), terrain->holesResolution());
        feeder = std::make_unique<TerrainHeightFeeder>(terrain, master.ResolutionMult());
    }

    // Heights are stored as a fraction of the 64-unit range: 10 becomes 0.15625. Chunks already
    // created keep their voxels, since Chunk does not regenerate them.
    void SetFlatHeight(float height) {
        for (int x = 0; x < terrain->heightmapResolution(); ++x)
            for (int z = 0; z < terrain->heightmapResolution(); ++z)
                terrain->SetHeight(x, z, height / 64.0f);
    }

    // Creates (or returns) the chunk at cp with voxels generated from the terrain.
    VoxelChunk& Chunk(Vector3i cp) {
        auto it = chunks.find(cp);
        if (it != chunks.end()) return *it->second;
        auto chunk = std::make_unique<VoxelChunk>();
        // Init comes first because the later steps read voxelPosition; GenerateVoxels comes last
        // because it consumes the heights fed before it.
        chunk->Init(this, cp);
        VoxelChunk::FeedHeights(*this, chunk->voxelPosition, chunk->heightArray, chunk->verticalNormalArray);
        chunk->FeedAlphamaps();
        VoxelChunk::GenerateVoxels(*this, chunk->heightArray, chunk->voxelPosition.y, chunk->voxelArray);
        // Taken before the move; the chunk stays at the same heap address, so the reference
        // remains valid as the map grows.
        VoxelChunk& ref = *chunk;
        chunks.emplace(cp, std::move(chunk));
        return ref;
    }

    const ChunkGrid& Grid() const override { return grid; }
    const IHeightFeeder* HeightFeeder() const override { return feeder.get(); }
    const af::TerrainData* TerrainData() const override { return terrain.get(); }
    ITerrainCutter* Cutter() override { return &cutter; }
    void EnsureChunkWillBePersisted(VoxelChunk&) override { ++persisted; }
    VoxelChunk* GetLoadedVoxelChunk(Vector3i cp) override {
        auto it = chunks.find(cp);
        return it == chunks.end() ? nullptr : it->second.get();
    }
    // Only x is examined: a position beyond the terrain in z yields null, as does an unset left or
    // right.
    ChunkHost* GetNeighborAt(Vector3i cp) override {
        if (cp.x < 0) return left;
        if (cp.x > grid.TerrainChunkWidth()) return right;
        return nullptr;
    }

    BurrowMaster master;
    std::shared_ptr<af::TerrainData> terrain;
    ChunkGrid grid;
    std::unique_ptr<TerrainHeightFeeder> feeder;
    RecordingCutter cutter;
    std::map<Vector3i, std::unique_ptr<VoxelChunk>, PositionLess> chunks;
    int persisted = 0;
    ChunkHost* left = nullptr;
    ChunkHost* right = nullptr;
};

// z runs fastest, then y, then x. With sizeVox 34, (1, 2, 3) gives 1156 + 68 + 3 = 1227.
// Coordinates must lie inside the chunk; nothing is checked.
inline size_t VoxelAt(const VoxelChunk& c, int x, int y, int z) {
    return size_t(x) * size_t(c.sizeVox) * size_t(c.sizeVox) + size_t(y) * size_t(c.sizeVox) + size_t(z);
}

}  // namespace burrow::testing
