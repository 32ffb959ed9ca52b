/*
 * Checks how rigid bodies move, mostly against values worked out by hand. A test puts colliders in
 * its own fresh world, adds a Rigidbody, sets mass, constraints or velocity, steps the world and
 * reads poses and velocities back. Tolerances are loose where contacts settle the result, while
 * frozen coordinates and rotations are compared exactly. The determinism test stands outside the
 * fixture because it builds and runs two worlds of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "physics_test_support.h"

namespace af {
namespace {

using namespace aftest;

class PhysicsBody : public ::testing::Test {
protected:
    // Returns the body, not the collider. Both sit on the same object, so rb.transform() gives the
    // sphere's pose.
    Rigidbody& Ball(Vector3 pos, float radius = 0.5f) {
        auto& s = MakeSphere(world, "Ball", pos, radius);
        return s.sceneObject().AddComponent<Rigidbody>();
    }
    void Floor() { MakeBox(world, "Floor", {0, -0.5f, 0}, {20, 1, 20}); }  // top face at y = 0
    World world;
    // Must stay declared after world, since members are initialised in declaration order and this
    // one calls into world.
    PhysicsWorld& physics = world.System<PhysicsWorld>();
};

TEST_F(PhysicsBody, FreeFallFollowsGravity) {
    Rigidbody& rb = Ball({0, 100, 0});
    const int steps = 50;
    const float dt = 0.02f, g = 9.81f;
    world.RunFrames(steps, dt);
    // Semi-implicit Euler: after n steps the body fell g dt^2 n (n + 1) / 2.
    float fallen = g * dt * dt * steps * (steps + 1) * 0.5f;
    // With n = 50 the fall is 9.81 * 0.0004 * 1275 = 5.003, so y ends near 94.997. Plain g t^2 / 2
    // would give 4.905, far outside the tolerance.
    EXPECT_NEAR(rb.transform().position().y, 100 - fallen, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, -g * dt * steps, 1e-3f);
}

TEST_F(PhysicsBody, DroppedBallComesToRestOnTheFloor) {
    Floor();
    Rigidbody& rb = Ball({0, 3, 0}, 0.5f);
    world.RunFor(4.0f);
    // The floor's top is y = 0, so a resting centre is one radius above it.
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(rb.velocity().magnitude(), 0.05f);
    EXPECT_NEAR(rb.transform().position().x, 0, 1e-3f);
}

TEST_F(PhysicsBody, MeshFloorCarriesTheBallUntilItGetsAHole) {
    auto& ground = world.CreateObject("Ground").AddComponent<MeshCollider>();
    ground.SetSharedMesh(FloorMesh(10));
    Rigidbody& rb = Ball({0, 2, 0}, 0.5f);
    world.RunFor(4.0f);  // long enough to fall asleep
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.03f);
    // The ball has to notice that its support is gone although nothing touched the body itself.
    // One second of free fall from 0.5 ends near -4.5, well past the limit of -2.
    ground.SetSharedMesh(FloorMesh(10, true));
    world.RunFor(1.0f);
    EXPECT_LT(rb.transform().position().y, -2.0f);
}

TEST_F(PhysicsBody, GravityOffAndForces) {
    Rigidbody& rb = Ball({0, 5, 0});
    rb.SetUseGravity(false);
    rb.SetMass(2);
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(rb.transform().position().y, 5);
    // A force of 4 N on 2 kg over one 0.02 s step adds 0.04 m/s.
    rb.AddForce({4, 0, 0});
    world.Step(0.02f);
    EXPECT_NEAR(rb.velocity().x, 0.04f, 1e-5f);
    world.Step(0.02f);
    EXPECT_NEAR(rb.velocity().x, 0.04f, 1e-5f);  // forces last one step
    rb.AddForce({0, 0, 3}, ForceMode::Impulse);
    // The impulse is divided by the mass, 3 / 2 = 1.5 m/s, while a velocity change ignores it and
    // gives the full 1 m/s. Gravity is still off, so y holds nothing else.
    rb.AddForce({0, 1, 0}, ForceMode::VelocityChange);
    world.Step(0.02f);
    EXPECT_NEAR(rb.velocity().z, 1.5f, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-5f);
    rb.SetVelocity({0, 0, 0});
    // Read back without a step: a set velocity is visible at once.
    EXPECT_EQ(rb.velocity(), Vector3::zero());
}

TEST_F(PhysicsBody, FrozenPositionAxesHoldExactly) {
    Floor();
    struct Case {
        RigidbodyConstraints freeze;
        bool x, y, z;  // which coordinates must not change
    };
    const Case cases[] = {
        {RigidbodyConstraints::FreezePositionY, false, true, false},
        {RigidbodyConstraints::FreezePositionZ, false, false, true},
        {RigidbodyConstraints::FreezePosition, true, true, true},
        {RigidbodyConstraints::FreezeAll, true, true, true},
    };
    float x = -6;
    for (const Case& c : cases) {
        // 2.25 and 0.125 have exact binary forms. The balls start at x = -6, -2, 2 and 6, all
        // above the 20 wide floor.
        Rigidbody& rb = Ball({x, 2.25f, 0.125f});
        rb.SetConstraints(c.freeze);
        rb.AddForce({3, 2, 5}, ForceMode::Impulse);
        Vector3 start = rb.transform().position();
        world.RunFrames(60);
        Vector3 end = rb.transform().position();
        // Works both ways: a frozen coordinate must keep its exact value, and a free one must have
        // changed, so a body that never moved fails too.
        EXPECT_EQ(end.x == start.x, c.x) << end.x;
        EXPECT_EQ(end.y == start.y, c.y) << end.y;
        EXPECT_EQ(end.z == start.z, c.z) << end.z;
        x += 4;
        world.Destroy(rb.sceneObject());
    }
}

TEST_F(PhysicsBody, FrozenRotationHoldsExactlyWhenHitOffCentre) {
    Floor();
    auto& box = MakeBox(world, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    box.transform().SetEulerAngles({0, 30, 0});
    Rigidbody& rb = box.sceneObject().AddComponent<Rigidbody>();
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
    Quaternion start = rb.transform().rotation();
    // A ball thrown at one corner would spin a free crate.
    Rigidbody& ball = Ball({-3, 0.9f, 0.4f}, 0.3f);
    ball.SetUseGravity(false);
    ball.SetVelocity({8, 0, 0});
    world.RunFrames(60);
    Quaternion end = rb.transform().rotation();
    // Compares bits, so even rounding drift from renormalising the quaternion would fail.
    EXPECT_EQ(std::memcmp(&start, &end, sizeof(Quaternion)), 0);
    EXPECT_GT(rb.transform().position().x, 0.05f);  // it was pushed
}

TEST_F(PhysicsBody, KinematicBodyFollowsItsTransformAndPushes) {
    Floor();
    auto& pusher = MakeBox(world, "Pusher", {-3, 0.5f, 0}, {1, 1, 1});
    Rigidbody& kin = pusher.sceneObject().AddComponent<Rigidbody>();
    kin.SetIsKinematic(true);
    auto& crate = MakeBox(world, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.sceneObject().AddComponent<Rigidbody>();
    for (int i = 0; i < 100; ++i) {
        // 0.04 per 0.02 s step is 2 m/s. The pusher's front face reaches the crate's at x = -0.5
        // when i = 50, leaving about half the loop for pushing.
        pusher.transform().SetPosition({-3 + i * 0.04f, 0.5f, 0});
        world.Step(0.02f);
    }
    // The kinematic box went where it was put and shoved the crate ahead of it.
    EXPECT_FLOAT_EQ(pusher.transform().position().x, -3 + 99 * 0.04f);
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.5f);
    // Touching unit cubes have centres 1 apart; 0.9 leaves room for slight overlap in the contact.
    EXPECT_GT(crate.transform().position().x, pusher.transform().position().x + 0.9f);
}

TEST_F(PhysicsBody, DynamicBodyMovedByCodeKeepsItsVelocity) {
    Rigidbody& rb = Ball({0, 0, 0});
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    world.RunFrames(5);
    rb.transform().SetPosition({10, 0, 0});
    world.RunFrames(5);
    // Five frames of 0.02 s at 1 m/s add 0.1 to the new position, so the jump to 10 neither
    // stopped the body nor turned into speed.
    EXPECT_NEAR(rb.transform().position().x, 10.1f, 1e-4f);
    // A frozen body under a moving parent goes with the parent.
    auto& anchor = world.CreateObject("Anchor");
    Rigidbody& ant = Ball({0, 0, 5});
    ant.SetConstraints(RigidbodyConstraints::FreezeAll);
    ant.SetUseGravity(false);
    ant.transform().SetParent(&anchor.transform());
    for (int i = 1; i <= 10; ++i) {
        // The anchor ends at z = -1 and the ant keeps its offset of 5, which gives 4. Freezing
        // stops the simulation from moving the body, not its parent.
        anchor.transform().SetPosition({0, 0, -0.1f * i});
        world.Step(0.02f);
    }
    EXPECT_NEAR(ant.transform().position().z, 4, 1e-4f);
}

TEST_F(PhysicsBody, RemovingTheBodyMakesCollidersStatic) {
    Rigidbody& rb = Ball({0, 5, 0});
    world.RunFrames(5);
    float y = rb.transform().position().y;
    // Destroys only the component. The object and its collider stay, so the test finds the object
    // by name afterwards and no longer uses rb.
    world.Destroy(rb);
    world.RunFrames(5);
    auto& go = world.Find("Ball")->transform();
    EXPECT_FLOAT_EQ(go.position().y, y);
    RaycastHit hit;
    EXPECT_TRUE(physics.Raycast(Ray({0, 20, 0}, {0, -1, 0}), hit));
    // The ray still hits the sphere, now as a collider without a body.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

// Same scene twice: bit-identical poses.
TEST(PhysicsDeterminism, SameInputsSamePoses) {
    auto run = [] {
        World world;
        MakeBox(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        std::vector<Rigidbody*> bodies;
        // Spheres and tilted boxes fall into one pile, so many contacts feed the result. For i = 5
        // the sphere starts at (-0.3, 5, 0.1) and the box at (1.8, 7, 1.5), turned by 35 and 55
        // degrees.
        for (int i = 0; i < 12; ++i) {
            auto& s =
                MakeSphere(world, "B", {(i % 4) * 0.7f - 1, 1.0f + i * 0.8f, (i / 4) * 0.6f - 0.5f}, 0.35f);
            bodies.push_back(&s.sceneObject().AddComponent<Rigidbody>());
            auto& b = MakeBox(world, "C", {(i % 3) * 0.9f, 2.0f + i, 0.3f * i}, {0.5f, 0.5f, 0.5f});
            b.transform().SetEulerAngles({i * 7.0f, i * 11.0f, 0});
            bodies.push_back(&b.sceneObject().AddComponent<Rigidbody>());
        }
        world.RunFrames(150);
        std::vector<float> out;
        // Poses are copied out as seven floats per body, because the bodies die with the world
        // when the lambda returns.
        for (Rigidbody* rb : bodies) {
            Vector3 p = rb->transform().position();
            Quaternion q = rb->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    };
    std::vector<float> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    // A bitwise compare is stricter than ==, as it also tells 0 from -0.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace af
