// The pour played headless on the workshop's scene file through scripted pointer input: the player
// picks a hill, then holds a finger on the scene where the panel's hint is drawn to tip the crucible
// and pours until Next appears, and Next hands the visit on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "content/game_content.h"
#include "content/workshop/workshop_scene.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/scene_level_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "game_data_folder.h"
#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/sdk/sdk_policy.h"
#include "platform/ui/slider.h"
#include "shop_player.h"
#include "workshop/excavate/excavate.h"
#include "workshop/pouring/pouring.h"

namespace aftest {
namespace {

using namespace af;

class WorkshopPourTest : public ::testing::Test {
protected:
    void SetUp() override {
        saves.emplace("workshop-pour");
        dir = saves->path();
    }
    void TearDown() override {
        MsgManager::Remove(MsgManagerType::AntMove);
        saves.reset();
    }

    // A fresh game in the workshop with the hill chosen by a tap on its button; the pour is open.
    void ChooseAHill(World& world, ShopPlayer& player) {
        GameOptions o;
        o.dataDir = dir.string();
        o.noSdk = true;
        o.registerContent = RegisterGameContent;
        ASSERT_TRUE(SetUpGame(world, o));
        ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ExcavateScene"; }, 20));
        SceneLevelManager::Loading(kWorkshopPreviewScene);
        ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == kWorkshopPreviewScene; }, 20));
        ASSERT_TRUE(player.Press("Button", 10)) << "no ant-hill button to press";
        ASSERT_TRUE(player.RunUntil([&] { return world.FindObjectOfType<Pouring>() != nullptr; }, 5))
            << "the choice did not hand over to the pour";
        ASSERT_TRUE(player.RunUntil([&] { return player.DrawnCenter("HideImage").has_value(); }, 2));
    }

    std::optional<GameDataFolder> saves;
    std::filesystem::path dir;
};

// Stands in for the walking ants: how often they were told to flee.
int antMoves = 0;
void CountAntMove(const std::any&) {
    ++antMoves;
}

// How far the crucible is from its tilt of `degrees` about its x axis (Euler angles read back
// ambiguously past 90 degrees, so the rotations are compared).
float CrucibleOffFrom(World& world, float degrees) {
    Transform* crucible = world.Find("Tong")->transform().GetChild(1);
    return Quaternion::Angle(crucible->localRotation(), Quaternion::Euler({degrees, 0, 0}));
}

float BarValue(World& world) {
    SceneObject* bar = world.FindIncludingInactive("Slider");
    return bar ? bar->GetComponent<Slider>()->value() : -1;
}

TEST_F(WorkshopPourTest, HoldingTipsTheCrucibleAndTwoSecondsOfMetalFillTheHill) {
    World world(11);
    ShopPlayer player(world);
    ChooseAHill(world, player);
    antMoves = 0;
    MsgManager::Add(MsgManagerType::AntMove, MsgCallback::Function(&CountAntMove));
    const Vector2 hint = *player.DrawnCenter("HideImage");
    Transform& cast = world.Find("AntColliderBase")->transform();
    Transform* pool = cast.Find("FX/MoltenPool");
    ASSERT_TRUE(pool);
    const float earthY = cast.Find("AntArt/Earth")->position().y;

    // A short press tips the crucible but pours nothing; letting go stops the tilt and turns it back.
    player.Hold(hint, 0.5f);
    EXPECT_GT(CrucibleOffFrom(world, Pouring::kRestAngle), 20.0f) << "the crucible did not start to tip";
    player.RunFor(1.2f);
    EXPECT_LT(CrucibleOffFrom(world, Pouring::kRestAngle), 1.0f);
    EXPECT_FLOAT_EQ(BarValue(world), 0.0f);
    EXPECT_EQ(antMoves, 0) << "no metal reached the ground, the ants stay";
    EXPECT_FALSE(pool->sceneObject().activeInHierarchy());

    // Two holds of 1.8 s give 1 s of metal each: the ants flee once, the pool glows, the bar fills.
    player.Hold(hint, 1.8f);
    EXPECT_EQ(antMoves, 1);
    EXPECT_TRUE(pool->sceneObject().activeInHierarchy());
    EXPECT_NEAR(BarValue(world), 0.5f, 0.03f);
    EXPECT_FALSE(player.PressableButton("NextButton")) << "only half poured";
    player.RunFor(1.2f);
    player.PutDown(hint);
    player.RunFor(1.0f);
    EXPECT_LT(CrucibleOffFrom(world, Pouring::kTiltedAngle), 1.0f) << "held: fully tipped";
    ParticleSystem* stream = world.Find("Stream")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(stream->isEmitting()) << "the melt runs while the crucible is tipped";
    player.RunFor(0.9f);
    player.Lift();
    EXPECT_EQ(antMoves, 1) << "the ants flee at the first metal only";
    EXPECT_FALSE(stream->isEmitting());
    EXPECT_TRUE(player.PressableButton("NextButton")) << "two seconds of metal finish the pour";
    EXPECT_FALSE(player.IsActive("HideImage"));
    EXPECT_FALSE(player.IsActive("Slider"));
    player.RunFor(2.0f);
    EXPECT_NEAR(cast.Find("AntArt/Earth")->position().y, earthY + Pouring::kEarthRise, 0.01f)
        << "the ground heaves";

    // Further presses pour nothing more; Next hands over and takes the tongs away.
    player.Hold(hint, 1.0f);
    EXPECT_FLOAT_EQ(BarValue(world), 1.0f);
    ASSERT_TRUE(player.Press("NextButton", 2));
    ASSERT_TRUE(player.RunUntil([&] { return world.FindObjectOfType<Pouring>() == nullptr; }, 3));
    EXPECT_TRUE(world.FindObjectOfType<Excavate>()) << "the excavation follows the pour";
    EXPECT_TRUE(Singleton<UIManager>::Instance().IsOpen(PanelName::ExcavatePanel));
    EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::PouringPanel));
    EXPECT_FALSE(world.Find("Tong")->transform().GetChild(0)->sceneObject().activeSelf());
    player.RunFor(1.6f);
    EXPECT_NEAR(pool->localScale().x, 0.0f, 1e-3f) << "the pool soaks away as the digging starts";
    EXPECT_LT(Vector3::Distance(world.Find("Tong")->transform().position(),
                                world.Find("TongPosition (2)")->transform().position()),
              1e-3f);
}

TEST_F(WorkshopPourTest, APressOnTheInterfaceNeverTipsTheCrucible) {
    World world(12);
    ShopPlayer player(world);
    ChooseAHill(world, player);
    // The settings button at the top is interface: holding there is not pouring.
    ASSERT_TRUE(player.PressableButton("SetUpButton"));
    player.Hold(*player.DrawnCenter("SetUpButton"), 2.0f);
    EXPECT_LT(CrucibleOffFrom(world, Pouring::kRestAngle), 0.5f);
    EXPECT_FLOAT_EQ(BarValue(world), 0.0f);
}

}  // namespace
}  // namespace aftest
