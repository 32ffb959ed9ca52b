#pragma once
// A walkable floor with an optional wall, as render meshes, for the navigation tests (walls are
// af::BoxMesh).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/mesh/box_mesh.h"
#include "platform/mesh/mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/render/mesh_renderer.h"

namespace aftest {
using namespace af;

// A flat square of side `size` at y = 0, facing up, split into a grid of quads.
inline std::shared_ptr<Mesh> PlaneMesh(float size, int cells = 4) {
    auto m = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    std::vector<int> t;
    float step = size / cells, o = -size * 0.5f;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            v.push_back({o + x * step, 0, o + z * step});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
    m->SetVertices(v.data(), static_cast<int>(v.size()));
    m->SetTriangles(t.data(), static_cast<int>(t.size()));
    m->RecalculateBounds();
    return m;
}

inline SceneObject& Shown(World& w, std::string name, std::shared_ptr<Mesh> mesh, Vector3 pos) {
    auto& go = w.CreateObject(std::move(name));
    go.transform().SetPosition(pos);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<MeshRenderer>();
    return go;
}

}  // namespace aftest
