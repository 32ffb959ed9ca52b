#include <gtest/gtest.h>

#include <memory>

#include "physics_test_support.h"
#include "platform/physics/terrain_collider.h"
#include "platform/terrain/terrain.h"

namespace af {
namespace {

using namespace aftest;

// A 32 x 32 terrain of 33 x 33 samples (one unit per cell), cornered at (-16, 0, -16). Heights rise
// linearly along x, 0.25 per unit, so every triangle lies in the plane y = 0.25 (x + 16).
class PhysicsTerrain : public ::testing::Test {
protected:
    PhysicsTerrain() {
        data = std::make_shared<TerrainData>();
        data->SetHeightmapResolution(33);
        data->SetSize({32, 10, 32});
        for (int z = 0; z < 33; ++z)
            for (int x = 0; x < 33; ++x)
                data->SetHeight(x, z, 0.025f * x);  // 10 * 0.025 = 0.25 per sample
        auto& go = world.CreateObject("Terrain");
        go.transform().SetPosition({-16, 0, -16});
        go.AddComponent<Terrain>().terrainData = data;
        collider = &go.AddComponent<TerrainCollider>();
    }
    // Opens the hole cells [x0, x0 + n) x [z0, z0 + n).
    void Dig(int x0, int z0, int n) { data->SetHoles(x0, z0, Grid2D<bool>(n, n, false)); }
    World world;
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    std::shared_ptr<TerrainData> data;
    TerrainCollider* collider = nullptr;
};

TEST_F(PhysicsTerrain, RaysHitTheSurfaceAndPassThroughHoles) {
    ASSERT_EQ(collider->terrainData(), data);
    RaycastHit hit;
    const Vector3 points[] = {{-10.3f, 0, 4.2f}, {0.5f, 0, 0.5f}, {12.7f, 0, -13.1f}};
    for (Vector3 p : points) {
        ASSERT_TRUE(physics.Raycast(Ray({p.x, 30, p.z}, {0, -1, 0}), hit)) << p;
        EXPECT_NEAR(hit.point.y, 0.25f * (p.x + 16), 1e-3f);
        EXPECT_EQ(hit.collider, collider);
        EXPECT_NEAR(hit.normal.y, 1 / std::sqrt(1 + 0.0625f), 1e-3f);
    }
    // Cells 16..18 in x and z (world x, z in 0..3) become holes.
    Dig(16, 16, 3);
    EXPECT_TRUE(collider->IsHoleAt({0.5f, 0, 0.5f}));
    EXPECT_FALSE(physics.Raycast(Ray({0.5f, 30, 0.5f}, {0, -1, 0}), hit));
    EXPECT_FALSE(physics.Raycast(Ray({2.9f, 30, 2.9f}, {0, -1, 0}), hit));
    EXPECT_TRUE(physics.Raycast(Ray({3.1f, 30, 0.5f}, {0, -1, 0}), hit));
    // A slanted ray over the hole reaches the surface beyond it.
    ASSERT_TRUE(physics.Raycast(Ray({1.5f, 10, 1.5f}, Vector3(1, -1, 0)), hit));
    EXPECT_GT(hit.point.x, 3.0f);
    // What lies under the hole (a dug chunk's mesh) is hit instead.
    MakeBox(world, "ChunkObject_1_0_2", {1.5f, -2, 1.5f}, {3, 1, 3});
    ASSERT_TRUE(physics.Raycast(Ray({1.5f, 30, 1.5f}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.sceneObject().name(), "ChunkObject_1_0_2");
}

TEST_F(PhysicsTerrain, OverlapSphereSkipsHoles) {
    Vector3 onSurface{-8.5f, 0.25f * 7.5f, -8.5f};
    EXPECT_EQ(physics.OverlapSphere(onSurface + Vector3(0, 0.3f, 0), 0.4f).size(), 1u);
    Dig(6, 6, 4);  // world x, z in -10..-6
    EXPECT_TRUE(physics.OverlapSphere(onSurface + Vector3(0, 0.3f, 0), 0.4f).empty());
}

TEST_F(PhysicsTerrain, BodyRestingOverANewHoleFalls) {
    // Flat ground for this one.
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x)
            data->SetHeight(x, z, 0);
    collider->Refresh();
    auto& ball = MakeSphere(world, "Cast", {0.5f, 2, 0.5f}, 0.4f);
    Rigidbody& rb = ball.sceneObject().AddComponent<Rigidbody>();
    world.RunFor(4.0f);
    EXPECT_NEAR(rb.transform().position().y, 0.4f, 0.03f);
    Dig(14, 14, 5);  // a 5 x 5 pit around the ball
    world.RunFor(1.0f);
    EXPECT_LT(rb.transform().position().y, -2.0f);
}

}  // namespace
}  // namespace af
