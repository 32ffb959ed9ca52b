// Every pull-the-pin level, played by tapping its pins' knobs where the camera draws them: the
// winning order wins it and (from the third level on) a wrong order loses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_manager.h"
#include "minigames/pull/pull_the_pin_controller.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"

namespace af {
namespace {

namespace fs = std::filesystem;

struct LevelCase {
    int level;
    std::vector<std::string> winningTaps;
    std::vector<std::string> losingTaps;  // empty: the level has no wrong order
};

std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
    return os << "Scene_0" << c.level;
}

enum class Outcome { Won, Lost, Undecided };

class PullLevelsTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void TearDown() override {
        ResetFrameworkState();
        files::SetDataDir("");
        std::error_code ec;
        fs::remove_all(data_, ec);
    }

    Outcome Play(int level, const std::vector<std::string>& taps, uint64_t seed = 3) {
        data_ = fs::temp_directory_path() /
                ("af-pull-" + std::to_string(level) + "-" + std::to_string(::getpid()));
        fs::create_directories(data_);
        World world(seed);
        GameOptions options;
        options.dataDir = data_.string();
        options.noSdk = true;
        options.headless = true;
        options.registerContent = RegisterGameContent;
        EXPECT_TRUE(SetUpGame(world, options));
        world.RunFrames(5);
        const std::string scene = "Scene_0" + std::to_string(level);
        EXPECT_TRUE(world.scenes().LoadScene(scene));
        world.RunFor(1.0f);  // the ants settle on their pins
        auto& script = ScriptedInput::Attach(world);
        for (const std::string& pin : taps) {
            SceneObject* knob = world.Find(pin + "/Knob");
            EXPECT_NE(knob, nullptr) << scene << ": " << pin;
            if (!knob) return Outcome::Undecided;
            Vector3 p = Camera::main()->WorldToScreenPoint(knob->transform().position());
            script.Tap({p.x, p.y});
            world.RunFor(2.5f);
        }
        world.RunFor(4.0f);
        if (getenv("AF_DEBUG_PULL"))
            for (SceneObject* ant : world.FindSceneObjectsWithTag("AntTu")) {
                Vector3 p = ant->transform().position();
                printf("ant %.2f %.2f %.2f\n", p.x, p.y, p.z);
            }
        auto shown = [](PanelName name) {
            UIBase* panel = Singleton<UIManager>::Instance().Find(name);
            return panel && panel->sceneObject().activeInHierarchy();
        };
        if (shown(PanelName::Scene_GameWinPanel)) return Outcome::Won;
        if (shown(PanelName::Scene_GameOverPanel)) return Outcome::Lost;
        return Outcome::Undecided;
    }

    fs::path data_;
};

TEST_P(PullLevelsTest, TheWinningOrderWinsAndAWrongOrderLoses) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(Play(c.level, c.winningTaps), Outcome::Won);
    if (!c.losingTaps.empty()) {
        TearDown();
        EXPECT_EQ(Play(c.level, c.losingTaps), Outcome::Lost);
    }
}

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
