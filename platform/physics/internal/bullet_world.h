#pragma once
// Inside of the physics world: the Bullet objects behind colliders and rigid bodies. Included only by
// the physics .cpp files; nothing outside platform/physics may include this (it pulls in Bullet).
//
// Mapping:
//   static solid collider      -> its own btCollisionObject (CF_STATIC_OBJECT)
//   trigger collider           -> its own btCollisionObject (CF_NO_CONTACT_RESPONSE), following its
//                                 transform; "has a rigid body" when one is attached
//   solid collider on a body   -> a child shape of the body's btCompoundShape
//   rigid body                 -> btRigidBody over that compound (a tiny placeholder sphere that
//                                 touches nothing when the body has no solid collider)
// Every btCollisionObject's user pointer is its ObjectTag. Pairs are filtered by PairFilter with the
// contact rules of collider.h, so static-static pairs never reach the narrow phase.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/math.h"
#include "platform/mesh/mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace af::physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

struct ColliderEntry;
struct BodyEntry;

struct ObjectTag {
    ColliderEntry* collider = nullptr;  // own object of a collider
    BodyEntry* body = nullptr;          // a rigid body's object
};

// Triangle data a mesh collider was built from (Bullet keeps pointers into these arrays).
struct MeshShapeData {
    std::vector<float> vertices;      // xyz per vertex, unscaled mesh space
    std::vector<int> indices;         // 3 per kept triangle
    std::vector<int> sourceTriangle;  // kept triangle -> triangle index in the mesh
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
};

struct ColliderEntry {
    Ref<Collider> ref;
    Collider* raw = nullptr;  // valid while ref is
    uint32_t seq = 0;         // creation order in this world: event and result order
    bool wanted = true;       // enabled and active; cleared by Unregister

    // What the shape was built from.
    bool built = false;
    uint64_t builtShapeVersion = 0;
    Vector3 builtScale;
    const Mesh* builtMesh = nullptr;
    uint64_t builtMeshRevision = 0;
    bool builtHull = false;              // a non-convex mesh built as its hull (dynamic body)
    const void* builtTerrain = nullptr;  // terrain data of a terrain collider
    uint64_t builtHolesRevision = 0;
    bool builtTrigger = false;
    // Null when the collider has no usable shape (zero size, empty mesh): it then touches nothing.
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<MeshShapeData> mesh;       // shared with the cook that made it, if any
    std::shared_ptr<MeshShapeData> meshSpare;  // the entry's own last triangle data, kept for its storage
    btTransform offset = btTransform::getIdentity();  // shape centre relative to the object pose

    // Placement.
    BodyEntry* body = nullptr;  // the rigid body it moves with (solid child or attached trigger)
    std::unique_ptr<btCollisionObject> object;  // own object (static solid or trigger), or null
    bool inWorld = false;
    btTransform lastPose;  // own object's last placed pose
    ObjectTag tag;
};

struct BodyEntry {
    Ref<Rigidbody> ref;
    Rigidbody* raw = nullptr;
    uint32_t seq = 0;
    bool wanted = true;

    std::vector<ColliderEntry*> solids;  // child shapes of the compound, in this order
    bool compoundDirty = true;
    uint64_t builtSettings = 0;
    bool builtOnce = false;
    bool kinematic = false;
    float builtMass = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    // Pose last written to (or read from) the transform; a different transform pose means code moved it.
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    btTransform preStep;             // pose at the start of the current step (for frozen axes)
    btVector3 preVelocity{0, 0, 0};  // velocity at the start of the current step (collision reports)
    ObjectTag tag;
};

// One touching pair of colliders (a.seq < b.seq).
struct Touch {
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    bool trigger = false;
    btVector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};  // before the step that made the contact
    // For collisions: contact points with the normal pointing from b to a.
    std::vector<btVector3> points, normals;
    std::vector<float> separations;
};

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Whether two objects may touch at all (the contact rules).
bool WantPair(const ObjectTag& a, const ObjectTag& b);
// The collider a contact or hit on object `o` belongs to (a compound child by index).
ColliderEntry* Resolve(const btCollisionObject* o, int partId, int index);

struct Impl {
    Impl();
    ~Impl();

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);

    // Brings Bullet in line with the scene: registrations, attachments, shapes, poses.
    // `forStep` also applies MovePosition/MoveRotation and pending forces.
    void Sync(bool forStep);
    void Step(float dt);
    void GatherAndDispatchContacts();

    // sync helpers
    void DropRemoved();
    void PlaceColliders();
    void RebuildBody(BodyEntry& b);
    void PlaceBodies(bool forStep);
    void Detach(ColliderEntry& e);
    void Attach(ColliderEntry& e, BodyEntry* body, bool trigger);
    void AddOwnObject(ColliderEntry& e);
    void RemoveOwnObject(ColliderEntry& e);
    void RemoveBodyFromWorld(BodyEntry& b);
    void AddBodyToWorld(BodyEntry& b);
    void WakeAround(const btVector3& mn, const btVector3& mx);
    BodyEntry* BodyFor(const Collider& c);
    btTransform ColliderWorldPose(const ColliderEntry& e) const;
    btTransform ChildPose(const BodyEntry& b, const ColliderEntry& e) const;
    void ApplyBodySettings(BodyEntry& b);
    void ForgetContactsOverNewHoles();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // creation order
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const Collider*, ColliderEntry*> colliderIndex;
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex;
    std::unordered_map<const SceneObject*, BodyEntry*> bodyByObject;  // rebuilt by every Sync
    uint32_t nextSeq = 1;
    Vector3 gravity{0, -9.81f, 0};
    float lastStep = 0.02f;

    std::map<uint64_t, Touch> touching;  // after the last step, by pair key
};

// Copies the usable triangles of `mesh` into `data` (its arrays keep their storage from the last
// build) and builds the triangle tree over them; false when none is left. Any thread.
bool CopyTriangles(const Mesh& mesh, MeshShapeData& data);

// Builds e.shape (and e.mesh) for the collider at this world scale. Leaves e.shape null when the
// collider has nothing to collide with.
void BuildShape(ColliderEntry& e, Vector3 scale, bool hullForDynamic);

}  // namespace af::physics_detail
