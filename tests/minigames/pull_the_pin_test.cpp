// Pull the pin: the controller's rules on a small glass built here (one pin over a goal, three ants),
// played by tapping the pin where the camera draws it.
#include <gtest/gtest.h>

#include <vector>

#include "framework/bus/msg_manager.h"
#include "minigame_fixture.h"
#include "minigames/pull/pull_controller.h"
#include "minigames/pull/pull_hazards.h"
#include "minigames/pull/pull_the_pin_controller.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace aftest {
using namespace af;
namespace {

// The test objects are put on these layers, and the controller's masks are built from the same
// numbers by shifting: 1 << 8 is 256 for the pin and 1 << 9 is 512 for the ants. Changing a number
// here moves the object and its mask together.
constexpr int kPinLayer = 8;
constexpr int kAntLayer = 9;

class PullThePinTest : public MinigameTest {
protected:
    // The base set-up runs first because it resets the framework state and creates the world that
    // BuildGlass fills.
    void SetUp() override {
        MinigameTest::SetUp();
        Layers::SetLayerName(kPinLayer, "Pin");
        Layers::SetLayerName(kAntLayer, "Ant");
        // Each percentage is kept in order of arrival, so a test can check both the values and how
        // many were sent. The payload must be exactly an int: any_cast throws on another type.
        MsgManager::Add(MsgManagerType::ScenePullText, MsgCallback::Token(token, [this](const std::any& v) {
                            percents.push_back(std::any_cast<int>(v));
                        }));
    }

    // Returns the collider, from which the caller reaches the object through sceneObject(). The
    // size is the full extent: a ground centred at y -0.25 and 0.5 high has its top at y 0.
    BoxCollider& Box(const char* name, Vector3 at, Vector3 size) {
        SceneObject& go = world->CreateObject(name);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // A glass 3 wide from y 0 to 6 on a wide floor; the goal fills its bottom; `ants` ants rest on
    // one pin at y 3.
    void BuildGlass(int ants, bool withBomb = false) {
        SceneObject& cam = world->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 3, -12});
        cam.AddComponent<Camera>();

        // The ground carries the controller that decides the loss when an ant touches it, so the
        // ants in the glass must be kept off it by GoalFloor, whose top is at 0.05 + 0.05 = 0.1.
        auto& ground = Box("Ground", {0, -0.25f, 0}, {30, 0.5f, 6});
        ground.sceneObject().AddComponent<PullGroundController>();
        // The inner faces of the walls lie at -1.6 + 0.1 = -1.5 and 1.6 - 0.1 = 1.5, exactly the
        // width of the pin, so no ant can slip past its ends.
        Box("LeftWall", {-1.6f, 3, 0}, {0.2f, 6, 1.2f});
        Box("RightWall", {1.6f, 3, 0}, {0.2f, 6, 1.2f});
        Box("BackGlass", {0, 3, 0.6f}, {3.4f, 6, 0.1f});
        Box("FrontGlass", {0, 3, -0.6f}, {3.4f, 6, 0.1f});
        Box("GoalFloor", {0, 0.05f, 0}, {3.0f, 0.1f, 1.2f});

        // The goal reaches from y 0.1 to 1.1. It is a trigger, so ants fall into it instead of
        // landing on top.
        BoxCollider& goal = Box("Goal", {0, 0.6f, 0}, {3.0f, 1.0f, 1.0f});
        goal.SetIsTrigger(true);
        controller = &goal.sceneObject().AddComponent<PullThePinController>();
        controller->layerMask = LayerMask{1u << kPinLayer};
        controller->antLayerMask = LayerMask{1u << kAntLayer};

        BoxCollider& pin = Box("Pin", {0, 3, 0}, {3.0f, 0.12f, 0.8f});
        pin.sceneObject().SetLayer(kPinLayer);
        // Kinematic, so neither gravity nor the weight of the ants moves the pin before it is
        // pulled.
        pin.sceneObject().AddComponent<Rigidbody>().SetIsKinematic(true);
        // The local collider hides the member of the same name, hence the explicit this.
        this->pin = &pin.sceneObject().AddComponent<Pull_01_Controller>();

        for (int i = 0; i < ants; ++i) {
            SceneObject& ant = world->CreateObject("AntTu");
            ant.SetTag("AntTu");
            ant.SetLayer(kAntLayer);
            // The ants stand at x -0.8, 0 and 0.8. A fourth would start at 1.6, inside the right
            // wall, so three is the most this glass takes. Their undersides start at 3.3 - 0.2 =
            // 3.1, just above the pin's top at 3.06.
            ant.transform().SetPosition({-0.8f + 0.8f * static_cast<float>(i), 3.3f, 0});
            ant.AddComponent<SphereCollider>().SetRadius(0.2f);
            ant.AddComponent<Rigidbody>();
            controller->antList.emplace_back(&ant.transform());
            antObjects.push_back(&ant);
        }
        if (withBomb) {
            SceneObject& bomb = world->CreateObject("Bomb");
            // Without a Rigidbody the bomb hangs still at this height. Its underside at 1.55 stays
            // clear of the goal, so the falling ants meet it before they can score.
            bomb.transform().SetPosition({0, 1.8f, 0});  // in the way, above the goal
            bomb.AddComponent<SphereCollider>().SetRadius(0.25f);
            SceneObject& fx = world->CreateObject("Explosion", &bomb.transform());
            fx.SetActive(false);
            bomb.AddComponent<BombController>();
        }
        world->RunFrames(30);  // the ants settle on the pin
    }

    // Needs BuildGlass first, which sets the pin and creates the main camera used for the
    // projection. The two frames cover the press and the release.
    void TapPin() {
        script->Tap(ScreenOf(pin->transform().position()));
        world->RunFrames(2);
    }

    PullThePinController* controller = nullptr;
    PullController* pin = nullptr;
    std::vector<SceneObject*> antObjects;
    std::vector<int> percents;
    CallbackToken token;
};

TEST_F(PullThePinTest, TappingThePinDropsTheAntsIntoTheGoalAndWinsAfterTheThird) {
    BuildGlass(3);
    EXPECT_TRUE(Shown(PanelName::Scene_PullPanel));
    ASSERT_EQ(Data().MainData().pullSceneCount, 1);
    TapPin();
    world->RunFor(0.5f);
    EXPECT_FALSE(pin->sceneObject().activeSelf()) << "a pulled pin is gone after its slide";
    world->RunFor(3.0f);
    // The shares are cut down to whole numbers, not rounded: two of three ants is 66.7 and is
    // reported as 66.
    EXPECT_EQ(percents, (std::vector<int>{33, 66, 100}));
    EXPECT_TRUE(controller->isGameOver);
    EXPECT_TRUE(Shown(PanelName::Scene_GameWinPanel));
    EXPECT_FALSE(Shown(PanelName::Scene_PullPanel));
    EXPECT_EQ(Data().MainData().pullSceneCount, 2);
}

TEST_F(PullThePinTest, AnAntOnTheGroundOutsideLosesAndNothingCountsAfterTheDecision) {
    BuildGlass(2);
    // An ant thrown over the wall lands on the floor outside.
    antObjects[0]->transform().SetPosition({4, 1, 0});
    world->RunFor(1.0f);
    EXPECT_TRUE(controller->isGameOver);
    EXPECT_TRUE(Shown(PanelName::Scene_GameOverPanel));
    // Both ants now reach the goal: the level stays lost.
    antObjects[0]->transform().SetPosition({-0.5f, 0.5f, 0});
    // Height 0.5 is inside the goal, so both ants would score if the loss had not already settled
    // the level.
    antObjects[1]->transform().SetPosition({0.5f, 0.5f, 0});
    world->RunFor(1.0f);
    EXPECT_TRUE(percents.empty());
    EXPECT_FALSE(Shown(PanelName::Scene_GameWinPanel));
    EXPECT_EQ(Data().MainData().pullSceneCount, 1);
}

TEST_F(PullThePinTest, AnAntLeavingAndReenteringTheGoalCountsOnce) {
    BuildGlass(2);
    antObjects[0]->transform().SetPosition({-0.5f, 0.5f, 0});
    world->RunFor(0.5f);
    antObjects[0]->transform().SetPosition({-0.5f, 2.0f, 0});
    // At y 2 the ant is clear of the goal's top at 1.1. Without gravity it hovers there for 0.2 s,
    // long enough to count as having left, and then falls back in.
    antObjects[0]->GetComponent<Rigidbody>()->SetUseGravity(false);
    world->RunFor(0.2f);
    antObjects[0]->GetComponent<Rigidbody>()->SetUseGravity(true);
    world->RunFor(1.0f);
    // One of two ants is 50. Counting the same ant again would send a second value and could win
    // the level with the other ant still on the pin.
    EXPECT_EQ(percents, (std::vector<int>{50}));
    EXPECT_FALSE(controller->isGameOver);
}

TEST_F(PullThePinTest, ABombHitLosesEvenWhenItsBlastThrowsTheAntsIntoTheGoal) {
    BuildGlass(3, /*withBomb=*/true);
    TapPin();
    world->RunFor(3.0f);
    EXPECT_TRUE(controller->isGameOver);
    EXPECT_EQ(world->Find("Bomb"), nullptr) << "the bomb is gone";
    EXPECT_TRUE(Shown(PanelName::Scene_GameOverPanel));
    EXPECT_FALSE(Shown(PanelName::Scene_GameWinPanel));
    EXPECT_EQ(Data().MainData().pullSceneCount, 1);
}

TEST(PullThePinRules, BlastFactorAndLevelCounter) {
    struct {
        // The rows fit the fractional part of |1 - distance|: 2.5 gives 1.5 and so 0.5, while 0
        // gives 1 and so 0. The factor therefore does not simply fall with distance.
        float distance, factor;
    } blasts[] = {{0.25f, 0.75f}, {1.25f, 0.25f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {2.5f, 0.5f}};
    for (auto b : blasts)
        EXPECT_NEAR(PullThePinController::BlastFactor(b.distance), b.factor, 1e-6f) << b.distance;
    EXPECT_EQ(PullThePinController::NextLevel(1), 2);
    EXPECT_EQ(PullThePinController::NextLevel(9), 10);
    // There are ten levels, counted from 1, so the counter goes from the tenth back to the first
    // and does not pass through 0.
    EXPECT_EQ(PullThePinController::NextLevel(10), 1);
}

}  // namespace
}  // namespace aftest
