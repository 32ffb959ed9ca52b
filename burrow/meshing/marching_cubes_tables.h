#pragma once
// Lookup tables of the marching-cubes mesher, in the classic published numbering.
//
// Corners 0-7 of a cell, in (x, y, z): (0,0,0) (1,0,0) (1,0,1) (0,0,1) (0,1,0) (1,1,0) (1,1,1) (0,1,1).
// Edges 0-11 join corners 0-1, 1-2, 2-3, 3-0, 4-5, 5-6, 6-7, 7-4, 0-4, 1-5, 2-6, 3-7.
// Bit i of a cube index is set when corner i is inside the ground (Value < 0).
#include "platform/math/vector.h"

namespace burrow {

struct MarchingCubesTables {
    // Per cube index: 12-bit mask of the edges the surface crosses.
    static const int ConstEdgeTable[256];
    // Per cube index: up to five triangles as edge triples, the list ended by -1.
    static const int ConstTriTable[256][16];
    // Corner offsets in cell units, corner i at index i.
    static constexpr af::Vector3 ConstCorners[8] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1},
                                                    {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    // The two corners each edge joins.
    static constexpr int ConstEdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                                    {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
};

}  // namespace burrow
