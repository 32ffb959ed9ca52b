// The Recast pipeline for one tile: rasterise, filter, regions, contours, polygons, Detour data.
#include "platform/navigation/internal/tile_build.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace af::nav_detail {
namespace {

// These deleters hand each Recast object back to its own free function, so every early return in
// BuildOne releases what was built so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Converts world units to voxels, rounding against the agent: height and radius up, climb down.
// With cells of 0.2, a height of 1.9 becomes 10 cells, a radius of 0.5 becomes 3 and a climb of
// 0.5 becomes 2.
rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.CellSize();
    cfg.ch = s.CellHeight();
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // World area to cell count: an area of 2 with cells of 0.5 is 8 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.TileVoxels();
    // The margin lets erosion and region building see geometry beyond the tile edge, so
    // neighbouring tiles agree there. MakePlan computes the same margin in world units; change
    // both together.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    return cfg;
}

// Every early return leaves data null but keeps x, y and hash, so ApplyPlan still records the tile
// as built from these inputs.
TileResult BuildOne(rcContext& ctx, const NavMeshBuildSettings& s, const TileJob& job, const Geometry& g) {
    TileResult out;
    out.x = job.x;
    out.y = job.y;
    out.hash = job.hash;

    rcConfig cfg = MakeConfig(s);
    // Only x and z are widened; the height range comes from the job as it is.
    const float border = cfg.borderSize * cfg.cs;
    rcVcopy(cfg.bmin, job.bmin);
    rcVcopy(cfg.bmax, job.bmax);
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;

    // Triangles reaching into the tile with its border.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    const int triCount = static_cast<int>(g.areas.size());
    for (int t = 0; t < triCount; ++t) {
        const float* b = &g.triBounds[t * 6];
        // Boxes that merely touch the tile are kept. Indices still refer to the full vertex array,
        // which is why all of g.verts goes to the rasteriser below.
        if (b[3] < cfg.bmin[0] || b[0] > cfg.bmax[0] || b[5] < cfg.bmin[2] || b[2] > cfg.bmax[2]) continue;
        if (b[4] < cfg.bmin[1] || b[1] > cfg.bmax[1]) continue;
        tris.insert(tris.end(), {g.tris[t * 3], g.tris[t * 3 + 1], g.tris[t * 3 + 2]});
        areas.push_back(g.areas[t]);
    }
    if (tris.empty()) return out;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return out;
    const int nv = static_cast<int>(g.verts.size() / 3);
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return out;
    // Order matters: the first filter can make low obstacles walkable again, and the next two then
    // judge those spans for ledges and headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return out;
    // The compact copy is all that later steps read, so the solid field is freed early to lower
    // peak memory.
    solid.reset();
    // Must come before erosion, so that the agent's radius is also kept clear around blocking
    // geometry.
    for (int i = 0; i < chf->spanCount; ++i)
        if (chf->areas[i] == kBlockingArea) chf->areas[i] = RC_NULL_AREA;
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return out;
    // The region step reads this distance field, so it has to be built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return out;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return out;

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return out;
    if (cset->nconts == 0) return out;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return out;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return out;
    // Detour indexes vertices with 16 bits and refuses 0xffff or more.
    if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return out;

    // Recast area k + 1 is our area k; the flags carry the area bit for masks.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Recast area 3 becomes area 2 with flag 4. A null area gets flags 0, which a filter that
        // requires an included flag rejects.
        int area = pmesh->areas[i] == RC_NULL_AREA ? -1 : pmesh->areas[i] - 1;
        pmesh->areas[i] = static_cast<unsigned char>(area < 0 ? 0 : area);
        pmesh->flags[i] = area < 0 ? 0 : AreaFlag(area);
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes the agent's sizes in world units here, not the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = job.x;
    params.tileY = job.y;
    // ApplyPlan looks tiles up on layer 0, so the two must match.
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return out;
    // The buffer now belongs to the result until ApplyPlan passes it on or FreeResults releases
    // it.
    out.data = data;
    out.size = size;
    return out;
}

}  // namespace

// Gives one result per job, including empty tiles. Missing geometry counts as no triangles, so
// those tiles come out empty.
std::vector<TileResult> BuildTiles(const BuildInput& input) {
    rcContext ctx(false);  // quiet: failures leave the tile empty
    std::vector<TileResult> results;
    results.reserve(input.tiles.size());
    static const Geometry kEmpty;
    const Geometry& g = input.geometry ? *input.geometry : kEmpty;
    for (const TileJob& job : input.tiles)
        results.push_back(BuildOne(ctx, input.settings, job, g));
    return results;
}

// Pointers are cleared after freeing, so calling this again on the same results does nothing.
void FreeResults(std::vector<TileResult>& results) {
    for (TileResult& r : results)
        if (r.data) {
            dtFree(r.data);
            r.data = nullptr;
        }
}

}  // namespace af::nav_detail
