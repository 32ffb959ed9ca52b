// The crowd run and the food game as shipped, played through the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "minigame_scene_fixture.h"
#include "minigames/join/join_ants.h"
#include "minigames/step/step_on_the_ant_main_controller.h"

namespace aftest {
using namespace af;
namespace {

// Holds the pointer down and steers the crowd towards `targetX(z)` by dragging sideways, the way a
// player would, until the run is decided or `seconds` pass. A pixel of drag moves the anchor by
// leftSpeed x frame time world units.
void SteerRun(MinigameScene& game, float seconds, float (*targetX)(float z)) {
    World& w = game.world;
    auto* crowd = w.FindObjectOfType<JoinAntMoveMainController>();
    ASSERT_NE(crowd, nullptr);
    Vector2 pointer{540, 600};
    game.script->Press(pointer);
    w.RunFrames(1);
    const int frames = static_cast<int>(seconds / 0.02f);
    for (int i = 0; i < frames && !(crowd->isGamneWin || crowd->isGamneOver); ++i) {
        const Vector3 at = crowd->transform().position();
        const float want = targetX(at.z) - at.x;
        const float perPixel = crowd->leftSpeed * 0.02f;
        const float dx = std::clamp(want / perPixel, -12.0f, 12.0f);
        pointer.x = std::clamp(pointer.x + dx, 0.0f, 1079.0f);
        if (pointer.x <= 0.0f || pointer.x >= 1079.0f) {  // out of room: lift and put the finger back
            game.script->Release().Press({540, 600});
            pointer = {540, 600};
            w.RunFrames(2);
            continue;
        }
        game.script->MoveTo(pointer);
        w.RunFrames(1);
    }
    game.script->Release();
    w.RunFrames(1);
}

// Through the middle, past the centre trap at z 30 on the right.
float MiddlePath(float z) {
    if (z > 27 && z < 33) return 1.0f;
    if (z > 9 && z < 13) return -0.4f;
    if (z > 17 && z < 21) return 0.4f;
    if (z > 39 && z < 43) return -0.5f;
    if (z > 53 && z < 57) return 0.5f;
    return 0.0f;
}

// Straight into the first trap, on the right.
float IntoTheTrap(float) {
    return 1.6f;
}

TEST(CrowdRunScene, LedThroughTheMiddleTheCrowdBeatsTheBoss) {
    MinigameScene game("JoinScene", 11);
    game.world.RunFrames(10);
    EXPECT_TRUE(game.Shown(PanelName::Scene_JoinPanel));
    SteerRun(game, 40, MiddlePath);
    game.world.RunFor(10);
    EXPECT_TRUE(game.Shown(PanelName::Scene_GameWinPanel));
    EXPECT_FALSE(game.Shown(PanelName::Scene_JoinPanel));
}

TEST(CrowdRunScene, ALoneAntSteeredIntoATrapLosesTheRun) {
    MinigameScene game("JoinScene", 11);
    game.world.RunFrames(10);
    SteerRun(game, 10, IntoTheTrap);
    game.world.RunFor(2);
    EXPECT_TRUE(game.Shown(PanelName::Scene_GameOverPanel));
}

TEST(FoodScene, HoldingTheFingerDownClearsThePileAndWins) {
    MinigameScene game("StepOnTheAnt", 5);
    game.world.RunFrames(10);
    auto* main = game.world.FindObjectOfType<StepOnTheAntMainController>();
    ASSERT_NE(main, nullptr);
    const int start = main->FoodCount();
    EXPECT_GT(start, 0);
    game.script->Press({540, 900});
    for (int seconds = 0; seconds < 90 && !main->isWon(); ++seconds)
        game.world.RunFor(1.0f);
    EXPECT_EQ(main->FoodCount(), 0);
    EXPECT_TRUE(game.Shown(PanelName::Scene_GameWinPanel));
}

}  // namespace
}  // namespace aftest
