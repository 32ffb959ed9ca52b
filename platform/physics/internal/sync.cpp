// Keeping Bullet in line with the scene: registrations, attachments, shapes and poses.
#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/internal/bullet_world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/terrain_collider.h"

namespace af::physics_detail {
namespace {

// Every object keeps all filter bits: layers are checked by the queries themselves and pairs by
// PairFilter.
constexpr int kAllBits = -1;

// Scale is left out, as a rigid pose cannot hold it; PlaceColliders passes it to BuildShape
// instead.
btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Exact on purpose of its callers, with no tolerance: the smallest change counts as a move, and an
// untouched transform costs no update.
bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

// A drag of 1 gives 1 - exp(-1), about 0.632, and Bullet's (1 - 0.632)^dt is then exp(-dt).
// Negative drag is treated as 0, since it would speed the body up.
float DampingFromDrag(float drag) {
    // Bullet scales velocity by (1 - d)^dt per step; exp(-drag * dt) is the drag's own decay.
    return Mathf::Clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f);
}

}  // namespace

// Bullet asks this when two boxes begin to overlap, not again while the pair exists. Whatever
// changes the answer later must take the object out of the world and add it again, as RebuildBody
// does for attached triggers.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* t0 = o0 ? static_cast<ObjectTag*>(o0->getUserPointer()) : nullptr;
    auto* t1 = o1 ? static_cast<ObjectTag*>(o1->getUserPointer()) : nullptr;
    return t0 && t1 && WantPair(*t0, *t1);
}

// Decides by tag: a body's own object carries `body`, a separately placed collider carries
// `collider` and reaches its body through the entry. Colliders of one body do not pair with each
// other. A trigger pair needs a body on at least one side, while a solid pair needs a dynamic one,
// so kinematic against static is refused and kinematic against dynamic is kept.
bool WantPair(const ObjectTag& a, const ObjectTag& b) {
    // A body without solid colliders only carries its triggers' "has a rigid body".
    if ((a.body && a.body->solids.empty()) || (b.body && b.body->solids.empty())) return false;
    BodyEntry* ba = a.body ? a.body : (a.collider ? a.collider->body : nullptr);
    BodyEntry* bb = b.body ? b.body : (b.collider ? b.collider->body : nullptr);
    if (ba && ba == bb) return false;
    bool trigger = (a.collider && a.collider->builtTrigger) || (b.collider && b.collider->builtTrigger);
    if (trigger) return ba || bb;
    // Solid against solid: a dynamic body must take part. An attached trigger never gets here.
    return (ba && !ba->kinematic) || (bb && !bb->kinematic);
}

// Turns a Bullet object and contact indices back into the collider behind them. Own objects name
// their collider directly; for a body the child index selects from `solids`, which works because
// RebuildBody adds the children in that same order. Null means the object has no tag or its body
// has no solid collider.
ColliderEntry* Resolve(const btCollisionObject* o, int partId, int index) {
    if (!o) return nullptr;
    auto* tag = static_cast<ObjectTag*>(o->getUserPointer());
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    BodyEntry* b = tag->body;
    if (!b || b->solids.empty()) return nullptr;
    // With a single child there is nothing to choose, whatever the indices say.
    if (b->solids.size() == 1) return b->solids[0];
    // A compound reports its child index, unless the child is a triangle mesh (then the part id of
    // the mesh is set and the index is a triangle): take the body's first mesh child.
    if (partId < 0 && index >= 0 && index < static_cast<int>(b->solids.size())) return b->solids[index];
    // For example, part 0 and index 57 mean triangle 57, not child 57.
    for (ColliderEntry* s : b->solids)
        if (s->raw && s->ref.get() && s->raw->kind() == Collider::Kind::Mesh) return s;
    return b->solids[0];
}

Impl::Impl() {
    world.setGravity(ToBt(gravity));
    // Set before any object is added, so no pair is created without passing the filter.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Only moving things need their boxes refreshed; placed static objects are refreshed by hand.
    world.setForceUpdateAllAabbs(false);
}

// Objects leave the world while their shapes still exist, since removal reads the shape's box.
Impl::~Impl() {
    for (auto& e : colliders)
        RemoveOwnObject(*e);
    for (auto& b : bodies) {
        RemoveBodyFromWorld(*b);
        // The component may outlive this world and must not keep a pointer to a freed entry.
        if (Rigidbody* rb = b->ref.get()) rb->entry_ = nullptr;
    }
}

// --- registration ---

void Impl::Register(Collider& c) {
    // An entry under this address may belong to a destroyed collider that lived there before.
    auto it = colliderIndex.find(&c);
    // The address alone is not enough, so the reference must still lead to this collider. If it
    // does, an unregister not yet carried out is simply cancelled, and the entry keeps its shape
    // and sequence number.
    if (it != colliderIndex.end() && it->second->ref.get() == &c) {
        it->second->wanted = true;
        return;
    }
    auto e = std::make_unique<ColliderEntry>();
    e->ref = Ref<Collider>(&c);
    e->raw = &c;
    // Colliders and bodies draw from one counter. The number fixes the order of compound children
    // and of contact events, so it must not change during the entry's life.
    e->seq = nextSeq++;
    // The tag and the index hold the entry's raw address. Entries are allocated one by one so that
    // this address survives growth of the vector.
    e->tag.collider = e.get();
    colliderIndex[&c] = e.get();
    colliders.push_back(std::move(e));
}

// Just marks the entry; DropRemoved takes it apart at the next Sync. Disabling and enabling again
// before that costs no rebuild.
void Impl::Unregister(Collider& c) {
    auto it = colliderIndex.find(&c);
    if (it != colliderIndex.end() && it->second->ref.get() == &c) it->second->wanted = false;
}

// Works like the collider version, but also gives the component a direct pointer to its entry,
// which has to be cleared wherever the entry is dropped.
void Impl::Register(Rigidbody& rb) {
    auto it = bodyIndex.find(&rb);
    if (it != bodyIndex.end() && it->second->ref.get() == &rb) {
        it->second->wanted = true;
        return;
    }
    auto b = std::make_unique<BodyEntry>();
    b->ref = Ref<Rigidbody>(&rb);
    b->raw = &rb;
    b->seq = nextSeq++;
    b->tag.body = b.get();
    rb.entry_ = b.get();
    bodyIndex[&rb] = b.get();
    bodies.push_back(std::move(b));
}

void Impl::Unregister(Rigidbody& rb) {
    auto it = bodyIndex.find(&rb);
    if (it != bodyIndex.end() && it->second->ref.get() == &rb) it->second->wanted = false;
}

// --- world membership ---

void Impl::WakeAround(const btVector3& mn, const btVector3& mx) {
    // Widens the box on each side, so a body that merely rests on the changed object is reached
    // too.
    const btVector3 pad(0.1f, 0.1f, 0.1f);
    for (auto& b : bodies) {
        // Entries being dropped are null for a moment.
        if (!b || !b->inWorld || b->kinematic) continue;
        btVector3 bmin, bmax;
        b->body->getAabb(bmin, bmax);
        if (TestAabbAgainstAabb2(bmin, bmax, mn - pad, mx + pad)) b->body->activate(true);
    }
}

// Gives a collider its own collision object; used for triggers and for solids without a body. A
// collider without a shape stays out of the world.
void Impl::AddOwnObject(ColliderEntry& e) {
    if (!e.shape || e.inWorld) return;
    if (!e.object) e.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *e.object;
    // Set on every call, as the shape may have been rebuilt since the object was created.
    o.setCollisionShape(e.shape.get());
    o.setUserPointer(&e.tag);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(0.6f);
    o.setRestitution(0);
    // The pose must be in place before the object is added, because Bullet computes its first box
    // from it. Sync compares against lastPose to see later moves.
    e.lastPose = ColliderWorldPose(e);
    o.setWorldTransform(e.lastPose);
    // Triggers keep looking for contacts; solid static geometry rests like Bullet's static bodies.
    o.forceActivationState(e.builtTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(&o, kAllBits, kAllBits);
    e.inWorld = true;
    // Triggers push nothing, so they have no reason to wake a body.
    if (!e.builtTrigger) {
        btVector3 mn, mx;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
        WakeAround(mn, mx);
    }
}

// Needs the old shape to be alive, so it has to run before BuildShape replaces it.
void Impl::RemoveOwnObject(ColliderEntry& e) {
    if (!e.inWorld) return;
    btVector3 mn, mx;
    e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), mn, mx);
    world.removeCollisionObject(e.object.get());
    e.inWorld = false;
    if (!e.builtTrigger) WakeAround(mn, mx);
}

void Impl::RemoveBodyFromWorld(BodyEntry& b) {
    if (!b.inWorld) return;
    btVector3 mn, mx;
    b.body->getAabb(mn, mx);
    world.removeRigidBody(b.body.get());
    // Cleared before waking the surroundings, so that WakeAround skips the body just removed.
    b.inWorld = false;
    WakeAround(mn, mx);
}

void Impl::AddBodyToWorld(BodyEntry& b) {
    if (b.inWorld || !b.body) return;
    world.addRigidBody(b.body.get(), kAllBits, kAllBits);
    b.inWorld = true;
    // Has to follow the add: Bullet gives a body the world's gravity when adding it, which would
    // override a body that uses none.
    ApplyBodySettings(b);
    b.body->activate(true);
}

// --- attachments ---

BodyEntry* Impl::BodyFor(const Collider& c) {
    if (bodyByObject.empty()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        auto it = bodyByObject.find(&t->sceneObject());
        if (it != bodyByObject.end()) return it->second;
    }
    return nullptr;
}

// Undoes Attach. After this no Bullet object in the world uses the collider's shape, so the shape
// can be replaced or freed.
void Impl::Detach(ColliderEntry& e) {
    RemoveOwnObject(e);
    if (e.body) {
        auto& s = e.body->solids;
        // Triggers and colliders without a shape are not in this list, so detaching them does not
        // force the body to be rebuilt.
        if (std::find(s.begin(), s.end(), &e) != s.end()) {
            // The compound still points at this collider's shape: take the body out before it changes.
            RemoveBodyFromWorld(*e.body);
            std::erase(s, &e);
            e.body->compoundDirty = true;
        }
        // An attached trigger's pairs depend on the body.
        e.body = nullptr;
    }
}

// A solid with a body becomes part of its compound; a trigger, or a solid without a body, gets its
// own object.
void Impl::Attach(ColliderEntry& e, BodyEntry* body, bool trigger) {
    // Recorded even when there is no shape, or PlaceColliders would find the placement stale on
    // every Sync.
    e.body = body;
    e.builtTrigger = trigger;
    if (!e.shape) return;
    if (body && !trigger) {
        body->solids.push_back(&e);
        // Keep children in creation order so contact reports do not depend on attachment history.
        std::sort(body->solids.begin(), body->solids.end(),
                  [](const ColliderEntry* x, const ColliderEntry* y) { return x->seq < y->seq; });
        // The body stays out until PlaceBodies rebuilds it later in the same Sync.
        RemoveBodyFromWorld(*body);
        body->compoundDirty = true;
        return;
    }
    AddOwnObject(e);
}

btTransform Impl::ColliderWorldPose(const ColliderEntry& e) const {
    return PoseOf(e.raw->transform()) * e.offset;
}

// The collider's pose as seen from the body: with no rotation, a body at x = 10 and a collider at
// x = 12 give a child at x = 2.
btTransform Impl::ChildPose(const BodyEntry& b, const ColliderEntry& e) const {
    return PoseOf(b.raw->transform()).inverse() * ColliderWorldPose(e);
}

// Entries go if their component was destroyed or unregistered. In the first case `raw` may dangle,
// so here it serves as a lookup key and is not dereferenced.
void Impl::DropRemoved() {
    // Bodies first: their colliders fall back to static (re-attached below).
    for (auto& b : bodies) {
        if (b->ref.get() && b->wanted) continue;
        RemoveBodyFromWorld(*b);
        for (ColliderEntry* s : b->solids)
            s->body = nullptr, s->built = false;  // re-placed as static
        // Finds what `solids` does not list, such as attached triggers. No entry may keep a
        // pointer to the body freed below.
        for (auto& c : colliders)
            if (c->body == b.get()) {
                RemoveOwnObject(*c);
                c->body = nullptr;
                c->built = false;
            }
        b->solids.clear();
        if (Rigidbody* rb = b->ref.get()) rb->entry_ = nullptr;
        // A new component at the same address may already own this index slot; erase it only if it
        // still leads to this entry.
        if (auto it = bodyIndex.find(b->raw); it != bodyIndex.end() && it->second == b.get())
            bodyIndex.erase(it);
        b.reset();
    }
    // Freed entries stay as null during the loop, because erasing inside it would invalidate the
    // iteration.
    std::erase(bodies, nullptr);

    for (auto& e : colliders) {
        if (e->ref.get() && e->wanted) continue;
        // Its body pointer is either null or valid by now, as dropped bodies were unlinked above.
        Detach(*e);
        if (auto it = colliderIndex.find(e->raw); it != colliderIndex.end() && it->second == e.get())
            colliderIndex.erase(it);
        e.reset();
    }
    std::erase(colliders, nullptr);
}

// Compares each collider with what was last built and redoes only what differs. A new body or
// trigger state needs a new attachment; a new scale, mesh or shape version needs a new shape as
// well. Expects DropRemoved and the body lookup in Sync to have run.
void Impl::PlaceColliders() {
    for (auto& ep : colliders) {
        ColliderEntry& e = *ep;
        Collider& c = *e.raw;
        BodyEntry* body = BodyFor(c);
        Vector3 scale = c.transform().lossyScale();
        bool trigger = c.isTrigger();
        bool hull = false;
        const Mesh* mesh = nullptr;
        if (c.kind() == Collider::Kind::Mesh) {
            auto& mc = static_cast<MeshCollider&>(c);
            mesh = mc.sharedMesh().get();
            // Needed just for a solid, non-convex mesh on a dynamic body. As isKinematic is read
            // live, switching a body between kinematic and dynamic also makes the mesh shape
            // stale.
            hull = !mc.convex() && body && !body->raw->isKinematic() && !trigger;
        }
        bool shapeStale =
            !e.built || e.builtShapeVersion != c.shapeVersion() ||
            (e.builtScale.x != scale.x || e.builtScale.y != scale.y || e.builtScale.z != scale.z) ||
            (c.kind() == Collider::Kind::Mesh &&
             (e.builtMesh != mesh || (mesh && e.builtMeshRevision != mesh->revision()) ||
              (hull && !e.builtHull) || (!hull && e.builtHull)));
        bool placeStale = shapeStale || body != e.body || trigger != e.builtTrigger;
        if (!placeStale) continue;
        // Must come before BuildShape, while the Bullet objects still point at the old shape.
        Detach(e);
        if (shapeStale) {
            // Warns on the change to a hull, not on each rebuild of one.
            if (hull && !e.builtHull)
                log::Get("physics")->warn(
                    "'{}': a non-convex mesh collider on a moving body uses its convex hull",
                    c.sceneObject().name());
            BuildShape(e, scale, hull);
        }
        Attach(e, body, trigger);
    }
}

// --- bodies ---

void Impl::ApplyBodySettings(BodyEntry& b) {
    Rigidbody& rb = *b.raw;
    btRigidBody& body = *b.body;
    body.setDamping(DampingFromDrag(rb.drag()), DampingFromDrag(rb.angularDrag()));
    auto c = rb.constraints();
    // A factor of 0 blocks motion along that axis: freezing X alone gives (0, 1, 1).
    body.setLinearFactor(btVector3(HasAll(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                   HasAll(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                   HasAll(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(HasAll(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                    HasAll(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                    HasAll(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    if (rb.useGravity() && !b.kinematic) {
        // The flag and the vector go together: the flag tells the world whether it may set this
        // body's gravity, the vector is what acts in the step.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

// Creates a new Bullet body from the component and its solids, and puts it into the world. Each
// solid must have a shape, which holds because Attach lists no others.
void Impl::RebuildBody(BodyEntry& b) {
    Rigidbody& rb = *b.raw;
    btVector3 linVel = ToBt(rb.velocity_), angVel = ToBt(rb.angularVelocity_);
    // A living body knows the current velocity; the component's stored one is used for the first
    // build.
    if (b.body) {
        linVel = b.body->getLinearVelocity();
        angVel = b.body->getAngularVelocity();
    }
    RemoveBodyFromWorld(b);
    // The body goes before the compound it points to is replaced.
    b.body.reset();
    b.compound = std::make_unique<btCompoundShape>();
    for (ColliderEntry* s : b.solids)
        b.compound->addChildShape(ChildPose(b, *s), s->shape.get());
    btCollisionShape* shape = b.compound.get();
    // Bullet needs some shape even for a body without solids. The tiny sphere touches nothing,
    // because WantPair refuses such a body.
    if (b.solids.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.01f);
        shape = b.placeholder.get();
    }
    b.kinematic = rb.isKinematic();
    // Zero mass tells Bullet that no force may move the body.
    float mass = b.kinematic ? 0.0f : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        // One child: its own inertia (a sphere rolls like a sphere); several: the compound's box.
        if (b.solids.size() == 1)
            b.solids[0]->shape->calculateLocalInertia(mass, inertia);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    btTransform pose = PoseOf(rb.transform());
    b.motion = std::make_unique<btDefaultMotionState>(pose);
    // Only kinematic bodies get the motion state: Bullet reads their pose from it in each step.
    // Dynamic poses are exchanged directly in PlaceBodies and Step.
    btRigidBody::btRigidBodyConstructionInfo info(mass, b.kinematic ? b.motion.get() : nullptr, shape,
                                                  inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = 0.6f;
    info.m_restitution = 0;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.tag);
    if (b.kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setLinearVelocity(linVel);
        b.body->setAngularVelocity(angVel);
    }
    if (b.solids.empty())
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The body starts at its transform, so PlaceBodies sees no outside move right after the build.
    b.writtenPosition = rb.transform().position();
    b.writtenRotation = rb.transform().rotation();
    b.compoundDirty = false;
    b.builtSettings = rb.settingsVersion();
    b.builtMass = rb.mass();
    b.builtOnce = true;
    AddBodyToWorld(b);
    // Attached triggers pair differently with a kinematic body than with a dynamic one.
    for (auto& c : colliders)
        if (c->body == &b && c->inWorld) {
            // Removing and adding again makes Bullet form the pairs anew and ask the filter with
            // the new state.
            RemoveOwnObject(*c);
            AddOwnObject(*c);
        }
}

// Brings bodies up to date before a step or a query. Pending moves, forces and sleep requests are
// consumed only for a step; a query leaves them waiting.
void Impl::PlaceBodies(bool forStep) {
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        Rigidbody& rb = *b.raw;
        if (forStep) {
            // Written to the transform first, so the code below handles a requested move like any
            // other change of pose.
            if (rb.hasMovePosition_) rb.transform().SetPosition(rb.movePosition_);
            if (rb.hasMoveRotation_) rb.transform().SetRotation(rb.moveRotation_);
            rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
        }
        bool kinematicChanged = b.builtOnce && rb.isKinematic() != b.kinematic;
        // A new mass also means new inertia, hence the full rebuild.
        bool massChanged = b.builtOnce && rb.mass() != b.builtMass;
        if (b.compoundDirty || !b.body || kinematicChanged || massChanged) {
            RebuildBody(b);
        } else if (b.builtSettings != rb.settingsVersion()) {
            ApplyBodySettings(b);
            b.builtSettings = rb.settingsVersion();
            // A sleeping body would not react to changed gravity or released axes.
            if (!b.kinematic) b.body->activate(true);
        }
        // Children that moved relative to the body (animated parts, re-parenting) move in the compound.
        bool childMoved = false;
        for (size_t i = 0; i < b.solids.size(); ++i) {
            btTransform t = ChildPose(b, *b.solids[i]);
            if (!SameTransform(t, b.compound->getChildTransform(static_cast<int>(i)))) {
                // The false puts off the compound's box, which is then recomputed once after the
                // loop.
                b.compound->updateChildTransform(static_cast<int>(i), t, false);
                childMoved = true;
            }
        }
        if (childMoved) b.compound->recalculateLocalAabb();

        Vector3 p = rb.transform().position();
        Quaternion q = rb.transform().rotation();
        btTransform pose(ToBt(q), ToBt(p));
        if (b.kinematic) {
            if (forStep) {
                // Kinematic speed as the step will see it: the distance to go over the step.
                btVector3 from = b.body->getInterpolationWorldTransform().getOrigin();
                // Going from x = 1 to x = 1.1 in a step of 0.02 gives 5. The lower bound avoids
                // division by zero. Query syncs leave the interpolation pose alone, so the full
                // distance since the last step is measured.
                b.preVelocity = (pose.getOrigin() - from) / std::max(lastStep, 1e-6f);
            }
            b.motion->setWorldTransform(pose);
            if (!forStep) {
                // A query between steps sees the body where its transform is.
                b.body->setWorldTransform(pose);
                if (b.inWorld) world.updateSingleAabb(b.body.get());
            }
        } else if (!(p.x == b.writtenPosition.x && p.y == b.writtenPosition.y && p.z == b.writtenPosition.z &&
                     q.x == b.writtenRotation.x && q.y == b.writtenRotation.y && q.z == b.writtenRotation.z &&
                     q.w == b.writtenRotation.w)) {
            // Moved by code, a tween or a parent: teleport, keeping the velocity.
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
            if (b.inWorld) world.updateSingleAabb(b.body.get());
            b.writtenPosition = p;
            b.writtenRotation = q;
        }
        if (forStep && !b.kinematic) {
            Rigidbody& r = rb;
            // Tested first, because waking the body without need in each step would keep it from
            // falling asleep.
            bool push = r.force_.sqrMagnitude() > 0 || r.torque_.sqrMagnitude() > 0 ||
                        r.impulse_.sqrMagnitude() > 0 || r.angularImpulse_.sqrMagnitude() > 0;
            if (push) {
                b.body->activate(true);
                b.body->applyCentralForce(ToBt(r.force_));
                b.body->applyTorque(ToBt(r.torque_));
                b.body->applyCentralImpulse(ToBt(r.impulse_));
                b.body->applyTorqueImpulse(ToBt(r.angularImpulse_));
            }
            // Cleared whether or not anything was applied, so a force lasts for one step and has
            // to be added again for the next.
            r.force_ = r.torque_ = r.impulse_ = r.angularImpulse_ = Vector3::zero();
            // Comes after the push, so a sleep request also cancels the velocity from impulses in
            // the same step.
            if (r.wantSleep_) {
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
                b.body->setActivationState(ISLAND_SLEEPING);
                r.wantSleep_ = false;
            }
            // Taken last, after teleports and impulses: Step restores frozen axes from this pose,
            // and contacts report this velocity.
            b.preStep = b.body->getWorldTransform();
            b.preVelocity = b.body->getLinearVelocity();
        }
    }
}

void Impl::ForgetContactsOverNewHoles() {
    for (auto& ep : colliders) {
        ColliderEntry& e = *ep;
        if (!e.inWorld || e.raw->kind() != Collider::Kind::Terrain) continue;
        const auto& data = static_cast<TerrainCollider*>(e.raw)->terrainData();
        if (!data || data->holesRevision() == e.builtHolesRevision) continue;
        // Noted first, so one change of holes is handled once.
        e.builtHolesRevision = data->holesRevision();
        // Bullet keeps contact points while they stay close; a body resting where a hole opened
        // would stand on them. Drop them and wake whatever may now fall.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // Emptied, not released: Bullet still owns the manifold and refills it where ground
            // remains.
            if (m->getBody0() == e.object.get() || m->getBody1() == e.object.get()) m->clearManifold();
        }
        btVector3 mn, mx;
        e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), mn, mx);
        WakeAround(mn, mx);
    }
}

// The order matters: dropping entries leaves only valid `raw` pointers, the lookup is needed to
// attach colliders, and attaching marks the compounds that PlaceBodies then rebuilds. Own objects
// come last because PlaceBodies may move transforms, and triggers below a body have to follow.
void Impl::Sync(bool forStep) {
    DropRemoved();
    // Which objects carry a live body (the first enabled one wins), for attaching colliders.
    bodyByObject.clear();
    for (auto& b : bodies)
        if (b->wanted && b->raw->isActiveAndEnabled() && !b->raw->destroying())
            bodyByObject.emplace(&b->raw->sceneObject(), b.get());
    PlaceColliders();
    ForgetContactsOverNewHoles();
    PlaceBodies(forStep);
    // Own objects (static colliders, triggers) follow their transforms.
    for (auto& ep : colliders) {
        ColliderEntry& e = *ep;
        if (!e.inWorld) continue;
        btTransform pose = ColliderWorldPose(e);
        if (SameTransform(pose, e.lastPose)) continue;
        btVector3 mn0, mx0;
        // The old box is needed only for solids; it must be taken from lastPose before that is
        // overwritten.
        if (!e.builtTrigger) e.object->getCollisionShape()->getAabb(e.lastPose, mn0, mx0);
        e.object->setWorldTransform(pose);
        e.lastPose = pose;
        world.updateSingleAabb(e.object.get());
        if (!e.builtTrigger) {
            btVector3 mn1, mx1;
            e.object->getCollisionShape()->getAabb(pose, mn1, mx1);
            // Joins the old and new boxes, so bodies wake both where the object left and where it
            // arrived. A move from x 0..1 to 5..6 covers 0..6, including what lies between.
            mn0.setMin(mn1);
            mx0.setMax(mx1);
            WakeAround(mn0, mx0);
        }
    }
}

}  // namespace af::physics_detail
