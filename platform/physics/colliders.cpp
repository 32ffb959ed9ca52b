/*
 * Holds the shape settings of box, sphere, capsule and mesh colliders and works out their world
 * boxes; BuildShape turns the same settings into Bullet shapes. A change of settings raises the
 * shape version, which BuildShape records with the shape it makes. Box, sphere and capsule setters
 * also mark the shape as given, so a later Awake leaves it alone instead of fitting the mesh.
 * Enabling registers a collider with the physics world, disabling takes it out.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace af {
namespace {

// Signs are dropped, so a mirrored scale of (-3, 1, 2) gives 3.
float LargestAxis(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// The object's own mesh with at least one vertex, or null.
const Mesh* OwnMesh(const Component& c) {
    auto* f = c.GetComponent<MeshFilter>();
    const Mesh* m = f ? f->sharedMesh().get() : nullptr;
    return m && m->vertexCount() > 0 ? m : nullptr;
}

// World box of a local box at a centre with a world-scaled radius (spheres, capsules).
Bounds AroundPoint(const Transform& t, Vector3 center, Vector3 halfWorld) {
    Bounds b;
    // Only the centre goes through the transform; halfWorld must already carry the scale.
    b.center = t.TransformPoint(center);
    b.extents = halfWorld;
    return b;
}

}  // namespace

// --- Collider ---

void Collider::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    // ShapeChanged, not ShapeSet: being a trigger says nothing about size, so Awake may still fit
    // the mesh.
    ShapeChanged();
}

// The search goes upward from the collider's own object and the first usable body wins. A disabled
// or dying body is passed over, so the collider may belong to one further up.
Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent())
        for (auto& comp : t->sceneObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                rb && !rb->destroying() && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

void Collider::OnEnable() {
    world().System<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    // The lookup can give null, and then there is nothing to unregister from.
    if (auto* pw = world().FindSystem<PhysicsWorld>()) pw->Unregister(*this);
}

// --- BoxCollider ---

void BoxCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeSet();
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    ShapeSet();
}

void BoxCollider::Awake() {
    if (!shapeSet() && OwnMesh(*this)) FitToMesh(false);
}

bool BoxCollider::FitToMesh(bool includeChildren) {
    bool any = false;
    Bounds box;
    auto add = [&](const Bounds& b) {
        // The first box replaces the default one; growing the default box would make it part of
        // the result.
        if (!any)
            box = b;
        else
            box.Encapsulate(b);
        any = true;
    };
    if (const Mesh* m = OwnMesh(*this)) add(m->bounds);
    if (includeChildren) {
        Matrix4x4 toLocal = transform().worldToLocalMatrix();
        for (MeshFilter* f : sceneObject().GetComponentsInChildren<MeshFilter>(true)) {
            // The object's own mesh was added above, already in local space.
            if (&f->sceneObject() == &sceneObject()) continue;
            const Mesh* m = f->sharedMesh().get();
            if (!m || m->vertexCount() == 0) continue;
            // From the child's mesh space to the world, then into this object's space, where
            // center_ and size_ are kept.
            add(TransformBounds(toLocal * f->transform().localToWorldMatrix(), m->bounds));
        }
    }
    // With no usable mesh the old settings and the shape version stay as they were.
    if (!any) return false;
    center_ = box.center;
    size_ = box.size();
    ShapeChanged();
    return true;
}

Bounds BoxCollider::bounds() const {
    return TransformBounds(transform().localToWorldMatrix(), Bounds(center_, size_));
}

// --- SphereCollider ---

void SphereCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeSet();
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    ShapeSet();
}

void SphereCollider::Awake() {
    if (const Mesh* m = shapeSet() ? nullptr : OwnMesh(*this)) {
        center_ = m->bounds.center;
        // Half sizes (1, 2, 0.5) give radius 2: the sphere reaches the farthest faces, though box
        // corners can stick out.
        radius_ = LargestAxis(m->bounds.extents);
        ShapeChanged();
    }
}

Bounds SphereCollider::bounds() const {
    // An uneven scale still gives a sphere, sized by the largest axis as in BuildShape: radius 0.5
    // at scale (1, 3, 2) becomes 1.5.
    float r = radius_ * LargestAxis(transform().lossyScale());
    return AroundPoint(transform(), center_, {r, r, r});
}

// --- CapsuleCollider ---

void CapsuleCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeSet();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    ShapeSet();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::fabs(h);
    ShapeSet();
}

void CapsuleCollider::SetDirection(int axis) {
    // An unknown axis becomes y, which keeps direction_ a valid vector index for bounds and the
    // shape builder.
    direction_ = axis < 0 || axis > 2 ? 1 : axis;
    ShapeSet();
}

void CapsuleCollider::Awake() {
    if (const Mesh* m = shapeSet() ? nullptr : OwnMesh(*this)) {
        Vector3 e = m->bounds.extents;
        center_ = m->bounds.center;
        // Along the longest axis, as wide as the wider of the other two.
        direction_ = e.x >= e.y && e.x >= e.z ? 0 : (e.y >= e.z ? 1 : 2);
        // Half sizes (0.5, 2, 0.75) give direction 1, height 4 and radius 0.75.
        height_ = e[direction_] * 2;
        radius_ = std::max(e[(direction_ + 1) % 3], e[(direction_ + 2) % 3]);
        ShapeChanged();
    }
}

Bounds CapsuleCollider::bounds() const {
    Vector3 s = transform().lossyScale();
    float along = std::fabs(s[direction_]);
    float across = std::max(std::fabs(s[(direction_ + 1) % 3]), std::fabs(s[(direction_ + 2) % 3]));
    float r = radius_ * across;
    // The half length never drops below the radius, matching the built shape, whose cylinder part
    // is cut off at zero.
    float half = std::max(height_ * along * 0.5f, r);
    Vector3 local;  // capsule half size in its own axes
    local[direction_] = half;
    local[(direction_ + 1) % 3] = r;
    local[(direction_ + 2) % 3] = r;
    // The box of the rotated capsule's box (slightly loose for turned capsules).
    Matrix4x4 rot = Matrix4x4::Rotate(transform().rotation());
    // Rotation only, about the origin: the scale is already in `local`, and the centre is added in
    // the next step.
    Bounds b = TransformBounds(rot, Bounds(Vector3::zero(), local * 2));
    return AroundPoint(transform(), center_, b.extents);
}

// --- MeshCollider ---

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    // The old cook belongs to the old mesh; without it the next build makes its own tree.
    cooked_.reset();
    cookedSource_ = nullptr;
    ShapeChanged();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh, const CookedCollisionMesh& cooked) {
    const bool matches = mesh && cooked.Matches(*mesh);
    cooked_ = matches ? cooked.data_ : nullptr;
    cookedSource_ = matches ? mesh.get() : nullptr;
    cookedRevision_ = matches ? mesh->revision() : 0;
    // Moved last, since the lines above still read the mesh through this parameter.
    mesh_ = std::move(mesh);
    ShapeChanged();
}

const std::shared_ptr<physics_detail::MeshShapeData>& MeshCollider::cookedFor(const Mesh* mesh,
                                                                              uint64_t revision) const {
    // The result is a reference, so "no cook" needs an empty pointer that outlives the call.
    static const std::shared_ptr<physics_detail::MeshShapeData> kNone;
    // The revision is compared again at build time: a mesh changed after it was set no longer gets
    // the stale cook.
    return mesh && mesh == cookedSource_ && revision == cookedRevision_ ? cooked_ : kNone;
}

void MeshCollider::SetConvex(bool on) {
    convex_ = on;
    ShapeChanged();
}

void MeshCollider::Awake() {
    // A mesh given before waking is kept.
    if (!mesh_)
        if (auto* f = GetComponent<MeshFilter>(); f && f->sharedMesh()) SetSharedMesh(f->sharedMesh());
}

Bounds MeshCollider::bounds() const {
    if (!mesh_ || mesh_->vertexCount() == 0) {
        Bounds b;
        b.center = transform().position();
        return b;
    }
    return TransformBounds(transform().localToWorldMatrix(), mesh_->bounds);
}

}  // namespace af
