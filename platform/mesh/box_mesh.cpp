/*
 * Builds an indexed box from the shared corner and face tables; vertices go in before triangles,
 * because SetTriangles checks each index against the vertices already set.
 */
#include "platform/mesh/box_mesh.h"

namespace af {

std::shared_ptr<Mesh> BoxMesh(Vector3 size) {
    auto m = std::make_shared<Mesh>();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = BoxCorner(i, size * 0.5f);
    int triangles[36];
    int n = 0;
    for (const auto& f : kBoxFaces)
        for (int index : {f[0], f[2], f[1], f[0], f[3], f[2]})
            triangles[n++] = index;
    m->SetVertices(corners, 8);
    m->SetTriangles(triangles, n);
    m->RecalculateBounds();
    return m;
}

}  // namespace af
