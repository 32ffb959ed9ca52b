// The kit under the paths the game loads: stands with their socket on top, the metals with the
// shading properties the renderer reads, and the customer figure whose rig answers every animator
// parameter the customer uses.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/models/ant_base_builder.h"
#include "content/models/customer_figure.h"
#include "content/models/customer_rig.h"
#include "content/models/kit_materials.h"
#include "content/models/model_kit.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"

namespace {

using namespace af;

// Registers the model kit in a fresh world for each test and measures the objects and materials
// the asset registry returns by path. The stand and metal tests read bounds, names and material
// properties straight from what they load. CustomerTest derives from this fixture and runs the
// base SetUp first, because the figure it instantiates comes from the registered kit. Its tests
// set animator parameters, step the world and then measure joints and the hand, so the order of
// setting, stepping and reading matters.
class ModelKitTest : public ::testing::Test {
protected:
    World world{1};
    // Bound from world, so it must stay declared below it: members are initialised in declaration
    // order.
    AssetRegistry& assets = world.System<AssetRegistry>();
    void SetUp() override { models::RegisterModelKit(world); }
};

TEST_F(ModelKitTest, StandsCarryTheirSocketOnTopAndDiffer) {
    // Vertex count stands in for shape. Two stands with equal counts collapse into one entry and
    // fail the size check after the loop, even if their outlines differ.
    std::set<size_t> vertexCounts;
    for (int i = 0; i < models::kAntBaseCount; ++i) {
        const std::string path = "Ants/Ant Base " + std::to_string(i);
        SCOPED_TRACE(path);
        SceneObject* stand = assets.Instantiate(path);
        ASSERT_NE(stand, nullptr);
        const Transform* socket = stand->transform().GetChild(0);
        ASSERT_NE(socket, nullptr);
        EXPECT_EQ(socket->sceneObject().name(), models::kSocketName);
        // Starts far below any model height, so the first renderer's bounds replace it.
        float top = -1e9f;
        size_t verts = 0;
        for (MeshRenderer* r : stand->GetComponentsInChildren<MeshRenderer>()) {
            top = std::max(top, r->bounds().max().y);
            verts += static_cast<size_t>(r->mesh()->vertexCount());
        }
        // The piece stands on the surface: not sunk into it, not floating above it.
        EXPECT_NEAR(socket->position().y, top, 0.03f);
        vertexCounts.insert(verts);
    }
    EXPECT_EQ(vertexCounts.size(), static_cast<size_t>(models::kAntBaseCount));
}

TEST_F(ModelKitTest, MetalsLoadByNameWithTheirShading) {
    // The order is used by index below: gloss[0] is aluminium, gloss[2] iron and gloss[3] gold.
    const char* names[4] = {"Ant Aluminum", "Ant Copper", "Ant Iron", "Ant Gold"};
    float gloss[4];
    for (int m = 0; m < 4; ++m) {
        auto mat = assets.Load<Material>(std::string("Ants/") + names[m]);
        ASSERT_NE(mat, nullptr) << names[m];
        EXPECT_EQ(mat->name, names[m]);
        EXPECT_TRUE(mat->HasFloat("_Metallic") && mat->HasFloat("_Glossiness") &&
                    mat->HasColor("_SpecColor"));
        gloss[m] = mat->GetFloat("_Glossiness");
    }
    // Iron's highlight is the dull one, gold's the strong one.
    EXPECT_LT(gloss[2], gloss[0]);
    EXPECT_GT(gloss[3], gloss[2]);
    // An unformed piece is aluminium, the same material the game loads.
    SceneObject* piece = assets.Instantiate("Ants/Ant Art 007");
    // The pointers are compared, not the properties, so the renderer has to share the registry's
    // own instance; an equal copy would fail.
    auto body = piece->transform().GetChild(1)->sceneObject().GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(body.get(), assets.Load<Material>("Ants/Ant Aluminum").get());
}

class CustomerTest : public ModelKitTest {
protected:
    SceneObject* npc = nullptr;
    Animator* anim = nullptr;
    void SetUp() override {
        ModelKitTest::SetUp();
        npc = assets.Instantiate("Roles/NPC");
        ASSERT_NE(npc, nullptr);
        anim = npc->GetComponent<Animator>();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use npc
        // and anim without checking them.
        ASSERT_NE(anim, nullptr);
        world.RunFrames(2);
    }
    // Searches inside one look because the looks repeat the joint names. The name must exist in
    // that look, since the search result is dereferenced directly.
    Transform& Joint(int look, const char* name) { return *npc->transform().GetChild(look)->FindDeep(name); }
    // Stops at the look count, so the hand, which is the child after the looks, keeps its active
    // state.
    void ShowLook(int look) {
        for (int i = 0; i < models::kCustomerLookCount; ++i)
            npc->transform().GetChild(i)->sceneObject().SetActive(i == look);
    }
    // The joint's turn away from where it started, in degrees, sampled over `seconds`.
    float MaxTurn(Transform& joint, float seconds) {
        // The reference is the pose at the moment of the call. A joint swinging 15 degrees either
        // way reads about 15 when caught in the middle and up to 30 when caught at one end.
        const Quaternion rest = joint.localRotation();
        float most = 0;
        for (float t = 0; t < seconds; t += 0.02f) {
            world.Step(0.02f);
            most = std::max(most, Quaternion::Angle(rest, joint.localRotation()));
        }
        return most;
    }
};

TEST_F(CustomerTest, NineLooksWithVoicesAndAHandOutsideThem) {
    const Transform& root = npc->transform();
    // The one extra child is the hand position, checked at the end of this test.
    ASSERT_EQ(root.childCount(), models::kCustomerLookCount + 1);
    std::set<std::string> torsoColours;
    for (int i = 0; i < models::kCustomerLookCount; ++i) {
        const SceneObject& look = root.GetChild(i)->sceneObject();
        EXPECT_TRUE(look.name() == "N" || look.name() == "W") << i;
        EXPECT_EQ(look.activeSelf(), i == 0);
        const Mesh* torso = root.GetChild(i)
                                ->FindDeep(models::kJointBody)
                                ->sceneObject()
                                .GetComponent<MeshRenderer>()
                                ->mesh();
        // The first vertex speaks for the whole torso, so the mesh must carry vertex colours.
        const Color c = torso->colors()[0];
        // Channels are cut to whole 0-255 steps, so looks must differ by a visible amount: 0.500
        // and 0.501 both become 127 and count as the same colour.
        torsoColours.insert(std::to_string(static_cast<int>(c.r * 255)) + "," +
                            std::to_string(static_cast<int>(c.g * 255)) + "," +
                            std::to_string(static_cast<int>(c.b * 255)));
    }
    EXPECT_EQ(torsoColours.size(), static_cast<size_t>(models::kCustomerLookCount));
    // The customer finds its hand depth-first; it must be the one the rig moves, not one in a look.
    Transform* hand = root.FindDeep(models::kHandPositionName);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), &root);
}

TEST_F(CustomerTest, WalkingSwingsTheLegsAndStandingStillDoesNot) {
    ShowLook(4);
    anim->SetBool("Walk", true);
    EXPECT_GT(MaxTurn(Joint(4, models::kJointLegL), 1.0f), 20.0f);
    anim->SetBool("Walk", false);
    // Gives the walk a second to fade out; leg movement left over from it would otherwise count
    // against the 5 degree limit.
    world.RunFor(1.0f);
    EXPECT_LT(MaxTurn(Joint(4, models::kJointLegL), 1.0f), 5.0f);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(CustomerTest, CarryingRaisesTheArmsAndTheHandWithThem) {
    ShowLook(2);
    Transform* hand = npc->transform().Find(models::kHandPositionName);
    world.RunFor(0.5f);
    // Read after half a second without Carry, so the rise is measured from the resting pose.
    const float low = hand->position().y;
    anim->SetBool("Carry", true);
    world.RunFor(1.0f);
    EXPECT_GT(hand->position().y, low + 0.15f);
    // The piece is held in front of the body.
    EXPECT_GT(npc->transform().InverseTransformPoint(hand->position()).z, 0.2f);
}

TEST_F(CustomerTest, TalkingNodsAndNoShakesTheHead) {
    Transform& head = Joint(0, models::kJointHead);
    world.RunFor(0.5f);
    // Fires a trigger and returns the furthest the head's forward vector moved up or down and
    // sideways. Both are sines of the angle: 0.15 is about 9 degrees, 0.3 about 17.
    auto axisOfTurn = [&](const char* trigger) {
        anim->SetTrigger(trigger);
        float pitch = 0, yaw = 0;
        // Taken after the trigger is set but before the world steps, so it is still the pose from
        // before the gesture.
        const Quaternion rest = head.localRotation();
        for (int f = 0; f < 60; ++f) {
            world.Step(0.02f);
            // The turn relative to the rest pose, in the head's own axes, so a head that starts
            // tilted does not add to either reading.
            const Quaternion d = Quaternion::Inverse(rest) * head.localRotation();
            const Vector3 fwd = d * Vector3(0, 0, 1);
            pitch = std::max(pitch, std::fabs(fwd.y));
            yaw = std::max(yaw, std::fabs(fwd.x));
        }
        return std::pair{pitch, yaw};
    };
    const auto [nodPitch, nodYaw] = axisOfTurn("Talking");
    EXPECT_GT(nodPitch, 0.15f);
    EXPECT_GT(nodPitch, nodYaw);
    // With the 1.2 s sampled above, this gives the nod 2.7 s to end; otherwise its tail would be
    // mixed into the rest pose and readings of the shake.
    world.RunFor(1.5f);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    const auto [noPitch, noYaw] = axisOfTurn("No");
    EXPECT_GT(noYaw, 0.3f);
    EXPECT_GT(noYaw, noPitch);
}

}  // namespace
