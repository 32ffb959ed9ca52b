// Ray casts and overlap tests against the Bullet world.
#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/internal/queries.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/terrain_collider.h"

namespace af::physics_detail {
namespace {

// Decides what a query may report, in two stages: AcceptObject screens whole Bullet objects, then
// Accept judges the collider found for a hit.
struct Filter {
    LayerMask mask;
    bool hitTriggers = true;
    bool Accept(const ColliderEntry* e) const {
        if (!e) return false;
        Collider* c = e->ref.get();
        // The Ref is resolved before anything else is read, so an entry whose collider is gone is
        // turned down here.
        if (!c || c->destroying() || c->sceneObject().destroying()) return false;
        if (!mask.Contains(c->sceneObject().layer())) return false;
        // Goes by the trigger state recorded in the entry, not by the collider's current setting.
        return hitTriggers || !e->builtTrigger;
    }
    // Cheap object-level check before the narrow phase.
    bool AcceptObject(const btCollisionObject* o) const {
        auto* tag = o ? static_cast<ObjectTag*>(o->getUserPointer()) : nullptr;
        if (!tag) return false;
        if (tag->collider) return Accept(tag->collider);
        // A body's solids can differ in layer, so the body passes if it has one at all and each
        // child is judged by Accept later. A body with only its placeholder sphere is skipped.
        return tag->body && !tag->body->solids.empty();
    }
};

// A terrain hit inside an open hole cell does not count (the ray goes on through the hole).
bool InTerrainHole(const ColliderEntry* e, const btVector3& from, const btVector3& to, float fraction) {
    if (e->raw->kind() != Collider::Kind::Terrain) return false;
    // The fraction runs from 0 at `from` to 1 at `to`, so the lerp gives the world point of the
    // hit.
    return static_cast<const TerrainCollider*>(e->raw)->IsHoleAt(FromBt(from.lerp(to, fraction)));
}

// Bullet counts only the triangles CopyTriangles kept. If mesh triangle 1 was dropped, Bullet's
// triangle 1 is the mesh's triangle 2, and sourceTriangle holds that mapping. Hits without
// triangle data give -1.
int TriangleOf(const ColliderEntry* e, const btCollisionWorld::LocalShapeInfo* info) {
    if (!info || info->m_shapePart < 0 || !e->mesh) return -1;
    int k = info->m_triangleIndex;
    return k >= 0 && k < static_cast<int>(e->mesh->sourceTriangle.size()) ? e->mesh->sourceTriangle[k] : -1;
}

btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorld) {
    // Only the basis is applied, since a direction must not pick up the object's position.
    return normalInWorld ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

// Keeps the collider and triangle of the nearest accepted hit beside the point and normal that
// Bullet's own callback stores.
struct ClosestCallback : btCollisionWorld::ClosestRayResultCallback {
    ClosestCallback(const btVector3& from, const btVector3& to, Filter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.AcceptObject(static_cast<btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const btCollisionWorld::LocalShapeInfo* info = r.m_localShapeInfo;
        ColliderEntry* e =
            Resolve(r.m_collisionObject, info ? info->m_shapePart : -1, info ? info->m_triangleIndex : -1);
        if (!filter.Accept(e) || InTerrainHole(e, m_rayFromWorld, m_rayToWorld, r.m_hitFraction))
            return m_closestHitFraction;
        // Bullet passes on only hits within the current closest fraction, and the base call then
        // shortens it, so the last values written belong to the nearest hit.
        entry = e;
        triangle = TriangleOf(e, info);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    Filter filter;
    ColliderEntry* entry = nullptr;
    int triangle = -1;
};

// Collects one hit per collider, the nearest, however many of its triangles the ray crosses.
struct AllCallback : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderEntry* entry;
        float fraction;
        btVector3 normal;
        int triangle;
    };
    AllCallback(const btVector3& from, const btVector3& to, Filter f) : from(from), to(to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.AcceptObject(static_cast<btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const btCollisionWorld::LocalShapeInfo* info = r.m_localShapeInfo;
        ColliderEntry* e =
            Resolve(r.m_collisionObject, info ? info->m_shapePart : -1, info ? info->m_triangleIndex : -1);
        if (!filter.Accept(e) || InTerrainHole(e, from, to, r.m_hitFraction)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;  // marks the callback as having hit something
        auto it = std::find_if(hits.begin(), hits.end(), [e](const Hit& h) { return h.entry == e; });
        Hit h{e, r.m_hitFraction, WorldNormal(r, normalInWorld), TriangleOf(e, info)};
        if (it == hits.end())
            hits.push_back(h);
        else if (h.fraction < it->fraction)
            *it = h;
        return m_closestHitFraction;  // keep going: every collider along the ray
    }
    btVector3 from, to;
    Filter filter;
    std::vector<Hit> hits;
};

// Gathers each accepted collider that touches the probe once, even when Bullet reports several
// contact points for it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, Filter f) : probe(probe), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.AcceptObject(static_cast<btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                             const btCollisionObjectWrapper* w1, int part1, int index1) override {
        // Bullet also reports points where the surfaces are still slightly apart; a gap above
        // 0.0001 is not an overlap.
        if (cp.getDistance() > 1e-4f) return 0;
        // The probe may come on either side, and the part and index must be taken from the other
        // one.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderEntry* e = probeFirst ? Resolve(other, part1, index1) : Resolve(other, part0, index0);
        if (filter.Accept(e) && std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
        return 0;
    }
    const btCollisionObject* probe;
    Filter filter;
    std::vector<ColliderEntry*> found;
};

Filter MakeFilter(LayerMask mask, bool hitTriggers) {
    Filter f;
    f.mask = mask;
    f.hitTriggers = hitTriggers;
    return f;
}

float Limit(float maxDistance) {
    // Written as a negation so that NaN also ends as 0, which the callers treat as no ray;
    // infinity is cut to the maximum by the next line.
    if (!(maxDistance > 0)) return 0;
    return std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
}

RaycastHit MakeHit(const Ray& ray, float distance, const btVector3& normal, ColliderEntry* e, int triangle) {
    RaycastHit h;
    h.distance = distance;
    h.point = ray.GetPoint(distance);
    // A zero normal is passed through, as normalizing it would divide by zero.
    h.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    h.collider = e->ref.get();
    h.rigidbody = e->body ? e->body->ref.get() : nullptr;
    h.triangleIndex = triangle;
    return h;
}

}  // namespace

bool Raycast(Impl& impl, const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
             bool hitTriggers) {
    float len = Limit(maxDistance);
    // A unit direction has squared length 1 and a zero direction 0, so 0.5 tells them apart.
    if (len <= 0 || ray.direction.sqrMagnitude() < 0.5f) return false;
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(len));
    ClosestCallback cb(from, to, MakeFilter(mask, hitTriggers));
    impl.world.rayTest(from, to, cb);
    // On a miss `hit` keeps what the caller had in it.
    if (!cb.hasHit() || !cb.entry) return false;
    // The fraction is of the clamped length: 0.25 of a 20 unit ray is a distance of 5.
    hit = MakeHit(ray, cb.m_closestHitFraction * len, cb.m_hitNormalWorld, cb.entry, cb.triangle);
    return true;
}

std::vector<RaycastHit> RaycastAll(Impl& impl, const Ray& ray, float maxDistance, LayerMask mask,
                                   bool hitTriggers) {
    std::vector<RaycastHit> out;
    float len = Limit(maxDistance);
    if (len <= 0 || ray.direction.sqrMagnitude() < 0.5f) return out;
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(len));
    AllCallback cb(from, to, MakeFilter(mask, hitTriggers));
    impl.world.rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const AllCallback::Hit& a, const AllCallback::Hit& b) {
        // Equal distances fall back to creation order, so the result does not depend on the order
        // in which Bullet visits objects.
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.entry->seq < b.entry->seq;
    });
    for (auto& h : cb.hits)
        out.push_back(MakeHit(ray, h.fraction * len, h.normal, h.entry, h.triangle));
    return out;
}

std::vector<Collider*> OverlapSphere(Impl& impl, Vector3 center, float radius, LayerMask mask,
                                     bool hitTriggers) {
    std::vector<Collider*> out;
    // Turns down negative and NaN radii; zero is allowed and becomes a tiny probe that tests a
    // point.
    if (!(radius >= 0)) return out;
    btSphereShape sphere(std::max(radius, 1e-5f));
    // The probe lives only for this call and is not added to the world; contactTest takes it from
    // outside.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(&probe, MakeFilter(mask, hitTriggers));
    impl.world.contactTest(&probe, cb);
    // Hits arrive in Bullet's order; sorting by creation makes the list repeatable.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->seq < b->seq; });
    for (ColliderEntry* e : cb.found)
        out.push_back(e->ref.get());
    return out;
}

}  // namespace af::physics_detail
