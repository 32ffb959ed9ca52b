// Bullet shapes from collider settings, at the collider's world scale.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/log.h"
#include "platform/mesh/mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/internal/bullet_world.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"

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

// A collider rebuilt again and again (a chunk being dug) grows a little each time: growing by half
// again keeps its rebuilds from reallocating every time.
template <class T>
void Reserve(std::vector<T>& v, size_t count) {
    if (count > v.capacity()) v.reserve(std::max(count, v.capacity() + v.capacity() / 2));
}

// The entry's triangle data is no longer used: its own is kept for its storage, a cook's goes back.
void SpareMesh(ColliderEntry& e) {
    if (e.mesh && e.mesh.use_count() == 1) e.meshSpare = std::move(e.mesh);
    e.mesh.reset();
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

// Heights live in the first base so they exist before Bullet's shape points at them.
struct HeightStore {
    std::vector<float> heights;
};

// Bullet's height field with the terrain's hole cells left out of every triangle query (contacts
// and overlaps; rays are checked against the hole map by the query itself).
class HoleyHeightfield : private HeightStore, public btHeightfieldTerrainShape {
public:
    HoleyHeightfield(std::vector<float> h, int res, float lo, float hi,
                     std::shared_ptr<const TerrainData> data)
        : HeightStore{std::move(h)},
          btHeightfieldTerrainShape(res, res, heights.data(), lo, hi, 1, false),
          data_(std::move(data)),
          half_((res - 1) * 0.5f) {}

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override {
        struct Filter : btTriangleCallback {
            btTriangleCallback* inner = nullptr;
            const HoleyHeightfield* self = nullptr;
            void processTriangle(btVector3* tri, int partId, int index) override {
                if (!self->InHole(tri)) inner->processTriangle(tri, partId, index);
            }
        } filter;
        filter.inner = callback;
        filter.self = this;
        btHeightfieldTerrainShape::processAllTriangles(&filter, aabbMin, aabbMax);
    }

private:
    bool InHole(const btVector3* tri) const {
        btVector3 c = (tri[0] + tri[1] + tri[2]) / 3.0f;
        const btVector3& s = getLocalScaling();
        int x = static_cast<int>(std::floor(c.x() / s.x() + half_));
        int z = static_cast<int>(std::floor(c.z() / s.z() + half_));
        return data_->IsHole(x, z);
    }
    std::shared_ptr<const TerrainData> data_;
    float half_;
};

// The terrain's heights as Bullet's grid, centred as Bullet centres it; `offset` gets the centre.
std::unique_ptr<btCollisionShape> Heightfield(const TerrainCollider& c, btTransform& offset) {
    const auto& data = c.terrainData();
    if (!data || data->heightmapResolution() < 2) return nullptr;
    const int res = data->heightmapResolution();
    std::vector<float> h(static_cast<size_t>(res) * res);
    float lo = data->GetHeight(0, 0), hi = lo;
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) {
            float v = data->GetHeight(x, z);
            h[static_cast<size_t>(z) * res + x] = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    Vector3 step = data->heightmapScale();
    if (step.x <= 0 || step.z <= 0) return nullptr;
    auto shape = std::make_unique<HoleyHeightfield>(std::move(h), res, lo, hi, data);
    shape->setLocalScaling(btVector3(step.x, 1, step.z));
    offset.setIdentity();
    offset.setOrigin(btVector3((res - 1) * step.x * 0.5f, (lo + hi) * 0.5f, (res - 1) * step.z * 0.5f));
    return shape;
}

}  // namespace

bool CopyTriangles(const Mesh& mesh, MeshShapeData& data) {
    // Bullet points into the arrays: the tree and the array view go before the arrays are refilled.
    data.bvh.reset();
    data.array.reset();
    data.vertices.clear();
    data.indices.clear();
    data.sourceTriangle.clear();
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    Reserve(data.vertices, v.size() * 3);
    for (const Vector3& p : v) {
        data.vertices.push_back(p.x);
        data.vertices.push_back(p.y);
        data.vertices.push_back(p.z);
    }
    Reserve(data.indices, t.size());
    Reserve(data.sourceTriangle, t.size() / 3);
    const int vertexCount = static_cast<int>(v.size());
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        int a = t[i], b = t[i + 1], c = t[i + 2];
        if (a == b || b == c || a == c) continue;
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        if (!Finite(v[a]) || !Finite(v[b]) || !Finite(v[c])) continue;
        if (Vector3::Cross(v[b] - v[a], v[c] - v[a]).sqrMagnitude() < 1e-18f) continue;
        data.indices.insert(data.indices.end(), {a, b, c});
        data.sourceTriangle.push_back(static_cast<int>(i / 3));
    }
    if (data.indices.empty()) return false;
    btIndexedMesh im;
    im.m_numTriangles = static_cast<int>(data.indices.size() / 3);
    im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data.indices.data());
    im.m_triangleIndexStride = 3 * sizeof(int);
    im.m_numVertices = vertexCount;
    im.m_vertexBase = reinterpret_cast<const unsigned char*>(data.vertices.data());
    im.m_vertexStride = 3 * sizeof(float);
    im.m_indexType = PHY_INTEGER;
    im.m_vertexType = PHY_FLOAT;
    data.array = std::make_unique<btTriangleIndexVertexArray>();
    data.array->addIndexedMesh(im, PHY_INTEGER);
    // Plain (not quantized) node boxes: the tree of a rebuilt dig chunk is made about a third faster
    // for four times the node memory (some 20 KB for a chunk's few hundred triangles).
    data.bvh = std::make_unique<btBvhTriangleMeshShape>(data.array.get(), false);
    return true;
}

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
                SpareMesh(e);
                break;
            }
            bool tinyScale = std::fabs(scale.x) < kMinExtent || std::fabs(scale.y) < kMinExtent ||
                             std::fabs(scale.z) < kMinExtent;
            if (tinyScale) break;
            if (mc.convex() || hullForDynamic) {
                SpareMesh(e);
                e.builtHull = !mc.convex();
                e.shape = Hull(*mesh, scale);
                break;
            }
            if (!sameMesh) {
                SpareMesh(e);
                if (const auto& cooked = mc.cookedFor(mesh, mesh->revision())) {
                    // Cooked ahead (on a worker, while the mesh was built): only the wrapper is made here.
                    e.mesh = cooked;
                } else {
                    std::shared_ptr<MeshShapeData> data = std::move(e.meshSpare);
                    if (!data) data = std::make_shared<MeshShapeData>();
                    if (CopyTriangles(*mesh, *data))
                        e.mesh = std::move(data);
                    else
                        e.meshSpare = std::move(data);
                }
            }
            // The scale lives in a light wrapper so a rescaled object does not rebuild the tree.
            if (e.mesh)
                e.shape = std::make_unique<btScaledBvhTriangleMeshShape>(e.mesh->bvh.get(), ToBt(scale));
            break;
        }
        case Collider::Kind::Terrain:
            break;
    }
    e.offset.setIdentity();
    e.offset.setOrigin(ToBt(Vector3::Scale(center, scale)));
    if (c.kind() == Collider::Kind::Terrain) {
        auto& tc = static_cast<TerrainCollider&>(c);
        e.shape = Heightfield(tc, e.offset);
        e.builtTerrain = tc.terrainData().get();
        e.builtHolesRevision = tc.terrainData() ? tc.terrainData()->holesRevision() : 0;
    }
    e.builtScale = scale;
    e.builtShapeVersion = c.shapeVersion();
    e.built = true;
}

}  // namespace af::physics_detail
