// One physics step: place, simulate, write poses back, report contacts.
#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/internal/bullet_world.h"

namespace af::physics_detail {
namespace {

// Solid contacts closer than this still count as touching (resting bodies hover around zero).
constexpr float kCollisionSlop = 0.01f;
// Limits the size of one report, not the detection: points past the eighth are dropped, yet the
// pair still counts as touching.
constexpr size_t kMaxReportedPoints = 8;

// The smaller number goes into the high half, so (7, 3) and (3, 7) both give 3 * 2^32 + 7 =
// 12884901895. A map sorted by this key lists pairs by their older collider, then by the newer
// one.
uint64_t PairKey(uint32_t a, uint32_t b) {
    // The cast must come before the shift: shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

// A destroying flag on the collider or its object already counts as dead, so events stop once
// destruction is marked, not when the reference turns null.
bool Alive(const Ref<Collider>& c) {
    Collider* p = c.get();
    return p && !p->destroying() && !p->sceneObject().destroying();
}

// Behaviours that hear a contact of collider `c`: its object's and, if different, its body's object's.
std::vector<Ref<Behaviour>> Listeners(const Ref<Collider>& c, const Ref<Rigidbody>& body) {
    // A separate list of references, so a callback that adds or destroys components cannot upset
    // the loop in Send.
    std::vector<Ref<Behaviour>> out;
    auto add = [&out](SceneObject& go) {
        for (auto& comp : go.components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && !b->destroying()) out.emplace_back(b);
    };
    add(c->sceneObject());
    // Compared by object, so behaviours beside both the collider and its body are not told twice.
    if (Rigidbody* rb = body.get(); rb && &rb->sceneObject() != &c->sceneObject()) add(rb->sceneObject());
    return out;
}

enum class Event { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// One side's view of the touch. The relative velocity is the other's minus its own: with A at -5
// and B at -1 along y, A is told 4 and B -4. Stored normals point from b towards a, so after the
// flip each side gets normals that point at itself.
Collision MakeCollision(const Touch& t, bool forA) {
    Collision c;
    const Ref<Collider>& self = forA ? t.a : t.b;
    const Ref<Collider>& other = forA ? t.b : t.a;
    c.collider = other.get();
    c.rigidbody = (forA ? t.bodyB : t.bodyA).get();
    c.relativeVelocity = FromBt(forA ? t.velocityB - t.velocityA : t.velocityA - t.velocityB);
    for (size_t i = 0; i < t.points.size(); ++i) {
        ContactPoint p;
        p.point = FromBt(t.points[i]);
        p.normal = FromBt(forA ? t.normals[i] : -t.normals[i]);
        p.separation = t.separations[i];
        p.thisCollider = self.get();
        p.otherCollider = other.get();
        c.contacts.push_back(p);
    }
    return c;
}

void Send(const Touch& t, Event ev) {
    for (int side = 0; side < 2; ++side) {
        bool forA = side == 0;
        const Ref<Collider>& self = forA ? t.a : t.b;
        const Ref<Collider>& other = forA ? t.b : t.a;
        // Leaves both sides, not just this one: the callbacks dereference the other collider, so
        // neither side can be told once one is gone.
        if (!Alive(self) || !Alive(other)) return;
        // A deactivated collider's own object hears nothing; the other side still learns it left.
        if (!self->sceneObject().activeInHierarchy()) continue;
        // Gathered per side, so the second side's list reflects what the first side's callbacks
        // changed.
        auto listeners = Listeners(self, forA ? t.bodyA : t.bodyB);
        Collision collision;
        if (ev == Event::CollisionEnter) collision = MakeCollision(t, forA);
        for (auto& ref : listeners) {
            // A callback may destroy either side: nothing more is said about a destroyed one.
            if (!Alive(self) || !Alive(other)) return;
            Behaviour* b = ref.get();
            // An earlier listener may have destroyed this one while both colliders live on.
            if (!b || b->destroying()) continue;
            switch (ev) {
                case Event::TriggerEnter:
                    b->OnTriggerEnter(*other.get());
                    break;
                case Event::TriggerStay:
                    b->OnTriggerStay(*other.get());
                    break;
                case Event::TriggerExit:
                    b->OnTriggerExit(*other.get());
                    break;
                case Event::CollisionEnter:
                    b->OnCollisionEnter(collision);
                    break;
            }
        }
    }
}

}  // namespace

void Impl::Step(float dt) {
    // Must be set before Sync, which divides a kinematic body's distance by it to get the speed.
    lastStep = dt;
    Sync(true);
    // Zero substeps makes Bullet take one step of dt, with no fixed ticks and no remainder, so the
    // pre-step state stored by Sync belongs to exactly this step.
    world.stepSimulation(dt, 0, dt);
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        // Kinematic bodies follow their transforms, so they have no result to write back.
        if (!b.inWorld || b.kinematic) continue;
        btRigidBody& body = *b.body;
        Rigidbody& rb = *b.raw;
        auto c = rb.constraints();
        btTransform t = body.getWorldTransform();
        btVector3 v = body.getLinearVelocity();
        btVector3 w = body.getAngularVelocity();
        const RigidbodyConstraints pos[3] = {RigidbodyConstraints::FreezePositionX,
                                             RigidbodyConstraints::FreezePositionY,
                                             RigidbodyConstraints::FreezePositionZ};
        const RigidbodyConstraints rot[3] = {RigidbodyConstraints::FreezeRotationX,
                                             RigidbodyConstraints::FreezeRotationY,
                                             RigidbodyConstraints::FreezeRotationZ};
        // Frozen axes return to their pre-step value, so drift cannot add up: X starting at 2.0
        // and ending at 2.0001 becomes 2.0 again, with zero X velocity.
        for (int i = 0; i < 3; ++i) {
            if (HasAll(c, pos[i])) {
                t.getOrigin()[i] = b.preStep.getOrigin()[i];
                v[i] = 0;
            }
            if (HasAll(c, rot[i])) w[i] = 0;
        }
        // With only one or two rotation axes frozen, just their angular velocity is cleared; the
        // orientation is restored as a whole or not at all.
        if (HasAll(c, RigidbodyConstraints::FreezeRotation)) t.setBasis(b.preStep.getBasis());
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        // Write only what moved, so a frozen rotation or a resting body keeps its exact values.
        Transform& tr = rb.transform();
        if (t.getOrigin() != b.preStep.getOrigin()) tr.SetPosition(FromBt(t.getOrigin()));
        if (!(t.getBasis() == b.preStep.getBasis())) tr.SetRotation(FromBt(t.getRotation()));
        // Read back instead of copied from t: a transform under a parent may round, and
        // PlaceBodies compares exactly, so a differing last bit would pass for a move by code and
        // teleport the body.
        b.writtenPosition = tr.position();
        b.writtenRotation = tr.rotation();
    }
    // Comes after the loop so that callbacks see all bodies at their new poses.
    GatherAndDispatchContacts();
}

void Impl::GatherAndDispatchContacts() {
    std::map<uint64_t, Touch> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Resolved per point because the part id and child index are stored with the point:
            // one compound body may touch through several colliders.
            ColliderEntry* c0 = Resolve(o0, pt.m_partId0, pt.m_index0);
            ColliderEntry* c1 = Resolve(o1, pt.m_partId1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->ref.get() || !c1->ref.get()) continue;
            bool trigger = c0->builtTrigger || c1->builtTrigger;
            float d = pt.getDistance();
            // A trigger needs real overlap, a solid pair may have a small gap: at a distance of
            // 0.005 solids touch and triggers do not.
            if (trigger ? d >= 0.0f : d > kCollisionSlop) continue;
            // Bullet may report the two bodies in either order. Sorting by seq makes a the older
            // collider, matching the high half of the key, so a pair looks the same in each step.
            bool swap = c1->seq < c0->seq;
            ColliderEntry* a = swap ? c1 : c0;
            ColliderEntry* b = swap ? c0 : c1;
            // Points of one pair can come from several manifolds; they share one Touch, and the
            // first accepted point fills in its colliders, bodies and speeds.
            auto [it, fresh] = now.try_emplace(PairKey(a->seq, b->seq));
            Touch& t = it->second;
            if (fresh) {
                t.a = a->ref;
                t.b = b->ref;
                t.bodyA = a->body ? a->body->ref : Ref<Rigidbody>();
                t.bodyB = b->body ? b->body->ref : Ref<Rigidbody>();
                t.trigger = trigger;
                // The speed from before the step, as the solver has already changed the current
                // one; after an impact that could read close to zero.
                if (a->body) t.velocityA = a->body->preVelocity;
                if (b->body) t.velocityB = b->body->preVelocity;
            }
            if (!trigger && t.points.size() < kMaxReportedPoints) {
                // Bullet's normal points from body 1 towards body 0; ours from b towards a.
                btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                t.points.push_back((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                t.normals.push_back(n);
                t.separations.push_back(d);
            }
        }
    }

    // Merge old and new in key order (creation order of the colliders): deterministic event order.
    std::map<uint64_t, Touch> before = std::move(touching);
    // Stored before the first callback, and as a copy: the walk below runs over the local maps, so
    // nothing done to `touching` can invalidate its iterators.
    touching = now;
    auto ib = before.begin();
    auto in = now.begin();
    // With trigger pair 1-2 and solid pair 1-3 before, and solid pairs 1-3 and 2-4 now, this sends
    // an exit for 1-2, nothing for 1-3 and a collision enter for 2-4.
    while (ib != before.end() || in != now.end()) {
        if (in == now.end() || (ib != before.end() && ib->first < in->first)) {
            // Solid pairs that part are silent: there is no exit event for collisions.
            if (ib->second.trigger) Send(ib->second, Event::TriggerExit);
            ++ib;
        } else if (ib == before.end() || in->first < ib->first) {
            Send(in->second, in->second.trigger ? Event::TriggerEnter : Event::CollisionEnter);
            ++in;
        } else {
            // A pair may change kind while touching. Solid to trigger counts as a trigger enter;
            // solid in both steps sends nothing.
            if (in->second.trigger) {
                if (ib->second.trigger)
                    Send(in->second, Event::TriggerStay);
                else
                    Send(in->second, Event::TriggerEnter);
            } else if (ib->second.trigger) {
                // The old record closes the trigger contact before the new one, which holds the
                // contact points, opens the collision.
                Send(ib->second, Event::TriggerExit);
                Send(in->second, Event::CollisionEnter);
            }
            ++ib;
            ++in;
        }
    }
}

}  // namespace af::physics_detail
