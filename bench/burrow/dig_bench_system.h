/*
 * Hosts voxel chunks for one terrain and fills them on demand. The constructor builds the terrain
 * first, then the grid and feeder that are made from it. Chunk() creates a chunk on the first
 * request for a position and returns the stored one afterwards, edits included, while
 * GetLoadedVoxelChunk only looks in the same map.
 */
#pragma once
// A one-terrain system for the kernel benchmarks: 513 samples over 512 x 512 units (one voxel column
// and one hole cell per unit, like the game's dig site), flat ground, a cutter that only counts.
#include <map>
#include <memory>
#include <tuple>

#include "burrow/core/burrow_master.h"
#include "burrow/kernels/chunk_host.h"
#include "burrow/kernels/voxel_chunk.h"

namespace burrow::bench {

class CountingCutter final : public ITerrainCutter {
public:
    // Counts calls to Cut and UnCut together, not the cells they cover.
    long cuts = 0;
    void Cut(std::span<const int>, Vector3i, Vector3i) override { ++cuts; }
    void UnCut(std::span<const int>, Vector3i, Vector3i) override { ++cuts; }
};

class BenchSystem final : public ChunkHost {
public:
    explicit BenchSystem(float height) {
        terrain = std::make_shared<af::TerrainData>();
        terrain->SetHeightmapResolution(513);
        terrain->SetSize({512, 64, 512});
        terrain->SetAlphamapResolution(512, 4);
        // Heights are stored as a fraction of the 64-unit terrain height set above: a ground of 10
        // is written as 0.15625.
        for (int x = 0; x < 513; ++x)
            for (int z = 0; z < 513; ++z)
                terrain->SetHeight(x, z, height / 64.0f);
        grid = ChunkGrid::Create(master, {}, terrain->heightmapScale(), 513, terrain->size(),
                                 terrain->holesResolution());
        feeder = std::make_unique<TerrainHeightFeeder>(terrain, 1);
    }

    VoxelChunk& Chunk(Vector3i cp) {
        auto& slot = chunks[std::tuple(cp.x, cp.y, cp.z)];
        if (!slot) {
            slot = std::make_unique<VoxelChunk>();
            slot->Init(this, cp);
            // Heights must be fed before GenerateVoxels, which reads heightArray.
            VoxelChunk::FeedHeights(*this, slot->voxelPosition, slot->heightArray, slot->verticalNormalArray);
            slot->FeedAlphamaps();
            VoxelChunk::GenerateVoxels(*this, slot->heightArray, slot->voxelPosition.y, slot->voxelArray);
        }
        return *slot;
    }

    const ChunkGrid& Grid() const override { return grid; }
    const IHeightFeeder* HeightFeeder() const override { return feeder.get(); }
    const af::TerrainData* TerrainData() const override { return terrain.get(); }
    ITerrainCutter* Cutter() override { return &cutter; }
    void EnsureChunkWillBePersisted(VoxelChunk&) override {}
    // Uses find rather than operator[], so asking for an unmade chunk returns null without leaving
    // an empty slot behind.
    VoxelChunk* GetLoadedVoxelChunk(Vector3i cp) override {
        auto it = chunks.find(std::tuple(cp.x, cp.y, cp.z));
        return it == chunks.end() ? nullptr : it->second.get();
    }
    ChunkHost* GetNeighborAt(Vector3i) override { return nullptr; }

    BurrowMaster master;
    std::shared_ptr<af::TerrainData> terrain;
    ChunkGrid grid;
    std::unique_ptr<TerrainHeightFeeder> feeder;
    CountingCutter cutter;
    // Declared last, so chunks are destroyed before the terrain, feeder and cutter. References
    // from Chunk() stay valid as the map grows.
    std::map<std::tuple<int, int, int>, std::unique_ptr<VoxelChunk>> chunks;
};

}  // namespace burrow::bench
