#pragma once
// Building navigation tiles from a geometry snapshot. Pure functions over plain data: safe to run on
// a worker thread while the main thread goes on (navigation .cpp files only; pulls in nothing of
// Recast itself).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/navigation/nav_mesh_build.h"

namespace af::nav_detail {

// Recast area of "Not Walkable" geometry: the highest id, so it wins where it overlaps walkable
// spans when Recast merges them; the tile build turns it into blocked cells.
inline constexpr unsigned char kBlockingArea = 63;

// World-space triangles copied from the sources. `areas` holds a Recast area per triangle:
// 0 not walkable (too steep), k + 1 walkable area k, kBlockingArea blocking.
struct Geometry {
    std::vector<float> verts;  // xyz
    std::vector<int> tris;     // 3 per triangle
    std::vector<unsigned char> areas;
    std::vector<float> triBounds;  // min xyz, max xyz per triangle
};

struct TileJob {
    int x = 0, y = 0;                  // tile grid cell (y runs along world z)
    float bmin[3] = {}, bmax[3] = {};  // the tile's own box (without border)
    uint64_t hash = 0;
};

struct TileResult {
    int x = 0, y = 0;
    uint64_t hash = 0;
    // Detour tile data allocated with dtAlloc, or null for a tile without walkable polygons.
    unsigned char* data = nullptr;
    int size = 0;
};

struct BuildInput {
    NavMeshBuildSettings settings;
    std::vector<TileJob> tiles;
    std::shared_ptr<const Geometry> geometry;
};

// Builds every tile of the input, in order.
std::vector<TileResult> BuildTiles(const BuildInput& input);
// Frees tile data that was never handed to a navigation mesh.
void FreeResults(std::vector<TileResult>& results);

// Polygon flags: one bit per area, so an area mask is a flag filter.
inline unsigned short AreaFlag(int area) {
    return static_cast<unsigned short>(area >= 0 && area < 16 ? 1u << area : 0u);
}

}  // namespace af::nav_detail
