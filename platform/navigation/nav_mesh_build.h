#pragma once
// What a navigation mesh is built from: sources (meshes or boxes placed in the world, each with an
// area) and the agent-sized build settings.
//
// Areas: 0 "Walkable", 1 "Not Walkable" (blocks, never walked on), 2 "Jump", 3..15 free for scenes.
// Paths and samples take an area mask (bit i = area i; -1 = every area).
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "platform/mesh/mesh.h"
#include "platform/terrain/terrain_data.h"

namespace af {

namespace NavMeshAreas {
inline constexpr int Walkable = 0;
inline constexpr int NotWalkable = 1;
inline constexpr int Jump = 2;
inline constexpr int Count = 16;
inline constexpr int AllAreas = -1;
}  // namespace NavMeshAreas

enum class NavMeshBuildSourceShape { Mesh, Box, Terrain };

struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Mesh;
    // The mesh for Mesh sources (its triangles, in its own space; null: the source adds nothing).
    std::shared_ptr<const Mesh> sourceObject;
    // Terrain sources: the height field (read when the build runs, so holes cut after collecting
    // count), its corner at the transform's origin; hole cells add nothing.
    std::shared_ptr<const TerrainData> terrainData;
    // Box sources: the box's full size around its local origin.
    Vector3 size{1, 1, 1};
    // Local to world.
    Matrix4x4 transform;
    int area = NavMeshAreas::Walkable;
    // Who contributed the source (may be absent).
    Ref<Component> component;

    // World-space box around the source.
    Bounds WorldBounds() const;
};

struct NavMeshBuildSettings {
    int agentTypeID = 0;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f;  // degrees
    float agentClimb = 0.75f;  // step height
    // Voxel size: agentRadius / 3 unless overridden.
    bool overrideVoxelSize = false;
    float voxelSize = 0.1666667f;
    // Tile edge in voxels (a rebuild redoes whole tiles): 64 unless overridden.
    bool overrideTileSize = false;
    int tileSize = 64;
    // Islands smaller than this (square units) are dropped.
    float minRegionArea = 2.0f;

    float CellSize() const;
    float CellHeight() const { return CellSize() * 0.5f; }
    int TileVoxels() const;
    float TileWorldSize() const { return TileVoxels() * CellSize(); }
};

}  // namespace af
