#pragma once
// Terrain heights and vertical normals per voxel column. Column x counts heightmapScale.x steps from
// the terrain origin; with ResolutionMult r there are r columns per heightmap sample along each axis.
// Main thread only: it reads the terrain.
#include <memory>

#include "platform/terrain/terrain_data.h"

namespace burrow {

class IHeightFeeder {
public:
    virtual ~IHeightFeeder() = default;
    // Terrain height in world units (relative to the terrain) of voxel column (x, z).
    virtual float GetHeight(int x, int z) const = 0;
    // y of the terrain's surface normal over column (x, z): 1 on flat ground, smaller on slopes.
    virtual float GetVerticalNormal(int x, int z) const = 0;
};

class TerrainHeightFeeder final : public IHeightFeeder {
public:
    TerrainHeightFeeder(std::shared_ptr<const af::TerrainData> terrainData, int resolution);

    // r = 1: the sample itself. Otherwise bilinear between the four samples around the column.
    float GetHeight(int x, int z) const override;
    // From the interpolated normal at (x * toUVs, z * toUVs).
    float GetVerticalNormal(int x, int z) const override;

private:
    std::shared_ptr<const af::TerrainData> terrainData;
    int resolution;       // voxel columns per heightmap sample
    float resolutionInv;  // 1 / resolution
    float toUVs;          // 1 / (resolution * heightmap resolution)
};

}  // namespace burrow
