/*
 * Generates boxes and tapered cylinders from code and shows them as coloured objects. Box and
 * Cylinder fill local arrays and copy them into a new Mesh; Shape takes such a mesh and adds the
 * filter, material and renderer. Both generators order each triangle so that the cross product of
 * its first two edges points outwards, and any face added later must keep that winding.
 */
#include "content/shop/shop_meshes.h"

#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace af::shop_art {

std::shared_ptr<Mesh> Box(Vector3 size) {
    const Vector3 h = size * 0.5f;
    const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<Vector3> v, normals;
    std::vector<int> tris;
    for (const Vector3& nn : n) {
        // a and b span the face. a must not be parallel to the normal, or the cross product would
        // be zero, so the y faces take x and the others take y.
        const Vector3 a = std::fabs(nn.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 b = Vector3::Cross(nn, a);
        // Faces share no vertices, so each keeps its own normal: 24 vertices and 12 triangles in
        // all.
        const int base = static_cast<int>(v.size());
        for (auto [s, t] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            // Corners start on a cube from -1 to 1 and are scaled by the half size: with size (2,
            // 4, 6) the corner (1, 1, -1) lands at (1, 2, -3).
            const Vector3 p = nn + a * static_cast<float>(s) + b * static_cast<float>(t);
            v.push_back({p.x * h.x, p.y * h.y, p.z * h.z});
            normals.push_back(nn);
        }
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(v.data(), static_cast<int>(v.size()));
    m->SetNormals(normals.data(), static_cast<int>(normals.size()));
    m->SetTriangles(tris.data(), static_cast<int>(tris.size()));
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int sides, float topRadius, Color color) {
    if (topRadius < 0) topRadius = radius;
    std::vector<Vector3> v, normals;
    std::vector<int> tris;
    // Upward part of the side normal: radius 2, top radius 1 and height 2 give 0.5. A height of 0
    // or less divides by 1 instead.
    const float slope = (radius - topRadius) / (height > 0 ? height : 1);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {d0 * radius, d1 * radius, d1 * topRadius + Vector3{0, height, 0},
                           d0 * topRadius + Vector3{0, height, 0}});
        const Vector3 n0 = Vector3(d0.x, slope, d0.z).normalized(),
                      n1 = Vector3(d1.x, slope, d1.z).normalized();
        // Neighbouring sides get the same normal along their common edge, so the wall shades as
        // round.
        normals.insert(normals.end(), {n0, n1, n1, n0});
        tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        // Caps.
        const int cap = static_cast<int>(v.size());
        v.insert(v.end(),
                 {Vector3{0, height, 0}, d0 * topRadius + Vector3{0, height, 0},
                  d1 * topRadius + Vector3{0, height, 0}, Vector3{0, 0, 0}, d0 * radius, d1 * radius});
        normals.insert(normals.end(), {Vector3::up(), Vector3::up(), Vector3::up(), -Vector3::up(),
                                       -Vector3::up(), -Vector3::up()});
        tris.insert(tris.end(), {cap, cap + 2, cap + 1, cap + 3, cap + 4, cap + 5});
    }
    auto m = std::make_shared<Mesh>();
    const std::vector<Color> colors(v.size(), color);
    m->SetVertices(v.data(), static_cast<int>(v.size()));
    m->SetNormals(normals.data(), static_cast<int>(normals.size()));
    m->SetColors(colors.data(), static_cast<int>(colors.size()));
    m->SetTriangles(tris.data(), static_cast<int>(tris.size()));
    m->RecalculateBounds();
    return m;
}

SceneObject& Shape(World& world, const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                   Color color, Vector3 position) {
    SceneObject& go = world.CreateObject(name, parent);
    go.transform().SetLocalPosition(position);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    // Each call makes its own material, so recolouring one shape leaves the others alone even when
    // they share a mesh.
    auto material = std::make_shared<Material>(name, MaterialKind::Standard);
    material->SetColor(color);
    go.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return go;
}

}  // namespace af::shop_art
