#pragma once
// The corners and faces of an axis-aligned box centred on its origin, shared by everything that turns
// a box into triangles (navigation build sources, demo and test meshes).
//
//   auto crate = af::BoxMesh({1, 2, 1});                       // 8 corners, 12 triangles
//   for (int i = 0; i < 8; ++i) Push(af::BoxCorner(i, half));   // or walk the table yourself
//   for (auto& f : af::kBoxFaces) { Tri(f[0], f[2], f[1]); Tri(f[0], f[3], f[2]); }
#include <memory>

#include "platform/math/vector.h"
#include "platform/mesh/mesh.h"

namespace af {

// Corner i (0..7) of a box with half extents `half`: bit 0 set is +x, bit 1 +y, bit 2 +z.
inline Vector3 BoxCorner(int i, Vector3 half) {
    return {i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
}

// The six faces as corner indices (-x, +x, -y, +y, -z, +z). The triangles (f0, f2, f1) and
// (f0, f3, f2) of a face are wound so that cross(b - a, c - a) points out of the box.
inline constexpr int kBoxFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};

// A box mesh of `size` around its origin: the 8 corners shared by its 12 triangles, bounds set, no
// normals.
std::shared_ptr<Mesh> BoxMesh(Vector3 size);

}  // namespace af
