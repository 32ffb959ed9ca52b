// The win and game-over panels, driven by pointer presses on their buttons.
#include <gtest/gtest.h>

#include "framework/app/game_manager.h"
#include "minigame_fixture.h"
#include "minigames/results/scene_game_over_panel.h"
#include "minigames/results/scene_game_win_panel.h"
#include "platform/ui/image.h"

namespace aftest {
using namespace af;
namespace {

// WidgetPoint looks these paths up in the world, so each part must match the object's name letter
// for letter. The panels hang under Pop only once they have been opened.
constexpr const char* kWinNext = "UI_Canvas/UIManagerCanvas/Pop/Scene_GameWinPanel/NextButton";
constexpr const char* kOverContinue = "UI_Canvas/UIManagerCanvas/Pop/Scene_GameOverPanel/CoutinueButton";
constexpr const char* kOverNoThanks = "UI_Canvas/UIManagerCanvas/Pop/Scene_GameOverPanel/NoThanksButton";

class ResultPanelsTest : public MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        // The scenes get empty builders: the tests look only at which scene is current, so nothing
        // has to be built in them.
        for (const char* name : {"LoadingScene", "JoinScene", "ExcavateScene"})
            world->scenes().Register(name, [](World&, Scene&) {});
        world->scenes().LoadScene("JoinScene");
    }
};

TEST_F(ResultPanelsTest, TheWinPrizeIsCreditedOnceAfterTheGrowInAndNextReturnsToTheSavedScene) {
    // The saved scene differs from the JoinScene loaded in the set-up, so arriving there proves
    // that the saved name was used.
    Data().MainData().sceneName = "ExcavateScene";
    const int32_t before = Data().MainData().money;
    Ui().OpenUI(PanelName::Scene_GameWinPanel);
    world->RunFor(1.7f);
    EXPECT_EQ(Data().MainData().money, before) << "nothing is paid while the panel grows in";
    // The checks at 1.7 s and 2.0 s enclose the moment of payment, leaving room on both sides for
    // the frame step.
    world->RunFor(0.3f);
    EXPECT_EQ(Data().MainData().money, before + Scene_GameWinPanel::kPrize);
    world->RunFor(0.5f);  // the next button has grown in
    TapWidget(kWinNext);
    // Leaving through the button must not pay a second time.
    EXPECT_EQ(Data().MainData().money, before + Scene_GameWinPanel::kPrize);
    EXPECT_EQ(SceneLevelManager::SceneName(), "ExcavateScene");
    EXPECT_FALSE(Shown(PanelName::Scene_GameWinPanel));
}

TEST_F(ResultPanelsTest, TheCountdownShowsItsDigitsFromTheLastSpriteAndOnlyThenTheDeclineButton) {
    Ui().OpenUI(PanelName::Scene_GameOverPanel);
    auto* panel = static_cast<Scene_GameOverPanel*>(Ui().Find(PanelName::Scene_GameOverPanel));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->numberSprites.size(), 3u);
    // Grow-in ends at 1.8 s; each digit then shows for 0.05 + 0.9 s (+ 0.05 s shrinking).
    const float digitStarts[3] = {1.8f, 1.8f + 1.0f, 1.8f + 2.0f};
    float t = 0;
    for (int step = 0; step < 3; ++step) {
        // RunFor takes a duration, so the time already run is subtracted. The looks fall at 2.1,
        // 3.1 and 4.1 s, each 0.3 s into a digit and well away from its growing and shrinking.
        world->RunFor(digitStarts[step] + 0.3f - t);
        t = digitStarts[step] + 0.3f;
        EXPECT_EQ(panel->numberImage->sprite(), panel->numberSprites[2 - step]) << "step " << step;
        EXPECT_FLOAT_EQ(panel->noThanksButton->transform().localScale().x, 0.0f) << "step " << step;
    }
    // This reaches 5.6 s. The last digit is gone at 4.8 s, which leaves 0.8 s for the decline
    // button to grow to full size.
    world->RunFor(1.5f);
    EXPECT_FLOAT_EQ(panel->noThanksButton->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->numberImage->transform().localScale().x, 0.0f);
}

struct ContinueCase {
    sdk::AdFill fill;
    sdk::AdWatch watch;
    bool reloads;
};

// ResultPanelsTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class GameOverContinueTest : public ResultPanelsTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(GameOverContinueTest, ContinueReloadsTheRunningGameOnlyWhenTheRewardIsEarned) {
    const ContinueCase c = GetParam();
    // The policy is set before the start-up below, because the ads are loaded during those six
    // seconds.
    sdk::Policy().adFill = c.fill;
    sdk::Policy().adWatch = c.watch;
    world->CreateObject("GameManager").AddComponent<GameManager>().isStartUpSDK = true;
    world->RunFor(6.0f);  // start-up ends (the missing SDKs time out) and the ads are loaded
    world->scenes().LoadScene("JoinScene");
    Ui().OpenUI(PanelName::Scene_GameOverPanel);
    world->RunFor(2.0f);
    TapWidget(kOverContinue, 300);  // a whole ad
    // JoinScene was loaded through the world just above, yet the unrewarded cases expect another
    // name here. The name therefore tells a reload by the panel from the scene that was already
    // there.
    EXPECT_EQ(SceneLevelManager::SceneName() == "JoinScene", c.reloads);
    if (!c.reloads) {
        world->RunFor(3.0f);  // the decline button is the way back into the game
        TapWidget(kOverNoThanks);
        EXPECT_EQ(SceneLevelManager::SceneName(), "JoinScene");
    }
    EXPECT_FALSE(Shown(PanelName::Scene_GameOverPanel));
}

// Only a filled ad watched to its end earns the reward. The NoFill row keeps the full watch to
// show that this setting alone is not enough.
INSTANTIATE_TEST_SUITE_P(Ads, GameOverContinueTest,
                         ::testing::Values(ContinueCase{sdk::AdFill::Fill, sdk::AdWatch::Full, true},
                                           ContinueCase{sdk::AdFill::NoFill, sdk::AdWatch::Full, false},
                                           ContinueCase{sdk::AdFill::Fill, sdk::AdWatch::Dismiss, false}));

}  // namespace
}  // namespace aftest
