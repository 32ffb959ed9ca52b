#pragma once
// How many cells of a terrain's hole map are open (dug through to the voxel mesh).
#include "platform/terrain/terrain_data.h"

namespace aftest {

inline int HoleCount(const af::TerrainData& data) {
    const int n = data.holesResolution();
    const af::Grid2D<bool> map = data.GetHoles(0, 0, n, n);
    int holes = 0;
    for (auto cell : map.data)
        holes += cell ? 0 : 1;
    return holes;
}

}  // namespace aftest
