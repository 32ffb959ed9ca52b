/*
 * Turns a terrain's height samples into small triangle meshes that the build can hash and
 * rasterise like any other mesh source, and finds the terrain's world box. Patches lie on a fixed
 * grid counted from sample (0, 0), so a cell stays in the same patch from one update to the next.
 * Heights and holes are read during the call, and the patches hold copies. Vertices stay in
 * terrain space; the source's transform travels with each patch and is applied later.
 */
#include "platform/navigation/internal/terrain_patches.h"

#include <algorithm>

#include "platform/render/renderer.h"

namespace af::nav_detail {

void ExpandTerrain(const NavMeshBuildSource& src, std::vector<NavMeshBuildSource>& out) {
    const TerrainData* data = src.terrainData.get();
    if (!data || data->heightmapResolution() < 2) return;
    const int cells = data->heightmapResolution() - 1;
    const Vector3 step = data->heightmapScale();
    std::vector<Vector3> verts;
    std::vector<int> tris;
    for (int pz = 0; pz < cells; pz += kTerrainPatchCells)
        for (int px = 0; px < cells; px += kTerrainPatchCells) {
            // The last patch in a row may be smaller: 40 cells give patches of 16, 16 and 8.
            const int nx = std::min(kTerrainPatchCells, cells - px),
                      nz = std::min(kTerrainPatchCells, cells - pz);
            verts.clear();
            tris.clear();
            // The inclusive ends add the far edge, which the next patch repeats, so neighbouring
            // patches meet without a gap.
            for (int z = 0; z <= nz; ++z)
                for (int x = 0; x <= nx; ++x)
                    verts.push_back({(px + x) * step.x, data->GetHeight(px + x, pz + z), (pz + z) * step.z});
            for (int z = 0; z < nz; ++z)
                for (int x = 0; x < nx; ++x) {
                    if (data->IsHole(px + x, pz + z)) continue;
                    // Rows hold nx + 1 vertices. With nx = 16, cell (2, 1) gets a = 19, b = 20, c
                    // = 36, d = 37.
                    int a = z * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
                    tris.insert(tris.end(), {a, c, b, b, c, d});  // facing up
                }
            if (tris.empty()) continue;
            auto mesh = std::make_shared<Mesh>();
            mesh->SetVertices(verts.data(), static_cast<int>(verts.size()));
            mesh->SetTriangles(tris.data(), static_cast<int>(tris.size()));
            mesh->RecalculateBounds();
            NavMeshBuildSource patch;
            patch.shape = NavMeshBuildSourceShape::Mesh;
            patch.sourceObject = std::move(mesh);
            patch.transform = src.transform;
            patch.area = src.area;
            patch.component = src.component;
            out.push_back(std::move(patch));
        }
}

Bounds TerrainBounds(const NavMeshBuildSource& src) {
    const TerrainData* data = src.terrainData.get();
    Vector3 corner = src.transform.MultiplyPoint3x4(Vector3::zero());
    if (!data) return Bounds(corner, Vector3::zero());
    const int res = data->heightmapResolution();
    // Scans every sample, holes included, so the box follows the real heights.
    float lo = data->GetHeight(0, 0), hi = lo;
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) {
            float h = data->GetHeight(x, z);
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
    Vector3 size = data->size();
    return TransformBounds(src.transform, Bounds::FromMinMax({0, lo, 0}, {size.x, hi, size.z}));
}

}  // namespace af::nav_detail
