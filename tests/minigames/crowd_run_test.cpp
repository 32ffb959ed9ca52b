// The ant-crowd run on a straight track built here: joining, enemies, the end trigger and the boss
// fight, played with pointer drags where the rules depend on them.
#include <gtest/gtest.h>

#include "minigame_fixture.h"
#include "minigames/join/join_ants.h"
#include "platform/core/object_copy.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"

namespace aftest {
using namespace af;
namespace {

std::shared_ptr<AnimatorController> AntAnimations() {
    static auto c = [] {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Idle");
        controller->AddParameter("Run", AnimatorControllerParameterType::Bool);
        controller->AddParameter("Attack", AnimatorControllerParameterType::Trigger);
        return controller;
    }();
    return c;
}

class CrowdRunTest : public MinigameTest {
protected:
    SceneObject& Ant(const char* name, Vector3 at, Transform* parent = nullptr) {
        SceneObject& ant = world->CreateObject(name, parent);
        ant.transform().SetPosition(at);
        ant.AddComponent<SphereCollider>().SetRadius(0.3f);
        ant.GetComponent<SphereCollider>()->SetIsTrigger(true);
        ant.AddComponent<NavMeshAgent>();
        ant.AddComponent<Animator>().SetController(AntAnimations());
        return ant;
    }
    SceneObject& Idle(Vector3 at) {
        SceneObject& ant = Ant("IdleAnt", at);
        ant.SetTag("IdleAnt");
        ant.AddComponent<JoinIdleAnt>();
        return ant;
    }
    SceneObject& Effect(const char* name) {
        SceneObject& fx = world->CreateObject(name);
        fx.AddComponent<CopyRecipe>().make = [name](World& w, Transform* p) -> SceneObject& {
            return w.CreateObject(name, p);
        };
        return fx;
    }

    // A track along +z from 0 to 60 between x -3 and 3. The anchor faces down the track (its -z is the
    // world's +z); the boss stands at z 50, the end trigger at z 40, "EndMovePosition" at z 47.
    void BuildTrack() {
        SceneObject& cam = world->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 8, -8});
        cam.transform().LookAt({0, 0, 2});
        cam.AddComponent<Camera>();
        SceneObject& floor = world->CreateObject("Track");
        floor.transform().SetPosition({0, -0.5f, 30});
        floor.AddComponent<BoxCollider>().SetSize({6, 1, 64});
        auto& surface = floor.AddComponent<NavMeshSurface>();
        surface.useGeometry = NavMeshCollectGeometry::PhysicsColliders;

        Effect("FX_Death_Red");
        Effect("FX_Death_Black");
        SceneObject& end = world->CreateObject("EndTrigger");
        end.SetTag("EndTrigger");
        end.transform().SetPosition({0, 0.5f, 40});
        end.AddComponent<BoxCollider>().SetSize({6, 2, 0.5f});
        end.GetComponent<BoxCollider>()->SetIsTrigger(true);
        world->CreateObject("EndMovePosition").transform().SetPosition({0, 0, 47});
        boss = &Ant("Boss", {0, 0, 50}).AddComponent<JoinBossAntController>();

        SceneObject& anchor = world->CreateObject("Crowd");
        anchor.transform().SetEulerAngles({0, 180, 0});
        main = &anchor.AddComponent<JoinAntMoveMainController>();
        main->death_FX = &Effect("FX_Death");
        Ant("Ant", {0, 0, 0}, &anchor.transform());
    }
    void Start() {
        world->Find("Track")->GetComponent<NavMeshSurface>()->BuildNavMesh();
        world->RunFrames(2);
    }
    int Crowd() const { return static_cast<int>(main->antList.size()); }

    JoinAntMoveMainController* main = nullptr;
    JoinBossAntController* boss = nullptr;
};

TEST_F(CrowdRunTest, AnIdleAntPullsInItsNeighboursWithinFourUnits) {
    BuildTrack();
    SceneObject& first = Idle({0, 0, 10});
    Idle({0, 0, 13.9f});
    Idle({0, 0, 17.8f});  // 3.9 from the second: pulled in through it
    Idle({0, 0, 5.9f});   // 4.1 from the first: stays
    Start();
    ASSERT_TRUE(main->AddAnt(first));
    EXPECT_FALSE(main->AddAnt(first)) << "an ant joins once";
    EXPECT_EQ(Crowd(), 4);
    EXPECT_EQ(main->ants.size(), 1u);
}

TEST_F(CrowdRunTest, AnEnemyTakesTheOutermostAntAndTheLastAntLostToAnEnemyLosesAtOnce) {
    BuildTrack();
    Start();
    // Two more ants in the crowd, one far to the side.
    main->AddAnt(Idle({0.5f, 0, 0.5f}));
    SceneObject& outer = Idle({2.0f, 0, 0});
    main->AddAnt(outer);
    ASSERT_EQ(Crowd(), 3);
    SceneObject& enemy = Ant("EnemyAnt", {0, 0, 4});
    enemy.SetTag("EnemyAnt");
    auto& controller = enemy.AddComponent<JoinEnemyAntController>();
    world->RunFrames(2);
    EXPECT_EQ(controller.antTransform.get(), &outer.transform());
    EXPECT_EQ(Crowd(), 2);
    // Two more enemies take the rest: the run is lost when the crowd is empty, before any meet.
    for (float z : {4.2f, 4.4f}) {
        SceneObject& e = Ant("EnemyAnt", {-1, 0, z});
        e.SetTag("EnemyAnt");
        e.AddComponent<JoinEnemyAntController>();
    }
    world->RunFrames(3);
    EXPECT_EQ(Crowd(), 0);
    EXPECT_TRUE(main->isGameOver);
    EXPECT_TRUE(Shown(PanelName::Scene_GameOverPanel));
}

TEST_F(CrowdRunTest, DraggingSteersTheCrowdUntilTheEndTriggerThenTheAnchorIsCentred) {
    BuildTrack();
    Start();
    const float x0 = main->transform().position().x;
    // A rightward drag moves the crowd to the right on screen (+x, the camera looks down +z).
    script->Press({540, 900}).Drag({{540, 900}, {640, 900}}, 10).Release();
    world->RunFrames(13);
    EXPECT_TRUE(main->isPlay);
    const float x1 = main->transform().position().x;
    EXPECT_GT(x1, x0);
    EXPECT_LE(x1, JoinAntMoveMainController::kTrackHalfWidth + 1e-4f);
    main->EndTrigger();
    EXPECT_NEAR(main->transform().position().x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(main->moveSpeed, 6.0f);
    script->Press({540, 900}).Drag({{540, 900}, {900, 900}}, 10).Release();
    world->RunFrames(13);
    EXPECT_NEAR(main->transform().position().x, 0.0f, 1e-5f) << "no steering after the end trigger";
}

class BossFightTest : public CrowdRunTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(BossFightTest, TheBossKillsOneAntPerCycleBeforeLosingAHealthPoint) {
    const auto [crowd, wins] = GetParam();
    BuildTrack();
    Start();
    for (int i = 1; i < crowd; ++i)
        main->AddAnt(
            Idle({-2.0f + 0.6f * static_cast<float>(i % 7), 0, 0.1f + 0.01f * static_cast<float>(i)}));
    ASSERT_EQ(Crowd(), crowd);
    // The crowd has gathered at the boss.
    main->transform().SetPosition({0, 0, 47});
    main->EndTrigger();
    main->isGameOver = true;
    boss->AntMoveEnd();
    world->RunFor(5 * JoinBossAntController::kCycleSeconds + 0.5f);
    EXPECT_EQ(Shown(PanelName::Scene_GameWinPanel), wins);
    EXPECT_EQ(Shown(PanelName::Scene_GameOverPanel), !wins);
    EXPECT_EQ(Crowd(), wins ? crowd - 5 : 0);
    EXPECT_EQ(world->FindObjectOfType<JoinBossAntController>() == nullptr, wins);
}

INSTANTIATE_TEST_SUITE_P(Crowds, BossFightTest,
                         ::testing::Values(std::pair{5, false}, std::pair{6, true}, std::pair{8, true}));

}  // namespace
}  // namespace aftest
