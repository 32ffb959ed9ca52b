// Every pull-the-pin level, played by tapping its pins' knobs where the camera draws them: the
// winning order wins it and (from the third level on) a wrong order loses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigame_scene_fixture.h"

namespace af {
namespace {

// Plays pull-the-pin levels from a table and compares the panel shown at the end with the expected
// outcome. Each LevelCase carries the taps for one level; the test plays the winning list and, if
// there is one, the losing list. Every call to Play builds its own MinigameScene, so the losing
// run starts from untouched pins.
struct LevelCase {
    int level;
    std::vector<std::string> winningTaps;
    std::vector<std::string> losingTaps;  // empty: the level has no wrong order
};

// gtest prints the parameter with this when a case fails. It matches the scene name built in Play:
// level 3 gives Scene_03 and level 10 gives Scene_010.
std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
    return os << "Scene_0" << c.level;
}

// Undecided covers both a knob that was not found and a level that showed neither panel in time.
enum class Outcome { Won, Lost, Undecided };

class PullLevelsTest : public ::testing::TestWithParam<LevelCase> {
protected:
    Outcome Play(int level, const std::vector<std::string>& taps, uint64_t seed = 3) {
        const std::string scene = "Scene_0" + std::to_string(level);
        aftest::MinigameScene game(scene, seed);
        game.world.RunFor(1.0f);  // the ants settle on their pins
        for (const std::string& pin : taps) {
            SceneObject* knob = game.world.Find(pin + "/Knob");
            EXPECT_NE(knob, nullptr) << scene << ": " << pin;
            // ASSERT_NE cannot be used in a function that returns a value, so the failed check
            // needs its own return before knob is dereferenced.
            if (!knob) return Outcome::Undecided;
            game.script->Tap(game.ScreenOf(knob->transform().position()));
            // Lets one pin's effect play out before the next tap. A two-pin order therefore runs 1
            // + 2 x 2.5 + 4 = 10 seconds of game time.
            game.world.RunFor(2.5f);
        }
        game.world.RunFor(4.0f);
        if (game.Shown(PanelName::Scene_GameWinPanel)) return Outcome::Won;
        if (game.Shown(PanelName::Scene_GameOverPanel)) return Outcome::Lost;
        return Outcome::Undecided;
    }
};

TEST_P(PullLevelsTest, TheWinningOrderWinsAndAWrongOrderLoses) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(Play(c.level, c.winningTaps), Outcome::Won);
    if (!c.losingTaps.empty()) {
        EXPECT_EQ(Play(c.level, c.losingTaps), Outcome::Lost);
    }
}

// Each losing list is the winning list with one wrong pin pulled first, so it shows that the early
// pull spoils an order that would otherwise win.
INSTANTIATE_TEST_SUITE_P(Levels, PullLevelsTest,
                         ::testing::Values(LevelCase{1, {"Pin A"}, {}}, LevelCase{2, {"Pin A", "Pin B"}, {}},
                                           LevelCase{3, {"Pin A"}, {"Pin B", "Pin A"}},
                                           LevelCase{4, {"Pin A"}, {"Pin B", "Pin A"}},
                                           LevelCase{5, {"Pin A", "Pin C"}, {"Pin B", "Pin A", "Pin C"}},
                                           LevelCase{6, {"Pin A"}, {"Pin B", "Pin A"}},
                                           LevelCase{7, {"Pin A", "Pin C"}, {"Pin B", "Pin A", "Pin C"}},
                                           LevelCase{8, {"Pin A"}, {"Pin C", "Pin A"}},
                                           LevelCase{9, {"Pin A", "Pin C"}, {"Pin B", "Pin A", "Pin C"}},
                                           LevelCase{10, {"Pin A", "Pin C"}, {"Pin B", "Pin A", "Pin C"}}));

}  // namespace
}  // namespace af
