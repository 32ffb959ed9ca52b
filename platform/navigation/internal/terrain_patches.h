#pragma once
// A terrain source as meshes of square patches (holes left out), so a hole cut in one place changes
// only that patch's source and only the tiles under it are rebuilt (navigation .cpp files only).
#include <vector>

#include "platform/navigation/nav_mesh_build.h"

namespace af::nav_detail {

inline constexpr int kTerrainPatchCells = 16;

// Appends one Mesh source per patch with at least one solid cell.
void ExpandTerrain(const NavMeshBuildSource& terrain, std::vector<NavMeshBuildSource>& out);
// World box of a terrain source.
Bounds TerrainBounds(const NavMeshBuildSource& terrain);

}  // namespace af::nav_detail
