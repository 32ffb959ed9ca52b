#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_test_support.h"
#include "platform/physics/collision.h"

namespace af {
namespace {

using namespace aftest;

// Writes "<frame> <self> <event> <other name>/<other tag>" lines into a shared log.
class ContactLog : public Behaviour {
public:
    explicit ContactLog(std::vector<std::string>* out) : out_(out) {}
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerStay(Collider& other) override {
        if (logStay) Add("stay", other);
        ++stays;
    }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Add("collide", *c.collider);
        lastCollision = c;
    }
    bool logStay = false;
    int stays = 0;
    Collision lastCollision;
    std::function<void(Collider&)> onEnter;

private:
    void Add(const char* what, Collider& other) {
        out_->push_back(std::to_string(world().time().frameCount()) + " " + name() + " " + what + " " +
                        other.sceneObject().name() + "/" + other.sceneObject().tag());
        if (onEnter && std::string(what) == "enter") onEnter(other);
    }
    std::vector<std::string>* out_;
};

class PhysicsContact : public ::testing::Test {
protected:
    // A unit trigger cube at the origin tagged "EndTrigger".
    BoxCollider& Volume() {
        auto& v = MakeBox(world, "Gate", {0, 0, 0}, {1, 1, 1});
        v.SetIsTrigger(true);
        v.sceneObject().SetTag("EndTrigger");
        return v;
    }
    // A kinematic 0.5 cube tagged "Ant", starting at x.
    Rigidbody& Mover(float x) {
        auto& b = MakeBox(world, "Ant", {x, 0, 0}, {0.5f, 0.5f, 0.5f});
        b.sceneObject().SetTag("Ant");
        auto& rb = b.sceneObject().AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        return rb;
    }
    World world;
    std::vector<std::string> log;
};

TEST_F(PhysicsContact, TriggerEnterStayExitWithKinematicMover) {
    auto& gate = Volume();
    auto& gateLog = gate.sceneObject().AddComponent<ContactLog>(&log);
    Rigidbody& ant = Mover(-2);
    auto& antLog = ant.sceneObject().AddComponent<ContactLog>(&log);
    // 0.1 per frame from x = -2: overlap while |x| < 0.75, i.e. from frame 13 to frame 27.
    for (int f = 1; f <= 40; ++f) {
        ant.transform().SetPosition({-2 + 0.1f * f, 0, 0});
        world.Step(0.02f);
    }
    std::vector<std::string> want = {"13 Gate enter Ant/Ant", "13 Ant enter Gate/EndTrigger",
                                     "28 Gate exit Ant/Ant", "28 Ant exit Gate/EndTrigger"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(gateLog.stays, 14);
    EXPECT_EQ(antLog.stays, 14);
}

TEST_F(PhysicsContact, TriggerOnAFrozenBodyCarriedByAParent) {
    // A crowd ant: trigger plus a rigid body frozen in all and without gravity, moved by its anchor.
    Volume();
    auto& anchor = world.CreateObject("Anchor");
    auto& ant = MakeBox(world, "Ant", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    ant.SetIsTrigger(true);
    ant.transform().SetParent(&anchor.transform());
    auto& rb = ant.sceneObject().AddComponent<Rigidbody>();
    rb.SetConstraints(RigidbodyConstraints::FreezeAll);
    rb.SetUseGravity(false);
    ant.sceneObject().AddComponent<ContactLog>(&log);
    for (int f = 1; f <= 60; ++f) {
        anchor.transform().SetPosition({0.1f * f, 0, 0});
        world.Step(0.02f);
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("Ant enter Gate/EndTrigger"), std::string::npos);
    EXPECT_NE(log[1].find("Ant exit Gate/EndTrigger"), std::string::npos);
}

TEST_F(PhysicsContact, StaticTriggerAndStaticColliderStaySilent) {
    auto& gate = Volume();
    gate.sceneObject().AddComponent<ContactLog>(&log);
    auto& wall = MakeBox(world, "Wall", {0.2f, 0, 0}, {1, 1, 1});
    wall.sceneObject().AddComponent<ContactLog>(&log);
    world.RunFrames(5);
    wall.transform().SetPosition({0.3f, 0, 0});  // moved by code, still no rigid body
    world.RunFrames(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsContact, FallingSphereCollidesWithGroundOnce) {
    auto& ground = MakeBox(world, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    ground.sceneObject().SetTag("Floor");
    auto& groundLog = ground.sceneObject().AddComponent<ContactLog>(&log);
    auto& ball = MakeSphere(world, "Ball", {0, 2, 0}, 0.5f);
    ball.sceneObject().SetTag("Player");
    ball.sceneObject().AddComponent<Rigidbody>();
    auto& ballLog = ball.sceneObject().AddComponent<ContactLog>(&log);
    world.RunFor(3.0f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("Ground collide Ball/Player"), std::string::npos);
    EXPECT_NE(log[1].find("Ball collide Ground/Floor"), std::string::npos);
    // Touch-down: a 1.5 m fall takes about sqrt(2 * 1.5 / 9.81) = 0.55 s, frame 28.
    int frame = std::stoi(log[0]);
    EXPECT_NEAR(frame, 28, 2);
    const Collision& c = ballLog.lastCollision;
    EXPECT_EQ(c.sceneObject().name(), "Ground");
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 4.0f);  // seen from the ball, the ground comes up at it
    EXPECT_NEAR(groundLog.lastCollision.contacts[0].normal.y, -1, 1e-3f);
    EXPECT_LT(groundLog.lastCollision.relativeVelocity.y, -4.0f);
}

TEST_F(PhysicsContact, DestroyedObjectGivesNoFurtherContacts) {
    auto& gate = Volume();
    auto& gateLog = gate.sceneObject().AddComponent<ContactLog>(&log);
    gateLog.logStay = true;
    Ref<Rigidbody> a(&Mover(0.2f));
    Rigidbody& b = Mover(-0.2f);
    b.sceneObject().SetName("Enemy");
    // The gate destroys the first thing that enters it (in creation order: the first mover).
    bool killed = false;
    gateLog.onEnter = [this, &killed](Collider& other) {
        if (!killed) world.Destroy(other.sceneObject());
        killed = true;
    };
    world.RunFrames(3);
    std::vector<std::string> want = {"1 Gate enter Ant/Ant", "1 Gate enter Enemy/Ant",
                                     "2 Gate stay Enemy/Ant", "3 Gate stay Enemy/Ant"};
    // Destroying inside the callback also silences the mover's own side of that pair, and no exit
    // follows for it.
    EXPECT_EQ(log, want);
    EXPECT_FALSE(a);
}

TEST_F(PhysicsContact, DisabledColliderGetsAnExit) {
    auto& gate = Volume();
    gate.sceneObject().AddComponent<ContactLog>(&log);
    Rigidbody& ant = Mover(0);
    ant.sceneObject().AddComponent<ContactLog>(&log);
    world.RunFrames(2);
    ant.GetComponent<BoxCollider>()->SetEnabled(false);
    world.RunFrames(2);
    std::vector<std::string> want = {"1 Gate enter Ant/Ant", "1 Ant enter Gate/EndTrigger",
                                     "3 Gate exit Ant/Ant", "3 Ant exit Gate/EndTrigger"};
    EXPECT_EQ(log, want);
    // A deactivated object hears nothing itself; the trigger still learns it left.
    log.clear();
    ant.GetComponent<BoxCollider>()->SetEnabled(true);
    world.RunFrames(2);
    ant.sceneObject().SetActive(false);
    world.RunFrames(2);
    want = {"5 Gate enter Ant/Ant", "5 Ant enter Gate/EndTrigger", "7 Gate exit Ant/Ant"};
    EXPECT_EQ(log, want);
}

TEST_F(PhysicsContact, ContactsReachTheBodyObjectOfAChildCollider) {
    Volume();
    auto& root = world.CreateObject("Pieces");
    auto& rb = root.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    root.AddComponent<ContactLog>(&log);
    auto& part = MakeBox(world, "Part", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    part.SetIsTrigger(true);
    part.transform().SetParent(&root.transform());
    part.sceneObject().AddComponent<ContactLog>(&log);
    world.RunFrames(1);
    std::vector<std::string> want = {"1 Part enter Gate/EndTrigger", "1 Pieces enter Gate/EndTrigger"};
    EXPECT_EQ(log, want);
}

TEST_F(PhysicsContact, TriggerOnRigidBodySeesStaticMeshChunk) {
    // A trigger sphere with a body resting in a chunk mesh it overlaps: stays every step.
    auto& chunk = world.CreateObject("ChunkObject_1_0_2");
    chunk.AddComponent<MeshCollider>().SetSharedMesh(FloorMesh(10));
    auto& probe = MakeSphere(world, "Probe", {0, 0.2f, 0}, 0.5f);
    probe.SetIsTrigger(true);
    auto& rb = probe.sceneObject().AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    auto& l = probe.sceneObject().AddComponent<ContactLog>(&log);
    world.RunFrames(5);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "1 Probe enter ChunkObject_1_0_2/Untagged");
    EXPECT_EQ(l.stays, 4);
}

}  // namespace
}  // namespace af
