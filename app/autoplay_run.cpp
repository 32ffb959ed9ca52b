/*
 * Runs one session of the game, driven by a bot, by a recorded session or by neither, and turns it
 * into console lines, files and an exit code. The frame loop calls Start before the first world
 * step and AfterStep after each one; Finish follows once the loop has ended. They share a frame
 * counter, which ends a replay or a plain run and is written into the session file. The bot's days
 * arrive through a callback and are kept for the report.
 */
#include "app/autoplay_run.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/soak_checks.h"
#include "autoplay/autoplay_bot.h"
#include "autoplay/report/economy_report.h"
#include "autoplay/session_file.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"

namespace af {
namespace {

// A long autoplay records many events; well above what 500 shop days write.
constexpr size_t kSessionMaxBytes = size_t{512} << 20;

}  // namespace

// `out` is assigned only once the text has been read and accepted, so a false return leaves the
// caller's object as it was.
bool LoadSessionFile(const std::string& path, const std::string& version, SessionFile& out) {
    std::string text, error;
    files::ReadLimits limits;
    limits.maxBytes = kSessionMaxBytes;
    if (!files::ReadFile(path, text, &error, limits)) {
        std::fprintf(stderr, "antfoundry: cannot read the session %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    auto session = SessionFile::ForReplay(text, version, &error);
    if (!session) {
        std::fprintf(stderr, "antfoundry: %s: %s; nothing was played\n", path.c_str(), error.c_str());
        return false;
    }
    out = std::move(*session);
    return true;
}

SessionRunner::SessionRunner(SessionRunOptions options, uint64_t seed, int64_t plainFrames)
    : s_(std::move(options)), seed_(seed), plainFrames_(plainFrames) {}

void SessionRunner::Start(World& world) {
    if (s_.replay) ReplayInput::Attach(world, s_.replay->input);
    if (s_.autoplayDays > 0) {
        AutoplayOptions bot;
        bot.days = s_.autoplayDays;
        bot.seed = seed_;
        // The callback holds a plain `this`, so the runner must stay alive and in place while the
        // bot can still report a day.
        bot.onDay = [this](const DayRecord& day) { OnDay(day); };
        if (s_.trace)
            bot.onAction = [](float t, const std::string& scene, const std::string& action) {
                std::fprintf(stderr, "autoplay %8.2f s %s: %s\n", static_cast<double>(t), scene.c_str(),
                             action.c_str());
            };
        bot_ = &AutoplayBot::Attach(world, std::move(bot));
    }
    if (!s_.recordPath.empty()) world.System<InputSystem>().StartRecording();
}

void SessionRunner::OnDay(const DayRecord& day) {
    days_.push_back(day);
    std::string line = DayLine(day);
    if (s_.soak) {
        // Stays empty while the files pass. A failure is kept in badSaves_, which makes the next
        // AfterStep end the run, so the bot does not play on with bad files.
        std::string why;
        if (!CheckSaveFiles(files::DataDir(), why))
            badSaves_ = "after shop day " + std::to_string(day.shopDay) + ": " + why;
        line +=
            " | rss " + std::to_string(ResidentKilobytes()) + " kB, saves " + (why.empty() ? "ok" : "BAD");
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool SessionRunner::AfterStep(World& world) {
    // Counted before the test: with 100 recorded frames the 100th call returns false, after
    // exactly 100 steps.
    ++frames_;
    bool over = false;
    if (s_.replay) {
        over = frames_ >= s_.replay->frames;
    } else if (bot_) {
        over = bot_->done() || !badSaves_.empty();
        if (bot_->stuck()) {
            stuck_ = true;
            // Copied now, because Finish gets no world and must not reach for the bot.
            failure_ = bot_->failure();
        }
    } else {
        over = plainFrames_ > 0 && frames_ >= plainFrames_;
    }
    if (over && !s_.recordPath.empty()) recorded_ = world.System<InputSystem>().StopRecording();
    over_ = over;
    return !over;
}

int SessionRunner::Finish(bool windowed) {
    // The session file comes first, so a run that ends with a stuck bot or bad save files still
    // gets one; a failed write returns 1 and hides codes 3 and 4.
    if (!s_.recordPath.empty()) {
        if (!over_) recorded_ = {};  // the window closed first: AfterStep never stopped the recording
        SessionFile out;
        out.version = s_.version;
        out.seed = seed_;
        out.adFill = s_.adFill;
        out.adWatch = s_.adWatch;
        out.frames = frames_;
        out.input = std::move(recorded_);
        std::string error;
        if (!files::WriteFileAtomic(s_.recordPath, out.ToText(), &error)) {
            std::fprintf(stderr, "antfoundry: cannot write the session %s: %s\n", s_.recordPath.c_str(),
                         error.c_str());
            return 1;
        }
        if (windowed)
            std::fprintf(stderr,
                         "antfoundry: a session recorded in the window replays its input, but its frames "
                         "had measured lengths: the replay's save files may differ\n");
    }
    if (!s_.reportDir.empty()) {
        std::string error;
        const std::string subtitle = "seed " + std::to_string(seed_) + ", antfoundry " + s_.version;
        if (!WriteEconomyReport(s_.reportDir, days_, subtitle, error)) {
            std::fprintf(stderr, "antfoundry: cannot write the report into %s: %s\n", s_.reportDir.c_str(),
                         error.c_str());
            return 1;
        }
    }
    if (!badSaves_.empty()) {
        std::fprintf(stderr, "antfoundry: the save files are not valid %s\n", badSaves_.c_str());
        return 4;
    }
    if (stuck_) {
        std::fprintf(stderr, "antfoundry: autoplay stuck after %zu shop days: %s\n", days_.size(),
                     failure_.c_str());
        return 3;
    }
    return 0;
}

int RunHeadlessSession(GameOptions game, const SessionRunOptions& s) {
    // The runner takes the frame limit here, before it is replaced below; in the other order a
    // plain recording would run for INT_MAX frames.
    auto runner = std::make_shared<SessionRunner>(s, game.seed, game.frames);
    const float dt = game.frameSeconds;
    game.frames = INT_MAX;  // the session decides when it is over
    // Shared, because copies of the step function must agree on whether Start has run.
    auto started = std::make_shared<bool>(false);
    game.stepFrame = [runner, started, dt](World& world) {
        if (!*started) {
            *started = true;
            runner->Start(world);
        }
        world.Step(dt);
        return runner->AfterStep(world);
    };
    const int rc = RunGame(game);
    // A failed game run returns its own code and writes neither session file nor report.
    if (rc != 0) return rc;
    return runner->Finish(false);
}

}  // namespace af
