#pragma once
// Small scene builders shared by the physics tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/mesh/mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace aftest {
using namespace af;

// A box of `size` centred at `pos`, static unless a body is added.
inline BoxCollider& MakeBox(World& w, std::string name, Vector3 pos, Vector3 size, int layer = 0) {
    auto& go = w.CreateObject(std::move(name));
    go.SetLayer(layer);
    go.transform().SetPosition(pos);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

inline SphereCollider& MakeSphere(World& w, std::string name, Vector3 pos, float radius) {
    auto& go = w.CreateObject(std::move(name));
    go.transform().SetPosition(pos);
    auto& s = go.AddComponent<SphereCollider>();
    s.SetRadius(radius);
    return s;
}

// A square of side `size` in the xz plane at height y, two triangles facing up; with `hole`, the
// square is a ring of four quads around a central hole of side size / 2.
inline std::shared_ptr<Mesh> FloorMesh(float size, bool hole = false) {
    auto m = std::make_shared<Mesh>();
    float h = size * 0.5f, q = size * 0.25f;
    std::vector<Vector3> v;
    std::vector<int> t;
    auto quad = [&](float x0, float z0, float x1, float z1) {
        int b = static_cast<int>(v.size());
        v.insert(v.end(), {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
        t.insert(t.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    };
    if (!hole) {
        quad(-h, -h, h, h);
    } else {
        quad(-h, -h, h, -q);
        quad(-h, q, h, h);
        quad(-h, -q, -q, q);
        quad(q, -q, h, q);
    }
    m->SetVertices(v.data(), static_cast<int>(v.size()));
    m->SetTriangles(t.data(), static_cast<int>(t.size()));
    m->RecalculateBounds();
    return m;
}

}  // namespace aftest
