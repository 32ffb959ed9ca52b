// Step on the ant on a small floor built here: holding the pointer sends ants, which reserve and
// carry the pieces away; the foot squashes the ants it meets.
#include <gtest/gtest.h>

#include "minigame_fixture.h"
#include "minigames/step/step_ant_move_controller.h"
#include "minigames/step/step_on_the_ant_main_controller.h"
#include "platform/core/object_copy.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"

namespace aftest {
using namespace af;
namespace {

class StepOnTheAntTest : public MinigameTest {
protected:
    // The world owns the object. The controller keeps only the address of the transform, so a
    // point has to live as long as the controller uses it.
    Transform& Point(const char* name, Vector3 at) {
        SceneObject& go = world->CreateObject(name);
        go.transform().SetPosition(at);
        return go.transform();
    }

    // A 12 x 12 floor; the nest at the left, the pile at the right, two exits at the far side.
    void BuildKitchen(const char* pileName, int pieces) {
        // The prefab has no Step_AntMoveController. That component comes with an ant being sent
        // out, which is what lets Ants() tell working ants from the template.
        world->System<AssetRegistry>().RegisterPrefab(
            "Else/TestAnt", [](World& w, Transform* parent) -> SceneObject& {
                SceneObject& ant = w.CreateObject("Ant", parent);
                ant.AddComponent<NavMeshAgent>().SetSpeed(6);
                ant.AddComponent<SphereCollider>().SetRadius(0.2f);
                auto& rb = ant.AddComponent<Rigidbody>();
                // The navigation agent moves the ant. A kinematic body still takes part in
                // contacts but is not pulled down by gravity.
                rb.SetIsKinematic(true);
                auto& anim = ant.AddComponent<Animator>();
                auto controller = std::make_shared<AnimatorController>();
                // No transition uses Run, so setting it is accepted and leaves the animator in
                // Idle.
                controller->AddParameter("Run", AnimatorControllerParameterType::Bool);
                controller->AddState("Idle");
                anim.SetController(controller);
                return ant;
            });
        SceneObject& cam = world->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 12, -8});
        cam.transform().LookAt({0, 0, 0});
        cam.AddComponent<Camera>();

        SceneObject& floor = world->CreateObject("Floor");
        // The floor is 1 thick and centred at -0.5, which puts its top at y 0, the height of the
        // nest, the pile and the exits.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({12, 1, 12});
        auto& surface = floor.AddComponent<NavMeshSurface>();
        // The floor has a collider and no mesh, so the walkable area has to be collected from
        // colliders.
        surface.useGeometry = NavMeshCollectGeometry::PhysicsColliders;

        SceneObject* templ = world->System<AssetRegistry>().Instantiate("Else/TestAnt");
        // The template only serves to be copied. Inactive, it does not walk about or meet the
        // foot.
        templ->SetActive(false);
        SceneObject& fx = world->CreateObject("FX_Death_Black");
        // Gives the effect object its own way of being copied: each copy is built anew under the
        // parent passed in.
        fx.AddComponent<CopyRecipe>().make = [](World& w, Transform* p) -> SceneObject& {
            return w.CreateObject("FX_Death_Black", p);
        };

        SceneObject& pile = world->CreateObject(pileName);
        pile.transform().SetPosition({4, 0, 0});
        for (int i = 0; i < pieces; ++i) {
            SceneObject& piece = world->CreateObject("Piece", &pile.transform());
            // The pieces lie in rows of five, 0.05 apart: piece 7 has column 2 and row 1 and sits
            // at (0.10, 0.05, 0.05) in the pile.
            piece.transform().SetLocalPosition(
                {0.05f * static_cast<float>(i % 5), 0.05f, 0.05f * static_cast<float>(i / 5)});
        }

        SceneObject& main = world->CreateObject("StepOnTheAntMain");
        controller = &main.AddComponent<StepOnTheAntMainController>();
        controller->antObject = templ;
        controller->create_psoition = &Point("Nest", {-4, 0, 0});
        controller->b_Position = &Point("Gather", {3, 0, 0});
        controller->c_Position = {&Point("Exit1", {-4, 0, 4}), &Point("Exit2", {-4, 0, -4})};
        controller->foods = {&pile.transform()};
        // The mesh is built after the floor is in place and before the first frame, so the
        // controller's first update finds its points, its pile and a surface to walk on.
        surface.BuildNavMesh();
        world->RunFrames(2);
    }

    // Holds the pointer on the floor for `frames` frames.
    void Hold(int frames) {
        // The press counts as the first held frame, so the wait is one shorter than the hold, and
        // one more frame delivers the release. At 0.02 s a frame, 11 frames hold for 0.22 s, just
        // past the 0.2 s an ant takes.
        script->Press({540, 600}).Wait(frames - 1).Release();
        world->RunFrames(frames + 1);
    }

    int Ants() { return static_cast<int>(world->FindObjectsOfType<Step_AntMoveController>().size()); }

    StepOnTheAntMainController* controller = nullptr;
};

TEST_F(StepOnTheAntTest, OneAntClearsASmallPileAndTheCounterReachingZeroWins) {
    // Eight pieces are fewer than the ten an ant can reserve, so a single ant is enough to empty
    // the pile.
    BuildKitchen("Sugar", 8);
    EXPECT_EQ(controller->FoodCount(), 8);
    EXPECT_TRUE(Shown(PanelName::Scene_FoodPanel));
    Hold(11);  // one ant after 0.2 s
    ASSERT_EQ(Ants(), 1);
    auto* ant = world->FindObjectOfType<Step_AntMoveController>();
    EXPECT_EQ(ant->foods.size(), 8u);
    EXPECT_EQ(controller->FoodCount(), 8) << "reserved pieces count until they are picked up";
    world->RunFor(6.0f);
    EXPECT_EQ(controller->FoodCount(), 0);
    EXPECT_TRUE(controller->isWon());
    EXPECT_TRUE(Shown(PanelName::Scene_GameWinPanel));
}

TEST_F(StepOnTheAntTest, AnAntReservesTwentyFivePiecesOfCornAndTenOfAnythingElse) {
    for (auto [pile, capacity] : {std::pair{"Corn", 25}, std::pair{"Rice", 10}}) {
        // The framework sets the fixture up once per test, so the second pile needs its own fresh
        // world. Tearing down first also removes the data folder of the world being replaced.
        TearDown();
        SetUp();
        BuildKitchen(pile, 30);
        Hold(11);
        auto* ant = world->FindObjectOfType<Step_AntMoveController>();
        ASSERT_NE(ant, nullptr) << pile;
        EXPECT_EQ(static_cast<int>(ant->foods.size()), capacity) << pile;
        // Reserved pieces leave the pile's children at once, although the food counter still
        // includes them: 30 - 25 leaves 5 for Corn and 30 - 10 leaves 20 for Rice.
        EXPECT_EQ(controller->chosenPile()->childCount(), 30 - capacity) << pile;
    }
}

TEST_F(StepOnTheAntTest, ReleasingStopsNewAntsAndTheTimerKeepsItsValue) {
    BuildKitchen("Corn", 30);
    Hold(8);  // 0.16 s held: no ant yet
    EXPECT_EQ(Ants(), 0);
    world->RunFor(1.0f);
    EXPECT_EQ(Ants(), 0);
    // Three more frames bring the held time to 0.16 + 0.06 = 0.22 s. A timer restarted by the
    // release would be at 0.06 s and send no ant.
    Hold(3);  // the timer resumes from 0.16 s
    EXPECT_EQ(Ants(), 1);
}

TEST_F(StepOnTheAntTest, TheFootSquashesAnAntAndItsPiecesGoBackToThePile) {
    BuildKitchen("Corn", 30);
    Hold(11);
    auto* ant = world->FindObjectOfType<Step_AntMoveController>();
    ASSERT_NE(ant, nullptr);
    ASSERT_EQ(controller->chosenPile()->childCount(), 5);
    const Vector3 at = ant->transform().position();
    SceneObject& foot = world->CreateObject("FootSole");
    // Here the tag Ant marks the foot. The ants built by the prefab carry no tag.
    foot.SetTag("Ant");
    foot.transform().SetPosition(at);
    foot.AddComponent<BoxCollider>().SetIsTrigger(true);
    world->RunFrames(3);
    EXPECT_EQ(Ants(), 0);
    // The 25 reserved pieces rejoin the 5 that were left in the pile.
    EXPECT_EQ(controller->chosenPile()->childCount(), 30);
    EXPECT_EQ(controller->FoodCount(), 30) << "squashing changes no count";
    EXPECT_NE(world->Find("FX_Death_Black"), nullptr);
}

}  // namespace
}  // namespace aftest
