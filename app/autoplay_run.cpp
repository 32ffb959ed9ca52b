#include "app/autoplay_run.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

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

struct SessionState {
    bool started = false;
    int64_t frames = 0;
    AutoplayBot* bot = nullptr;
    std::vector<DayRecord> days;
    bool stuck = false;
    std::string failure;
    InputRecording recorded;
};

void PrintDay(const DayRecord& day) {
    std::printf("%s\n", DayLine(day).c_str());
    std::fflush(stdout);
}

}  // namespace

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

int RunHeadlessSession(GameOptions game, const SessionRunOptions& s) {
    const SessionFile* replay = s.replay;
    auto state = std::make_shared<SessionState>();
    const int64_t plainFrames = game.frames;
    const uint64_t seed = game.seed;
    const float dt = game.frameSeconds;
    game.frames = INT_MAX;  // the session decides when it is over
    auto pending = replay ? std::make_shared<InputRecording>(replay->input) : nullptr;
    const int64_t replayFrames = replay ? replay->frames : -1;
    game.stepFrame = [state, pending, replayFrames, plainFrames, seed, dt, s](World& world) {
        if (!state->started) {
            state->started = true;
            if (pending) ReplayInput::Attach(world, std::move(*pending));
            if (s.autoplayDays > 0) {
                AutoplayOptions bot;
                bot.days = s.autoplayDays;
                bot.seed = seed;
                bot.onDay = [state](const DayRecord& day) {
                    state->days.push_back(day);
                    PrintDay(day);
                };
                if (s.trace)
                    bot.onAction = [](float t, const std::string& scene, const std::string& action) {
                        std::fprintf(stderr, "autoplay %8.2f s %s: %s\n", static_cast<double>(t),
                                     scene.c_str(), action.c_str());
                    };
                state->bot = &AutoplayBot::Attach(world, std::move(bot));
            }
            if (!s.recordPath.empty()) world.System<InputSystem>().StartRecording();
        }
        world.Step(dt);
        ++state->frames;
        bool over = false;
        if (replayFrames >= 0) {
            over = state->frames >= replayFrames;
        } else if (state->bot) {
            over = state->bot->done();
            if (state->bot->stuck()) {
                state->stuck = true;
                state->failure = state->bot->failure();
            }
        } else {
            over = state->frames >= plainFrames;
        }
        if (over && !s.recordPath.empty()) state->recorded = world.System<InputSystem>().StopRecording();
        return !over;
    };
    const int rc = RunGame(game);
    if (rc != 0) return rc;
    if (!s.recordPath.empty()) {
        SessionFile out;
        out.version = s.version;
        out.seed = seed;
        out.adFill = s.adFill;
        out.adWatch = s.adWatch;
        out.frames = state->frames;
        out.input = std::move(state->recorded);
        std::string error;
        if (!files::WriteFileAtomic(s.recordPath, out.ToText(), &error)) {
            std::fprintf(stderr, "antfoundry: cannot write the session %s: %s\n", s.recordPath.c_str(),
                         error.c_str());
            return 1;
        }
    }
    if (!s.reportDir.empty()) {
        std::string error;
        const std::string subtitle = "seed " + std::to_string(seed) + ", antfoundry " + s.version;
        if (!WriteEconomyReport(s.reportDir, state->days, subtitle, error)) {
            std::fprintf(stderr, "antfoundry: cannot write the report into %s: %s\n", s.reportDir.c_str(),
                         error.c_str());
            return 1;
        }
    }
    if (state->stuck) {
        std::fprintf(stderr, "antfoundry: autoplay stuck after %zu shop days: %s\n", state->days.size(),
                     state->failure.c_str());
        return 3;
    }
    return 0;
}

}  // namespace af
