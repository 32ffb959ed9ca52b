#pragma once
// Geometry of the chunk grid laid over one terrain. A terrain system fills one of these when it binds
// to its terrain; every kernel, generator and mesher reads its sizes and scales from it.
//
// Units: heightmapScale.x/.z are the horizontal voxel spacing in world units; vertically a voxel layer
// is one world unit. Chunk positions are integer grid cells; a chunk's voxel position is
// chunkPosition * SizeOfMesh, so layer SizeOfMesh of one chunk coincides with layer 0 of the next.
#include "burrow/core/burrow_master.h"
#include "burrow/core/vector3i.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace burrow {

struct ChunkGrid {
    int sizeOfMesh = 32;                  // BurrowMaster.SizeOfMesh
    int resolutionMult = 1;               // BurrowMaster.ResolutionMult
    int heightmapResolution = 513;        // terrain heightmap samples per side
    af::Vector3 terrainPosition;          // world position of the terrain origin
    af::Vector3 heightmapScale{1, 1, 1};  // terrain heightmap scale / ResolutionMult, y = 1 / ResolutionMult
    af::Vector3 holeMapScale{1, 1, 1};    // size of one hole-map cell (x, 1, z)

    // From the settings and the terrain's numbers.
    static ChunkGrid Create(const BurrowMaster& master, af::Vector3 terrainPosition,
                            af::Vector3 terrainHeightmapScale, int heightmapResolution,
                            af::Vector3 terrainSize, int holesResolution);

    int SizeOfMesh() const { return sizeOfMesh; }
    int SizeVox() const { return sizeOfMesh + 2; }
    int SizeVox2() const { return SizeVox() * SizeVox(); }
    int ResolutionMult() const { return resolutionMult; }

    // How far brushes reach beyond their radius so that hole and mesh overlap: per axis
    // max(2, 2.1 * holeMapScale) (so y is always 2.1).
    af::Vector3 CutMargin() const;
    float MaxCutMargin() const;

    static Vector3i GetVoxelPosition(Vector3i chunkPosition, int sizeOfMesh) {
        return chunkPosition * sizeOfMesh;
    }
    Vector3i GetVoxelPosition(Vector3i chunkPosition) const { return chunkPosition * sizeOfMesh; }

    // World position of a chunk's origin.
    af::Vector3 ToWorldPosition(Vector3i chunkPosition) const;
    // Chunk holding a world point; components truncate toward zero, so points less than one chunk
    // below or behind the terrain origin map to chunk 0.
    Vector3i ToChunkPosition(af::Vector3 worldPoint) const;
    // Terrain-relative position of a chunk's origin (ToWorldPosition without the terrain position).
    af::Vector3 ToTerrainRelativePosition(Vector3i chunkPosition) const;
    // Chunk-local box of every chunk: size (SizeOfMesh * hx, SizeOfMesh, SizeOfMesh * hz), centred at half.
    af::Bounds GetChunkBounds() const;

    int TerrainChunkWidth() const { return heightmapResolution * resolutionMult / sizeOfMesh - 1; }
    int TerrainChunkHeight() const { return TerrainChunkWidth(); }
    bool IsChunkBelongingToMe(Vector3i cp) const {
        return cp.x >= 0 && cp.x <= TerrainChunkWidth() && cp.z >= 0 && cp.z <= TerrainChunkHeight();
    }
};

}  // namespace burrow
