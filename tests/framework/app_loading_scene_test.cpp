/*
 * Exercises scene changes end to end: SceneLevelManager::Loading() takes leave of the current
 * level and brings up the loading scene, whose AsyncLoadingScene fills a slider before the target
 * scene becomes active. The tests sample the slider and the active scene around each step, so
 * timing is checked in frames of 0.02 s. The last test is separate and watches the caption driven
 * by StartSceneAni. Scenes must be registered in a world before a change to them is requested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/app/async_loading_scene.h"
#include "framework/app/start_scene_ani.h"
#include "framework/scenes/framework_scenes.h"
#include "framework_fixture.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace af {
namespace {

using aftest::FrameworkTest;

class LoadingSceneTest : public FrameworkTest {
protected:
    struct Frame {
        float bar;
        std::string active;
    };
    // Changes scene through the loading screen and records the bar and the active scene per frame.
    std::vector<Frame> LoadThroughLoadingScreen(World& world, const std::string& target, float dt,
                                                int frames) {
        SceneLevelManager::Loading(target);
        std::vector<Frame> out;
        for (int i = 0; i < frames; ++i) {
            // The bar is read before and after the step because the loader goes away with the
            // loading scene. On the step that activates the target, the second lookup finds
            // nothing and the earlier value is kept; -1 means that no loader was found at either
            // moment.
            AsyncLoadingScene* loader = world.FindObjectOfType<AsyncLoadingScene>();
            float bar = loader && loader->_loadingSlider ? loader->_loadingSlider->value() : -1;
            world.Step(dt);
            loader = world.FindObjectOfType<AsyncLoadingScene>();
            bar = loader && loader->_loadingSlider ? loader->_loadingSlider->value() : bar;
            out.push_back({bar, world.scenes().activeScene().name()});
        }
        return out;
    }
};

TEST_F(LoadingSceneTest, TheBarRisesAtMostTenPerSecondAndTheSceneActivatesOnlyAtExactlyOne) {
    // Loads of 1 and 3 frames are shorter than the bar's own rise of at least 5 frames, while 40
    // frames (0.8 s) make the bar wait for the load. The 80 recorded frames (1.6 s) leave room for
    // the activation in each case.
    for (int loadFrames : {1, 3, 40}) {
        World world;
        RegisterFrameworkScenes(world);
        world.scenes().SetAsyncLoadFrames(loadFrames);
        const float dt = 0.02f;
        auto frames = LoadThroughLoadingScreen(world, "ShopScene", dt, 80);
        float previous = 0;
        int fullAt = -1, activeAt = -1;
        for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
            const Frame& f = frames[static_cast<size_t>(i)];
            if (f.active == "LoadingScene") {
                // With dt at 0.02 the limit is 10 * 0.02 = 0.2 per frame; the small margin only
                // absorbs float rounding.
                EXPECT_LE(f.bar - previous, 10 * dt + 1e-5f) << "frame " << i << " load " << loadFrames;
                previous = f.bar;
                if (f.bar == 1.0f && fullAt < 0) fullAt = i;
            } else if (activeAt < 0) {
                activeAt = i;
            }
        }
        ASSERT_GE(fullAt, 0) << loadFrames;
        // The frame after the bar first shows exactly 1 the shop is active.
        EXPECT_EQ(activeAt, fullAt + 1) << loadFrames;
        EXPECT_EQ(frames.back().active, "ShopScene");
        // Even an instant load shows the bar rising for at least 0.1 s (5 frames of 0.2).
        EXPECT_GE(fullAt, 5) << loadFrames;
        // Its main script registered itself as the current level.
        ASSERT_NE(SceneLevelManager::CurrentLevel(), nullptr);
        EXPECT_NE(dynamic_cast<PlaceholderLevel*>(SceneLevelManager::CurrentLevel()), nullptr);
    }
}

class LeavingLevel : public LevelBase {
public:
    // Static because the scene's builder creates the level during the load: the test has no
    // instance to ask, and the count outlives the level.
    static inline int leaves = 0;
    void OnLeave() override { ++leaves; }
};

TEST_F(LoadingSceneTest, LeavingASceneTellsItsLevelOnce) {
    World world;
    RegisterFrameworkScenes(world);
    // Has to follow RegisterFrameworkScenes, so that this builder is the one in force for
    // ShopScene.
    world.scenes().Register("ShopScene",
                            [](World& w, Scene&) { w.CreateObject("Main").AddComponent<LeavingLevel>(); });
    LeavingLevel::leaves = 0;
    SceneLevelManager::CleanSceneData();  // no level yet: nothing
    EXPECT_EQ(LeavingLevel::leaves, 0);
    LoadThroughLoadingScreen(world, "ShopScene", 0.02f, 20);
    ASSERT_EQ(world.scenes().activeScene().name(), "ShopScene");
    int unloads = world.scenes().unloadUnusedAssetsCount();
    // No step follows: the OnLeave call, the cleared CurrentLevel and the asset unload all happen
    // inside Loading() itself.
    SceneLevelManager::Loading("ExcavateScene");
    EXPECT_EQ(LeavingLevel::leaves, 1);
    EXPECT_EQ(SceneLevelManager::CurrentLevel(), nullptr);
    EXPECT_EQ(world.scenes().unloadUnusedAssetsCount(), unloads + 1);
    EXPECT_EQ(SceneLevelManager::SceneName(), "ExcavateScene");
}

TEST_F(LoadingSceneTest, ResetSceneReloadsTheLastSceneAfterAThirdOfASecond) {
    World world;
    RegisterFrameworkScenes(world);
    LoadThroughLoadingScreen(world, "JoinScene", 0.02f, 20);
    ASSERT_EQ(world.scenes().activeScene().name(), "JoinScene");
    SceneLevelManager::ResetScene();
    // After 0.28 s the old scene is still up, and 0.04 s more, 0.32 s in total, shows the loading
    // screen, so the two runs bracket the delay.
    world.RunFor(0.28f);
    EXPECT_EQ(world.scenes().activeScene().name(), "JoinScene");
    world.RunFor(0.04f);
    EXPECT_EQ(world.scenes().activeScene().name(), "LoadingScene");
    world.RunFor(0.5f);
    EXPECT_EQ(world.scenes().activeScene().name(), "JoinScene");
}

TEST_F(LoadingSceneTest, TheStartCaptionCyclesEveryHalfSecond) {
    World world;
    Canvas& canvas = UI::CreateCanvas(world);
    Text& text = UI::CreateText(world, "LoadingText", canvas.transform(), "", 40);
    auto& ani = canvas.sceneObject().AddComponent<StartSceneAni>();
    ani.loadingText = &text;
    std::vector<std::string> seen;
    for (int i = 0; i < 125; ++i) {  // 2.5 s
        world.Step(0.02f);
        // Only changes are kept. The first caption appears at once and five changes follow at
        // steps of 0.5 s, which gives the six entries expected after 2.5 s.
        if (seen.empty() || seen.back() != text.text()) seen.push_back(text.text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading",
                                              "Loading."}));
}

}  // namespace
}  // namespace af
