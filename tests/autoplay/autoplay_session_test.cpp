// The bot plays the real game headless through the input queue only. Its recorded input, played
// back without the bot into a new game, must end in the same save files byte for byte: anything the
// bot changed other than through input (a record written, a game method called, a draw from the
// game's generator) would make the two differ, which the control case shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "autoplay/autoplay_bot.h"
#include "content/game_content.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"

namespace aftest {
namespace {

using namespace af;

constexpr uint64_t kSeed = 3;

// Every file of a data folder's saves, by name.
std::map<std::string, std::string> SaveFiles(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "ConfigFolder")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out[entry.path().filename().string()] = bytes.str();
    }
    return out;
}

class AutoplaySessionTest : public ::testing::Test {
protected:
    std::filesystem::path NewDir(const std::string& leaf) {
        auto dir = std::filesystem::temp_directory_path() /
                   ("af_autoplay_" + std::to_string(::getpid()) + "_" + leaf);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dirs_.push_back(dir);
        return dir;
    }
    void TearDown() override {
        ResetFrameworkState();
        files::SetDataDir("");
        for (const auto& d : dirs_)
            std::filesystem::remove_all(d);
    }

    // Runs a new game in `dir` with `first` called on the first frame and `step` after every frame
    // until it answers false.
    static void Run(const std::filesystem::path& dir, const std::function<void(World&)>& first,
                    const std::function<bool(World&)>& step, const std::string& startScene = "") {
        ResetFrameworkState();
        GameOptions game;
        game.seed = kSeed;
        game.startScene = startScene;
        game.dataDir = dir.string();
        game.registerContent = RegisterGameContent;
        game.frames = 200000;
        bool started = false;
        game.stepFrame = [&](World& world) {
            if (!started) {
                started = true;
                first(world);
            }
            world.Step(game.frameSeconds);
            return step(world);
        };
        ASSERT_EQ(RunGame(game), 0);
    }

    struct Recorded {
        std::vector<DayRecord> days;
        InputRecording input;
        int64_t frames = 0;
        bool stuck = false;
        std::string failure;
    };
    // The bot plays `days` shop days in `dir` (from `startScene` when given); `meddle` runs after every
    // frame (the control case).
    Recorded Record(const std::filesystem::path& dir, int days,
                    const std::function<void(World&)>& meddle = {}, const std::string& startScene = "") {
        Recorded r;
        AutoplayBot* bot = nullptr;
        Run(
            dir,
            [&](World& world) {
                AutoplayOptions o;
                o.days = days;
                o.seed = kSeed;
                bot = &AutoplayBot::Attach(world, o);
                world.System<InputSystem>().StartRecording();
            },
            [&](World& world) {
                ++r.frames;
                if (meddle) meddle(world);
                if (!bot->done()) return true;
                r.days = bot->days();
                r.stuck = bot->stuck();
                r.failure = bot->failure();
                r.input = world.System<InputSystem>().StopRecording();
                return false;
            },
            startScene);
        return r;
    }
    // The recorded input alone, without the bot, for the recorded number of frames.
    void Replay(const std::filesystem::path& dir, const Recorded& r) {
        int64_t frames = 0;
        Run(
            dir, [&](World& world) { ReplayInput::Attach(world, r.input); },
            [&](World&) { return ++frames < r.frames; });
    }

    std::vector<std::filesystem::path> dirs_;
};

TEST_F(AutoplaySessionTest, ThreeShopDaysThroughTheInputQueueReplayToTheSameSaveFiles) {
    const auto played = NewDir("played");
    const Recorded r = Record(played, 3);
    ASSERT_FALSE(r.stuck) << r.failure;
    ASSERT_EQ(r.days.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.days[static_cast<size_t>(i)].shopDay, i + 1);
    EXPECT_GT(r.days.back().money, 0) << "three days of trading earn something";
    EXPECT_GE(r.days.back().gameDay, 2) << "the first game day spans two shop days";
    ASSERT_FALSE(r.input.entries.empty());

    const auto replayed = NewDir("replayed");
    Replay(replayed, r);
    const auto a = SaveFiles(played), b = SaveFiles(replayed);
    ASSERT_FALSE(a.empty());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_EQ(bytes, b.at(name)) << name << " differs after the replay";
    }
    EXPECT_EQ(a.size(), b.size());
}

TEST_F(AutoplaySessionTest, MoneyChangedBesideTheInputMakesTheReplayDiffer) {
    // The control: the same kind of run with one change made behind the input's back. If the check
    // above could not see this, it could not see a bot that cheats either.
    const auto played = NewDir("meddled");
    bool meddled = false;
    const Recorded r = Record(played, 1, [&](World& world) {
        auto* data = ModelManager::GetModel<ModelAllData>();
        if (meddled || !data || world.scenes().activeScene().name() != "ShopScene") return;
        data->MainData().money += 1;  // saved with the day's end
        meddled = true;
    });
    ASSERT_TRUE(meddled);
    ASSERT_FALSE(r.stuck) << r.failure;
    const auto replayed = NewDir("meddled_replay");
    Replay(replayed, r);
    EXPECT_NE(SaveFiles(played).at("ConfigMainData.txt"), SaveFiles(replayed).at("ConfigMainData.txt"));
}

TEST_F(AutoplaySessionTest, TheWorkshopVisitIsPlayedStepByStepIntoTheShop) {
    // The workshop's own scene: the bot picks a hill, pours, digs the cast out, rinses and measures
    // it, and sells it in the shop, by the panels and hints on screen.
    const Recorded r = Record(NewDir("workshop"), 1, {}, "ExcavateScene");
    ASSERT_FALSE(r.stuck) << r.failure;
    ASSERT_EQ(r.days.size(), 1u);
    const DayRecord& day = r.days.front();
    for (const char* step : {"pour", "dig", "rinse", "measure"})
        EXPECT_GT(day.StepSeconds(step), 0.0f) << step;
    EXPECT_EQ(day.sold, 1) << "the measured piece sells";
}

}  // namespace
}  // namespace aftest
