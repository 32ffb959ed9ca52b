// Bullet shapes from collider settings, at the collider's world scale.
#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/mesh/mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/internal/bullet_world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace af::physics_detail {
namespace {

constexpr float kMinExtent = 1e-6f;
constexpr float kDefaultMargin = 0.04f;

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::unique_ptr<btCollisionShape> Box(const BoxCollider& c, Vector3 scale) {
    Vector3 half = Abs(Vector3::Scale(c.size(), scale)) * 0.5f;
    float smallest = std::min({half.x, half.y, half.z});
    if (smallest < kMinExtent) return nullptr;
    auto s = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside a box; a thin box needs a thinner margin.
    s->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
    return s;
}

std::unique_ptr<btCollisionShape> Sphere(const SphereCollider& c, Vector3 scale) {
    float r = std::fabs(c.radius()) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (r < kMinExtent) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> Capsule(const CapsuleCollider& c, Vector3 scale) {
    int axis = c.direction();
    float along = std::fabs(scale[axis]);
    float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::fabs(c.radius()) * across;
    float h = std::fabs(c.height()) * along;
    if (r < kMinExtent) return nullptr;
    float cylinder = std::max(0.0f, h - 2.0f * r);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

// Copies the usable triangles; returns null when none is left.
std::unique_ptr<MeshShapeData> CopyTriangles(const Mesh& mesh) {
    auto data = std::make_unique<MeshShapeData>();
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    data->vertices.reserve(v.size() * 3);
    for (const Vector3& p : v) {
        data->vertices.push_back(p.x);
        data->vertices.push_back(p.y);
        data->vertices.push_back(p.z);
    }
    data->indices.reserve(t.size());
    const int vertexCount = static_cast<int>(v.size());
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        int a = t[i], b = t[i + 1], c = t[i + 2];
        if (a == b || b == c || a == c) continue;
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        if (!Finite(v[a]) || !Finite(v[b]) || !Finite(v[c])) continue;
        if (Vector3::Cross(v[b] - v[a], v[c] - v[a]).sqrMagnitude() < 1e-18f) continue;
        data->indices.insert(data->indices.end(), {a, b, c});
        data->sourceTriangle.push_back(static_cast<int>(i / 3));
    }
    if (data->indices.empty()) return nullptr;
    btIndexedMesh im;
    im.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    im.m_triangleIndexStride = 3 * sizeof(int);
    im.m_numVertices = vertexCount;
    im.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    im.m_vertexStride = 3 * sizeof(float);
    im.m_indexType = PHY_INTEGER;
    im.m_vertexType = PHY_FLOAT;
    data->array = std::make_unique<btTriangleIndexVertexArray>();
    data->array->addIndexedMesh(im, PHY_INTEGER);
    return data;
}

std::unique_ptr<btCollisionShape> Hull(const Mesh& mesh, Vector3 scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    int added = 0;
    for (const Vector3& p : mesh.vertices())
        if (Finite(p)) {
            hull->addPoint(ToBt(Vector3::Scale(p, scale)), false);
            ++added;
        }
    if (added < 4) return nullptr;
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

}  // namespace

void BuildShape(ColliderEntry& e, Vector3 scale, bool hullForDynamic) {
    e.shape.reset();
    Collider& c = *e.raw;
    Vector3 center;
    switch (c.kind()) {
        case Collider::Kind::Box: {
            auto& box = static_cast<BoxCollider&>(c);
            e.shape = Box(box, scale);
            center = box.center();
            break;
        }
        case Collider::Kind::Sphere: {
            auto& s = static_cast<SphereCollider&>(c);
            e.shape = Sphere(s, scale);
            center = s.center();
            break;
        }
        case Collider::Kind::Capsule: {
            auto& s = static_cast<CapsuleCollider&>(c);
            e.shape = Capsule(s, scale);
            center = s.center();
            break;
        }
        case Collider::Kind::Mesh: {
            auto& mc = static_cast<MeshCollider&>(c);
            const Mesh* mesh = mc.sharedMesh().get();
            bool sameMesh = e.mesh && e.builtMesh == mesh && mesh && e.builtMeshRevision == mesh->revision();
            e.builtMesh = mesh;
            e.builtMeshRevision = mesh ? mesh->revision() : 0;
            e.builtHull = false;
            if (!mesh) {
                e.mesh.reset();
                break;
            }
            bool tinyScale = std::fabs(scale.x) < kMinExtent || std::fabs(scale.y) < kMinExtent ||
                             std::fabs(scale.z) < kMinExtent;
            if (tinyScale) break;
            if (mc.convex() || hullForDynamic) {
                e.mesh.reset();
                e.builtHull = !mc.convex();
                e.shape = Hull(*mesh, scale);
                break;
            }
            if (!sameMesh) {
                e.mesh = CopyTriangles(*mesh);
                if (e.mesh) e.mesh->bvh = std::make_unique<btBvhTriangleMeshShape>(e.mesh->array.get(), true);
            }
            // The scale lives in a light wrapper so a rescaled object does not rebuild the tree.
            if (e.mesh)
                e.shape = std::make_unique<btScaledBvhTriangleMeshShape>(e.mesh->bvh.get(), ToBt(scale));
            break;
        }
    }
    e.offset.setIdentity();
    e.offset.setOrigin(ToBt(Vector3::Scale(center, scale)));
    e.builtScale = scale;
    e.builtShapeVersion = c.shapeVersion();
    e.built = true;
}

}  // namespace af::physics_detail
