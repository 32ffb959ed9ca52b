/*
 * Checks ray casts and sphere overlaps against scenes small enough to work out by hand. A test
 * places colliders, often along the z axis in front of a ray from the origin, then queries the
 * physics system and compares the object, distance and normal it reports. Most queries run without
 * a world step after the scene was built or changed, so they also require the physics system to
 * pick up new, moved, disabled or edited colliders by itself. The last test leaves queries aside
 * and checks how a box collider takes its size from meshes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.h"
#include "platform/core/layers.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/mesh_filter.h"

namespace af {
namespace {

using namespace aftest;

class PhysicsQuery : public ::testing::Test {
protected:
    World world;
    // Must stay declared after world, which its initialiser uses.
    PhysicsWorld& physics = world.System<PhysicsWorld>();
};

TEST_F(PhysicsQuery, RayHitsBoxOnItsLayerUnlessMasked) {
    MakeBox(world, "Target", {0, 0, 10}, {2, 2, 2}, 8);
    struct Case {
        uint32_t mask;
        bool hit;
    };
    // Bit n of the mask stands for layer n and the box is on layer 8. A mask hits when it has bit
    // 8, whatever else is set: 1u << 8 | 1u hits, 1u alone does not.
    const Case cases[] = {{~0u, true},         {1u << 8, true}, {(1u << 8) | 1u, true},
                          {~(1u << 8), false}, {1u, false},     {0u, false}};
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100, LayerMask{c.mask});
        EXPECT_EQ(got, c.hit) << "mask " << c.mask;
        if (got) {
            EXPECT_EQ(hit.sceneObject().name(), "Target");
            // The box is centred at z = 10 with half size 1, so its near face is at 9.
            EXPECT_NEAR(hit.distance, 9, 1e-4f);
            EXPECT_NEAR(hit.point.z, 9, 1e-4f);
            EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
        }
    }
    // Too short a ray misses.
    RaycastHit hit;
    // 8.9 ends 0.1 short of the face at 9.
    EXPECT_FALSE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 8.9f));
}

TEST_F(PhysicsQuery, DefaultMaskSkipsIgnoreRaycastLayer) {
    MakeBox(world, "Ignored", {0, 0, 5}, {1, 1, 1}, 2);
    MakeBox(world, "Behind", {0, 0, 8}, {1, 1, 1}, 0);
    RaycastHit hit;
    // No mask is passed. The box on layer 2 is nearer and would be reported first if the default
    // mask held that layer.
    ASSERT_TRUE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.sceneObject().name(), "Behind");
}

TEST_F(PhysicsQuery, TurnedAndScaledBoxIsHitOnItsTrueFace) {
    auto& box = MakeBox(world, "Turned", {0, 0, 10}, {1, 1, 1});
    box.transform().SetLocalScale({2, 2, 2});
    box.transform().SetEulerAngles({0, 45, 0});
    RaycastHit hit;
    // A 2 x 2 square turned 45 degrees shows a corner sqrt(2) in front of its centre; 0.3 to the side
    // the ray meets a face 0.3 further on, whose normal is halfway between -z and x.
    ASSERT_TRUE(physics.Raycast(Ray({0.3f, 0, 0}, {0, 0, 1}), hit));
    // 10 - 1.414 + 0.3 = 8.886. A box tested by its axis-aligned bounds would give 8.586, and one
    // that ignored the scale 9.593.
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f) + 0.3f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3f);
}

TEST_F(PhysicsQuery, RaySeesObjectsMovedByCodeAtOnce) {
    auto& box = MakeBox(world, "Mover", {0, 0, 10}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    box.transform().SetPosition({5, 0, 10});
    // No step runs between the move and this query, so the query itself must bring the collider's
    // pose up to date. The box now spans x = 4.5 to 5.5.
    EXPECT_FALSE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_TRUE(physics.Raycast(Ray({5, 0, 0}, {0, 0, 1}), hit));
}

TEST_F(PhysicsQuery, HitReportsTheRigidBodyOfACompound) {
    auto& root = world.CreateObject("Piece");
    root.transform().SetPosition({0, 0, 10});
    auto& rb = root.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    // The colliders sit on children and the body on their parent, so a hit has two answers:
    // sceneObject() names the child that owns the collider, transform() belongs to the object with
    // the body.
    auto& part = world.CreateObject("Part", &root.transform());
    part.transform().SetLocalPosition({3, 0, 0});
    part.AddComponent<BoxCollider>();
    auto& core = world.CreateObject("Core", &root.transform());
    core.AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray({3, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.sceneObject().name(), "Part");
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.transform().sceneObject().name(), "Piece");
    ASSERT_TRUE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.sceneObject().name(), "Core");
    // A new sphere collider has radius 0.5, so the ray from z = 0 meets it at 10 - 0.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsQuery, TriggersAreHitUnlessIgnored) {
    auto& trig = MakeBox(world, "Volume", {0, 0, 5}, {1, 1, 1});
    trig.SetIsTrigger(true);
    MakeBox(world, "Wall", {0, 0, 8}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.sceneObject().name(), "Volume");
    // The distance and mask are spelled out only to reach the last argument, which overrides the
    // world's setting for this one query.
    ASSERT_TRUE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, Mathf::Infinity,
                                PhysicsWorld::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.sceneObject().name(), "Wall");
    // With the setting off, a query that passes no trigger argument skips triggers as well.
    physics.queriesHitTriggers = false;
    ASSERT_TRUE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.sceneObject().name(), "Wall");
}

TEST_F(PhysicsQuery, DestroyedAndDisabledCollidersAreNotHit) {
    auto& a = MakeBox(world, "A", {0, 0, 5}, {1, 1, 1});
    auto& b = MakeBox(world, "B", {0, 0, 8}, {1, 1, 1});
    MakeBox(world, "C", {0, 0, 11}, {1, 1, 1});
    RaycastHit hit;
    world.Step(0.02f);
    // Switched off after the step and with no step following, so the next ray must already pass it
    // and reach the box at z = 8.
    a.SetEnabled(false);
    ASSERT_TRUE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.sceneObject().name(), "B");
    // Destroy from inside a frame is deferred; the object is already gone for queries.
    struct Killer : Behaviour {
        SceneObject* victim = nullptr;
        std::string seen;
        void Update() override {
            world().Destroy(*victim);
            RaycastHit h;
            if (world().System<PhysicsWorld>().Raycast(Ray({0, 0, 0}, {0, 0, 1}), h))
                seen = h.sceneObject().name();
        }
    };
    auto& k = world.CreateObject("K").AddComponent<Killer>();
    k.victim = &b.sceneObject();
    world.Step(0.02f);
    // The box at z = 5 is still disabled and the one at z = 8 was just destroyed, which leaves the
    // one at z = 11.
    EXPECT_EQ(k.seen, "C");
}

TEST_F(PhysicsQuery, RaycastAllListsEachColliderNearestFirst) {
    // Created out of order on purpose: the result has to come from sorting by distance (4.5, 11,
    // 19.5), not from creation order. The box at x = 3 starts at 2.5 and lies beside the ray.
    MakeBox(world, "Far", {0, 0, 20}, {1, 1, 1});
    MakeBox(world, "Near", {0, 0, 5}, {1, 1, 1});
    MakeBox(world, "Off", {3, 0, 10}, {1, 1, 1});
    MakeSphere(world, "Mid", {0, 0, 12}, 1);
    auto hits = physics.RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].sceneObject().name(), "Near");
    EXPECT_EQ(hits[1].sceneObject().name(), "Mid");
    EXPECT_NEAR(hits[1].distance, 11, 1e-3f);
    EXPECT_EQ(hits[2].sceneObject().name(), "Far");
}

TEST_F(PhysicsQuery, OverlapSphereFindsCollidersByDistance) {
    MakeBox(world, "ChunkObject_1_0_2", {3, 0, 0}, {2, 2, 2});  // faces at x = 2
    MakeSphere(world, "Ball", {0, 0, -4}, 0.5f);                // surface at z = -3.5
    auto& cap = world.CreateObject("Capsule").AddComponent<CapsuleCollider>();
    cap.transform().SetPosition({0, 10, 0});
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->sceneObject().name());
        return out;
    };
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 1.9f).empty());
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 2.1f)), std::vector<std::string>{"ChunkObject_1_0_2"});
    // 3.6 reaches both the box 2 away and the ball 3.5 away, and the nearer one is listed first.
    // The capsule at y = 10 stays out of reach.
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 3.6f)),
              (std::vector<std::string>{"ChunkObject_1_0_2", "Ball"}));
    // Inside a box counts too.
    EXPECT_EQ(names(physics.OverlapSphere({3, 0, 0}, 0.1f)), std::vector<std::string>{"ChunkObject_1_0_2"});
    EXPECT_EQ(names(physics.OverlapSphere({0, 10, 0}, 0.1f)), std::vector<std::string>{"Capsule"});
    // The same sphere that found two colliders above finds none once the mask leaves only layer 5.
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 3.6f, LayerMask{1u << 5}).empty());
}

TEST_F(PhysicsQuery, OverlapSphereAgainstMeshSurface) {
    auto& go = world.CreateObject("ChunkObject_1_0_2");
    go.AddComponent<MeshCollider>().SetSharedMesh(FloorMesh(10));
    // The mesh lies at y = 0, so a sphere of radius 1 reaches it from 0.9 but not from 1.1. One
    // collider gives one entry, however many triangles the sphere touches.
    EXPECT_EQ(physics.OverlapSphere({1, 0.9f, 1}, 1).size(), 1u);
    EXPECT_TRUE(physics.OverlapSphere({1, 1.1f, 1}, 1).empty());
}

TEST_F(PhysicsQuery, MeshColliderReplacedAtRunTimeIsStillHit) {
    auto& go = world.CreateObject("Ground");
    auto& mc = go.AddComponent<MeshCollider>();
    mc.SetSharedMesh(FloorMesh(10));
    RaycastHit hit;
    Ray down({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(physics.Raycast(down, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_GE(hit.triangleIndex, 0);
    // A ring with a hole in the middle: the centre ray passes, an off-centre one still hits.
    mc.SetSharedMesh(FloorMesh(10, true));
    EXPECT_FALSE(physics.Raycast(down, hit));
    ASSERT_TRUE(physics.Raycast(Ray({0, 5, 4}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider, &mc);
    // Raised in place (same mesh object, new content): the new surface is hit.
    auto raised = FloorMesh(10);
    // Assigned before the vertices change. The collider is not told again, so it has to notice the
    // new content of a mesh it already holds.
    mc.SetSharedMesh(raised);
    std::vector<Vector3> v = raised->vertices();
    for (auto& p : v)
        p.y = 2;
    raised->SetVertices(v.data(), static_cast<int>(v.size()));
    ASSERT_TRUE(physics.Raycast(down, hit));
    // The ray starts at y = 5 and the surface is now at 2.
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    // Scaled object: the mesh scales with it.
    go.transform().SetLocalScale({1, 2, 1});
    ASSERT_TRUE(physics.Raycast(down, hit));
    // Doubling y lifts the surface from 2 to 4, 1 below the ray's start.
    EXPECT_NEAR(hit.distance, 1, 1e-4f);
}

TEST_F(PhysicsQuery, DegenerateTrianglesAreTolerated) {
    auto m = std::make_shared<Mesh>();
    // Triangle 0 repeats a corner, 1 is a line, 2 is real.
    Vector3 v[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {-5, 1, -5}, {5, 1, -5}, {0, 1, 5}};
    int t[] = {0, 0, 1, 0, 1, 2, 3, 5, 4};
    m->SetVertices(v, 6);
    m->SetTriangles(t, 9);
    auto& mc = world.CreateObject("Odd").AddComponent<MeshCollider>();
    mc.SetSharedMesh(m);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);
    // The index counts triangles as the mesh lists them, so it stays 2 even if the two degenerate
    // ones before it are left out.
    EXPECT_EQ(hit.triangleIndex, 2);
    // Nothing but degenerate triangles: nothing to hit, nothing breaks.
    int bad[] = {0, 0, 1, 0, 1, 2};
    auto flat = std::make_shared<Mesh>();
    flat->SetVertices(v, 3);
    flat->SetTriangles(bad, 6);
    mc.SetSharedMesh(flat);
    // Aimed at x = 0.5 on the line where both flat triangles lie, so they are missed for having no
    // area and not for being elsewhere.
    EXPECT_FALSE(physics.Raycast(Ray({0.5f, 5, 0}, {0, -1, 0}), hit));
    // No expectation follows: simulating with a collider that has nothing to hit must simply get
    // through.
    world.RunFrames(3);
}

TEST_F(PhysicsQuery, BoxFitsTheMeshItIsAddedTo) {
    auto& go = world.CreateObject("AntArt");
    auto mesh = std::make_shared<Mesh>();
    Vector3 v[] = {{-1, 0, -0.5f}, {1, 3, 0.5f}, {0, 1, 0}};
    int t[] = {0, 1, 2};
    mesh->SetVertices(v, 3);
    mesh->SetTriangles(t, 3);
    mesh->RecalculateBounds();
    // The filter has to be there before the collider, which takes its size from the object's mesh
    // when it is added.
    go.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto& box = go.AddComponent<BoxCollider>();
    // The vertices span -1 to 1, 0 to 3 and -0.5 to 0.5, giving size (2, 3, 1) and centre (0, 1.5,
    // 0).
    EXPECT_EQ(box.size(), Vector3(2, 3, 1));
    EXPECT_EQ(box.center(), Vector3(0, 1.5f, 0));
    // Fitting over children in the parent's space: a child moved by 4 and scaled by 2.
    auto& parent = world.CreateObject("Piece");
    auto& child = world.CreateObject("Body", &parent.transform());
    child.transform().SetLocalPosition({4, 0, 0});
    child.transform().SetLocalScale({2, 2, 2});
    child.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto& whole = parent.AddComponent<BoxCollider>();
    // Adding a collider looks only at its own object. The child already has a mesh, yet the box
    // keeps the unit size.
    EXPECT_EQ(whole.size(), Vector3(1, 1, 1));  // no mesh of its own
    ASSERT_TRUE(whole.FitToMesh(true));
    // The child's scale doubles (2, 3, 1) to (4, 6, 2). The centre becomes (0, 3, 0) and then
    // moves by 4 along x.
    EXPECT_EQ(whole.size(), Vector3(4, 6, 2));
    EXPECT_EQ(whole.center(), Vector3(4, 3, 0));
    // With no mesh on the object or below it there is nothing to fit, and the call reports that by
    // returning false.
    EXPECT_FALSE(world.CreateObject("Empty").AddComponent<BoxCollider>().FitToMesh(true));
}

}  // namespace
}  // namespace af
