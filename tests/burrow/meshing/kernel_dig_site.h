#pragma once
// A one-chunk terrain system for meshing tests that dig through the real brush kernels: flat ground on
// a 65-sample terrain of 64 x 64 units (one voxel column and one hole cell per unit), a cutter that
// ignores the votes.
#include <memory>

#include "burrow/core/burrow_master.h"
#include "burrow/kernels/chunk_host.h"
#include "burrow/kernels/voxel_chunk.h"
#include "burrow/meshing/chunk_mesher.h"
#include "platform/terrain/terrain_data.h"

namespace burrow::testing {

class IgnoringCutter final : public ITerrainCutter {
public:
    void Cut(std::span<const int>, Vector3i, Vector3i) override {}
    void UnCut(std::span<const int>, Vector3i, Vector3i) override {}
};

class KernelDigSite final : public ChunkHost {
public:
    // Ground at `height` world units (the terrain spans 64 units of height).
    explicit KernelDigSite(float height) {
        terrain = std::make_shared<af::TerrainData>();
        terrain->SetHeightmapResolution(65);
        terrain->SetSize({64, 64, 64});
        terrain->SetAlphamapResolution(64, 4);
        for (int x = 0; x < 65; ++x)
            for (int z = 0; z < 65; ++z)
                terrain->SetHeight(x, z, height / 64.0f);
        grid = ChunkGrid::Create(master, {}, terrain->heightmapScale(), 65, terrain->size(),
                                 terrain->holesResolution());
        feeder = std::make_unique<TerrainHeightFeeder>(terrain, 1);
        chunk.Init(this, {0, 0, 0});
        VoxelChunk::FeedHeights(*this, chunk.voxelPosition, chunk.heightArray, chunk.verticalNormalArray);
        chunk.FeedAlphamaps();
        VoxelChunk::GenerateVoxels(*this, chunk.heightArray, chunk.voxelPosition.y, chunk.voxelArray);
    }

    // The game's brush: Dig with the Sphere at a chunk-local point.
    void Dig(af::Vector3 localPoint, float radius, float intensity) {
        chunk.DoOperation(BrushType::Sphere, ActionType::Dig, intensity, localPoint, radius, 0, false, 1,
                          false, false);
    }

    ChunkMeshSource Source() const {
        ChunkMeshSource s;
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

    const ChunkGrid& Grid() const override { return grid; }
    const IHeightFeeder* HeightFeeder() const override { return feeder.get(); }
    const af::TerrainData* TerrainData() const override { return terrain.get(); }
    ITerrainCutter* Cutter() override { return &cutter; }
    void EnsureChunkWillBePersisted(VoxelChunk&) override {}
    VoxelChunk* GetLoadedVoxelChunk(Vector3i cp) override {
        return cp == Vector3i{0, 0, 0} ? &chunk : nullptr;
    }
    ChunkHost* GetNeighborAt(Vector3i) override { return nullptr; }

    BurrowMaster master;
    std::shared_ptr<af::TerrainData> terrain;
    ChunkGrid grid;
    std::unique_ptr<TerrainHeightFeeder> feeder;
    IgnoringCutter cutter;
    VoxelChunk chunk;
};

}  // namespace burrow::testing
