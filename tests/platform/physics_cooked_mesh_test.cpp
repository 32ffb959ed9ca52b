// A mesh collider given triangle data cooked ahead takes it only while its mesh is still as it was
// cooked, and cooking again never changes what a collider already collides with.
#include <gtest/gtest.h>

#include <vector>

#include "physics_test_support.h"
#include "platform/physics/cooked_collision_mesh.h"

namespace aftest {
namespace {

// The floor of FloorMesh moved to height y, in place (a new revision of the same mesh).
void RaiseTo(Mesh& mesh, float y) {
    std::vector<Vector3> v = mesh.vertices();
    for (auto& p : v)
        p.y = y;
    mesh.SetVertices(v.data(), static_cast<int>(v.size()));
}

float HeightUnder(PhysicsWorld& physics, Vector3 from) {
    RaycastHit hit;
    return physics.Raycast(Ray(from, {0, -1, 0}), hit) ? hit.point.y : -100.0f;
}

TEST(CookedCollisionMesh, AColliderTakesOnlyACookOfItsMeshAsItIsNow) {
    struct Case {
        const char* what;
        bool cookAnotherMesh;  // cooked from a different mesh than the collider gets
        bool changeAfterCook;  // the mesh is raised to 2 between the cook and the hand-over
        float expected;        // height hit straight down at the centre
    };
    const Case cases[] = {
        {"a cook of the mesh as it is", false, false, 0.0f},
        {"a cook of the mesh before it changed", false, true, 2.0f},
        {"a cook of another mesh", true, false, 0.0f},
    };
    for (const Case& c : cases) {
        World world;
        PhysicsWorld& physics = world.System<PhysicsWorld>();
        auto mesh = FloorMesh(10);
        auto other = FloorMesh(10, true);  // a ring: nothing under the centre
        RaiseTo(*other, 5);
        CookedCollisionMesh cooked;
        cooked.Cook(c.cookAnotherMesh ? *other : *mesh);
        if (c.changeAfterCook) RaiseTo(*mesh, 2);
        auto& collider = world.CreateObject("Ground").AddComponent<MeshCollider>();
        collider.SetSharedMesh(mesh, cooked);
        EXPECT_NEAR(HeightUnder(physics, {0, 8, 0}), c.expected, 1e-4f) << c.what;
    }
}

TEST(CookedCollisionMesh, TriangleIndicesOfACookNameTheMeshsOwnTriangles) {
    World world;
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    // Triangle 0 repeats a corner, 1 is a line, 2 is real: only triangle 2 is kept.
    auto mesh = std::make_shared<Mesh>();
    Vector3 v[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {-5, 1, -5}, {5, 1, -5}, {0, 1, 5}};
    int t[] = {0, 0, 1, 0, 1, 2, 3, 5, 4};
    mesh->SetVertices(v, 6);
    mesh->SetTriangles(t, 9);
    CookedCollisionMesh cooked;
    cooked.Cook(*mesh);
    EXPECT_FALSE(cooked.empty());
    auto& collider = world.CreateObject("Odd").AddComponent<MeshCollider>();
    collider.SetSharedMesh(mesh, cooked);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.triangleIndex, 2);
    // Nothing but degenerate triangles: an empty cook, and nothing to hit.
    auto flat = std::make_shared<Mesh>();
    flat->SetVertices(v, 3);
    flat->SetTriangles(t, 6);
    cooked.Cook(*flat);
    EXPECT_TRUE(cooked.empty());
    collider.SetSharedMesh(flat, cooked);
    EXPECT_FALSE(physics.Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit));
}

TEST(CookedCollisionMesh, CookingAgainLeavesWhatAColliderTookAlone) {
    World world;
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    auto first = FloorMesh(10);
    CookedCollisionMesh cooked;
    cooked.Cook(*first);
    world.CreateObject("Ground").AddComponent<MeshCollider>().SetSharedMesh(first, cooked);
    ASSERT_NEAR(HeightUnder(physics, {1, 8, 1}), 0.0f, 1e-4f);  // the collider is built from the cook
    // Two more cooks, the second of which would reuse the first one's storage if nothing held it.
    for (float y : {3.0f, 6.0f}) {
        auto next = FloorMesh(10);
        RaiseTo(*next, y);
        cooked.Cook(*next);
    }
    EXPECT_NEAR(HeightUnder(physics, {1, 8, 1}), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace aftest
