/*
 * Drives game start-up from SetUpGame or RunGame through the scene changes that follow. Tests with
 * their own World call SetUpGame and then advance frames with RunUntil, so they can check state
 * between scenes. The headless test instead hands the whole run to RunGame and looks only at its
 * result. Save files under dataDir link one run to the next and decide which scene follows
 * loading.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/model_all_data.h"
#include "framework/logic/logic_center.h"
#include "framework/run/run_game.h"
#include "framework/scenes/framework_scenes.h"
#include "framework_fixture.h"
#include "platform/sdk/analytics_log.h"

namespace af {
namespace {

using aftest::FrameworkTest;

class RunGameTest : public FrameworkTest {
protected:
    GameOptions Options(int frames) {
        GameOptions o;
        o.frames = frames;
        o.dataDir = dataDir.string();
        return o;
    }
    // Steps until `scene` is active (at most `frames`); the frame count, or -1.
    int64_t RunUntil(World& world, const std::string& scene, int frames) {
        // The scene is checked after each step, never before the first, so a scene that is already
        // active still costs one frame. Fifty frames at 0.02 s cover one second of game time.
        for (int i = 0; i < frames; ++i) {
            world.Step(0.02f);
            if (world.scenes().activeScene().name() == scene) return world.time().frameCount();
        }
        return -1;
    }
};

TEST_F(RunGameTest, AFirstRunCreatesTheSavesAndGoesToTheWorkshopThroughTheLoadingScreen) {
    World world;
    ASSERT_TRUE(SetUpGame(world, Options(0)));
    EXPECT_EQ(world.scenes().activeScene().name(), "StartScene");
    for (const char* file :
         {ModelAllData::kMainDataFile, ModelAllData::kShopDataFile, ModelAllData::kExcavateDataFile,
          ModelAllData::kSmeltDataFile, ModelAllData::kShopUpGradeDataFile})
        EXPECT_TRUE(std::filesystem::exists(dataDir.string() + file)) << file;
    EXPECT_GT(RunUntil(world, "LoadingScene", 50), 0);
    EXPECT_GT(RunUntil(world, "ExcavateScene", 50), 0);
    // No content was registered, so the level reached here must be the placeholder one.
    EXPECT_NE(dynamic_cast<PlaceholderLevel*>(SceneLevelManager::CurrentLevel()), nullptr);
    // The application object and the logic centre came along.
    ASSERT_NE(GameManager::I(), nullptr);
    EXPECT_TRUE(LogicCenter::receive.alive());
    // The social SDK logged its activation on the way.
    bool activated = false;
    for (auto& line : sdk::ReadAnalyticsEvents())
        activated = activated || line["kind"] == "activate_app";
    EXPECT_TRUE(activated);
}

TEST_F(RunGameTest, ALaterRunGoesToTheShop) {
    {
        // The first World lives in this block so that it is destroyed before StartNewRun. Skipping
        // the SDKs is not what changes the destination: a first run with noSdk still reaches
        // ExcavateScene.
        World world;
        ASSERT_TRUE(SetUpGame(world, Options(0)));
        ASSERT_GT(RunUntil(world, "ExcavateScene", 100), 0);
        ModelManager::GetModel<ModelAllData>()->Save();
        sdk::EventStats::WaitForChecks();
    }
    StartNewRun();
    World world;
    GameOptions o = Options(0);
    o.noSdk = true;
    ASSERT_TRUE(SetUpGame(world, o));
    EXPECT_GT(RunUntil(world, "ShopScene", 100), 0);
}

TEST_F(RunGameTest, WithoutSdksTheLoadingSceneComesOnTheFirstFrame) {
    World world;
    GameOptions o = Options(0);
    o.noSdk = true;
    ASSERT_TRUE(SetUpGame(world, o));
    // RunUntil returns the frame count, so 1 means the very first step already changed the scene.
    EXPECT_EQ(RunUntil(world, "LoadingScene", 5), 1);
}

TEST_F(RunGameTest, ContentReplacesAPlaceholderScene) {
    World world;
    GameOptions o = Options(0);
    o.noSdk = true;
    bool built = false;
    o.registerContent = [&built](World& w) {
        // The inner lambda runs when the scene is loaded, not when it is registered, so built
        // stays false until RunUntil gets there.
        w.scenes().Register("ExcavateScene", [&built](World& ww, Scene&) {
            built = true;
            ww.CreateObject("ExcavateSceneMainScript").AddComponent<aftest::TestLevel>();
        });
    };
    ASSERT_TRUE(SetUpGame(world, o));
    ASSERT_GT(RunUntil(world, "ExcavateScene", 50), 0);
    EXPECT_TRUE(built);
}

TEST_F(RunGameTest, HeadlessRunsEndCleanlyWhateverTheAdPolicy) {
    for (auto fill : {sdk::AdFill::Fill, sdk::AdFill::NoFill, sdk::AdFill::Flaky}) {
        GameOptions o = Options(400);
        o.adFill = fill;
        o.adWatch = sdk::AdWatch::Dismiss;
        EXPECT_EQ(RunGame(o), 0);
    }
    // GameManager::I() is global, so this shows that the last of the three runs left no instance
    // behind.
    EXPECT_EQ(GameManager::I(), nullptr);
}

}  // namespace
}  // namespace af
