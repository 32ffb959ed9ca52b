// antfoundry: the game executable. Headless runs use a fixed 0.02 s frame; the window measures time.
#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_run.h"
#include "app/fresh_data_dir.h"
#include "app/sandbox.h"
#include "autoplay/autoplay_bot.h"
#include "autoplay/session_file.h"
#include "content/game_content.h"
#include "content/scene_check.h"
#include "content/shop/sample_stock.h"
#include "framework/run/run_game.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/input/input_recording.h"
#include "platform/input/scripted_input.h"
#include "platform/jobs/jobs.h"
#include "platform/log/log.h"

#ifdef AF_HAVE_SDL
#include "platform/sdl/sdl_loop.h"
#endif

namespace {

// Command line values as CLI11 stores them, with the defaults for options not given. A replayed
// session later overwrites the seed and both ad settings, and an empty dataDir may be replaced by
// a fresh folder, so the functions below get it only after main has settled those.
struct Options {
    bool headless = false;
    int frames = 0;  // 0: until the window closes; headless: 600
    uint64_t seed = 1;
    std::string dataDir;
    std::string shippedDir;
    int threads = 0;
    std::string sandbox;
    std::string screenshot;
    af::sdk::AdFill ads = af::sdk::AdFill::Fill;
    af::sdk::AdWatch adWatch = af::sdk::AdWatch::Full;
    bool noSdk = false;
    bool version = false;
    int sampleStock = 0;      // development: pieces on display in a fresh data folder
    int timeFrom = 1;         // the logged median frame time counts from this frame on
    std::string replayInput;  // a recorded or scripted input file to play from the first frame
    std::vector<std::string> checkScene;
    std::string scene;
    int msaa = 0;        // samples per pixel of the window; 0: chosen by the renderer
    int autoplay = 0;    // shop days for the bot to play
    std::string record;  // session file to write
    std::string replay;  // session file to play
    std::string report;  // folder for the economy report
    bool autoplayTrace = false;
    bool soak = false;
};

// These words go into the session file, and main turns them back into the same values for a
// replay, so the two lists must change together.
const char* AdFillName(af::sdk::AdFill f) {
    switch (f) {
        case af::sdk::AdFill::NoFill:
            return "nofill";
        case af::sdk::AdFill::Flaky:
            return "flaky";
        default:
            return "fill";
    }
}

const char* AdWatchName(af::sdk::AdWatch w) {
    return w == af::sdk::AdWatch::Dismiss ? "dismiss" : "full";
}

// A recorded session starts from a new game, so its replay can start from the same files.
bool HoldsAGame(const std::string& dataDir) {
    // An empty path counts as no game, since main then makes a new folder for a recorded or
    // replayed run.
    return !dataDir.empty() && af::files::Exists(dataDir + "/ConfigFolder");
}

// Looks only at the environment: a variable that is set but empty counts as absent, and no
// connection to a display is tried.
bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

// Looks the name up in kSandboxes and picks the form to run: the window form for a screenshot, or
// when a display is there and --headless is not given; otherwise the plain form. An unknown name
// lists the table and returns 2.
int RunSandbox(const Options& o) {
    for (const auto& s : af::kSandboxes) {
        if (o.sandbox != s.name) continue;
        af::World world(o.seed);
        const bool window = !o.screenshot.empty() || (HasDisplay() && !o.headless);
        // The frame count goes through unchanged, so 0 keeps its meaning of playing until the
        // window closes; the plain form below gets 120 instead.
        if (window && s.runTo) return s.runTo(world, o.frames, o.screenshot);
        // Reached with a screenshot path only when the sandbox has no window form, as with
        // `physics`.
        if (!o.screenshot.empty()) {
            std::fprintf(stderr, "antfoundry: sandbox '%s' draws nothing to take a screenshot of\n", s.name);
            return 2;
        }
        return s.run(world, o.frames > 0 ? o.frames : 120);
    }
    std::fprintf(stderr, "antfoundry: unknown sandbox '%s'; available:", o.sandbox.c_str());
    for (const auto& s : af::kSandboxes)
        std::fprintf(stderr, " %s", s.name);
    std::fprintf(stderr, "\n");
    return 2;
}

af::GameOptions GameOptionsFrom(const Options& o, bool headless) {
    af::GameOptions g;
    g.headless = headless;
    // A headless run has no window to close, so 0 becomes 600 frames, 12 s of play at 0.02 s each.
    // RunWindow passes o.frames on separately, where 0 has to stay 0.
    g.frames = o.frames > 0 ? o.frames : 600;
    g.seed = o.seed;
    g.dataDir = o.dataDir;
    g.adFill = o.ads;
    g.adWatch = o.adWatch;
    g.noSdk = o.noSdk;
    g.registerContent = af::RegisterGameContent;
    g.startScene = o.scene;
    return g;
}

// The input file given with --replay-input, or nothing (an unreadable file is reported).
std::optional<af::InputRecording> ReadReplay(const Options& o, bool& ok) {
    // An empty result means either that no file was asked for or that it was bad; `ok` tells the
    // caller which.
    ok = true;
    if (o.replayInput.empty()) return std::nullopt;
    std::string text, error;
    if (!af::files::ReadFile(o.replayInput, text)) {
        std::fprintf(stderr, "antfoundry: cannot read the input file %s\n", o.replayInput.c_str());
        ok = false;
        return std::nullopt;
    }
    auto recording = af::InputRecording::FromText(text, &error);
    if (!recording) {
        std::fprintf(stderr, "antfoundry: %s: %s\n", o.replayInput.c_str(), error.c_str());
        ok = false;
    }
    return recording;
}

// `session` is borrowed, not copied: it must outlive the runner that gets these options. Null
// means that no session is replayed.
af::SessionRunOptions SessionOptionsFrom(const Options& o, const af::SessionFile* session) {
    af::SessionRunOptions run;
    run.autoplayDays = o.autoplay;
    run.recordPath = o.record;
    run.replay = session;
    run.reportDir = o.report;
    run.trace = o.autoplayTrace;
    run.soak = o.soak;
    run.version = AF_VERSION;
    run.adFill = AdFillName(o.ads);
    run.adWatch = AdWatchName(o.adWatch);
    return run;
}

// `session`: the bot and the recorder, when asked for.
int RunWindow(const Options& o, std::optional<af::InputRecording> replay, bool session) {
#ifdef AF_HAVE_SDL
    af::GameOptions game = GameOptionsFrom(o, false);
    af::World world(o.seed);
    af::SdlRunOptions run;
    run.frames = o.frames;
    run.screenshot = o.screenshot;
    run.timeFrom = o.timeFrom;
    // Without a display the window backend still draws offscreen (screenshots), on a fixed step.
    run.window.offscreen = !HasDisplay();
    run.window.preloadInterface = true;  // panels open without a first-use pause
    run.window.msaa = o.msaa;
    af::SdlBackend backend;
    // The window opens before the game is set up, so a machine that cannot open one stops here
    // with 1.
    if (!backend.Open(run.window)) return 1;
    backend.Attach(world);
    if (!af::SetUpGame(world, game)) return 1;
    // Attached after the setup but before the loop starts, so that events of the first frame are
    // not missed.
    if (replay) af::ReplayInput::Attach(world, std::move(*replay));
    if (!session) return af::RunWindowed(world, backend, run);
    // No session to replay is passed: main sends each replay to RunHeadlessSession.
    af::SessionRunner runner(SessionOptionsFrom(o, nullptr), o.seed, o.frames);
    runner.Start(world);
    // Offscreen there is no window for anyone to close, so a count of 0 is replaced by a limit
    // that leaves the end to the runner.
    if (run.window.offscreen && o.frames == 0) run.frames = INT_MAX;  // until the bot is done
    // AfterStep's answer is dropped here; the loop learns of the end through `finished`, which
    // reads the same state from over().
    run.onFrame = [&runner](af::World& w, af::SdlBackend&, int) { runner.AfterStep(w); };
    run.finished = [&runner](af::World&) { return runner.over(); };
    const int rc = af::RunWindowed(world, backend, run);
    // Finish runs even when the loop failed, so the recording and the report are still attempted;
    // the loop's code then wins over Finish's.
    const int finished = runner.Finish(!run.window.offscreen);
    return rc != 0 ? rc : finished;
#else
    (void)o;
    (void)replay;
    (void)session;
    std::fprintf(stderr, "antfoundry: this build has no window backend; use --headless\n");
    return 2;
#endif
}

// The whole value must be a decimal number that fits in 64 bits: CLI11 alone wraps "-1" and clips
// 2^64 instead of refusing them.
std::string CheckSeed(const std::string& text) {
    // from_chars neither wraps nor clips: for `12x` it stops before the x, so ptr differs from
    // end, and for 18446744073709551616 it reports out of range. Both are refused. CLI11 takes an
    // empty return as accepted and other text as the error message.
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '-' || text.front() == '+' || ec != std::errc() || ptr != end)
        return "the seed must be a whole number from 0 to 18446744073709551615, not '" + text + "'";
    return "";
}

}  // namespace

// Parses the options, then settles them in a fixed order: quick exits, refused combinations, the
// replayed session, the data folder, the global settings. Only then does it choose a sandbox, a
// headless session, a plain headless run or the window. Usage errors return 2; a data folder that
// cannot be made returns 1.
int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Ant Foundry: cast metal into ant hills, dig out the cast and sell it in your shop."};
    // disable_flag_override makes CLI11 refuse a value on the flag, such as `--headless=false`.
    app.add_flag("--headless", o.headless, "Run without a window (chosen anyway when no display is there)")
        ->disable_flag_override();
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "Seed of the game's random generator (0 to 2^64-1)")
        ->check(CLI::Validator(CheckSeed, "SEED"));
    app.add_option("--data-dir", o.dataDir,
                   "Folder for save files and preferences (default: XDG data folder)");
    app.add_option("--shipped-dir", o.shippedDir, "Folder with the shipped read-only data");
    app.add_option("--threads", o.threads, "Worker threads for the digging engine (0: one per core)")
        ->check(CLI::NonNegativeNumber);
    // Built from the table, so a new sandbox appears in the help by itself.
    std::string sandboxes;
    for (const auto& s : af::kSandboxes)
        sandboxes += (sandboxes.empty() ? "" : ", ") + std::string(s.name);
    app.add_option("--sandbox", o.sandbox, "Run one small demo scene (" + sandboxes + ")");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (window backend)");
    app.add_option("--msaa", o.msaa,
                   "Samples per pixel of the game window (0: 4 on a graphics card, 1 on software GL)")
        ->check(CLI::Range(0, 16));
    app.add_option("--time-from", o.timeFrom,
                   "Count the logged median frame time from frame N on (window backend; default 1)")
        ->check(CLI::PositiveNumber);
    std::string windowSize;
    // Only checked here; the text is kept and read again after parsing. `540x960` gives three
    // conversions with an x between, while `540` gives one and is refused, as is `32x960` for its
    // width.
    app.add_option("--window-size", windowSize, "Window size of the sandboxes, WxH (default 540x960)")
        ->check([](const std::string& v) {
            int w = 0, h = 0;
            char x = 0;
            return std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) == 3 && x == 'x' && w >= 64 && h >= 64 &&
                           w <= 4096 && h <= 4096
                       ? std::string()
                       : std::string("expected WxH, each 64..4096");
        });
    // CheckedTransformer replaces the typed word, in upper or lower case, with its enum value and
    // refuses words not in the map.
    const std::map<std::string, af::sdk::AdFill> fills{{"fill", af::sdk::AdFill::Fill},
                                                       {"nofill", af::sdk::AdFill::NoFill},
                                                       {"flaky", af::sdk::AdFill::Flaky}};
    const std::map<std::string, af::sdk::AdWatch> watches{{"full", af::sdk::AdWatch::Full},
                                                          {"dismiss", af::sdk::AdWatch::Dismiss}};
    app.add_option("--ads", o.ads, "Advertising stand-in: fill, nofill or flaky")
        ->transform(CLI::CheckedTransformer(fills, CLI::ignore_case));
    app.add_option("--ad-watch", o.adWatch, "Headless ads: watched in full or dismissed early")
        ->transform(CLI::CheckedTransformer(watches, CLI::ignore_case));
    app.add_flag("--no-sdk", o.noSdk, "Start without the outside SDKs (every one counts as ready)")
        ->disable_flag_override();
    app.add_flag("--version", o.version, "Print the version and exit")->disable_flag_override();
    app.add_option("--sample-stock", o.sampleStock,
                   "Development: start a fresh data folder with N pieces on display (1 to 12)")
        ->check(CLI::Range(1, 12));
    app.add_option("--replay-input", o.replayInput,
                   "Play an input file (one event a line: <frame> down|move|up <id> <x> <y>, window pixels "
                   "from the bottom left) from the first frame on");
    app.add_option("--check-scene", o.checkScene,
                   "Check scene and prefab files as the game reads them; print every error, exit 1 if any");
    app.add_option("--autoplay", o.autoplay,
                   "Let the bot play DAYS shop days through the pointer, one line per day (a fresh data "
                   "folder unless --data-dir is given)")
        ->check(CLI::PositiveNumber);
    app.add_option("--record", o.record,
                   "Write every input event of the run, with its frame and the seed, to FILE");
    app.add_option(
        "--replay", o.replay,
        "Play a session written by --record from a new game, to the same end (refuses a damaged file "
        "or one from another version)");
    app.add_flag("--autoplay-trace", o.autoplayTrace, "With --autoplay: print each of the bot's actions")
        ->disable_flag_override();
    app.add_flag("--soak", o.soak,
                 "With --autoplay: after each day check the save files and print the resident memory")
        ->disable_flag_override();
    app.add_option("--report", o.report, "With --autoplay: write days.csv and report.html into DIR");
    app.add_option("--scene", o.scene,
                   "Start straight in a play scene through the loading screen (a fresh data folder unless "
                   "--data-dir is given)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so it is caught first; otherwise asking for help
        // would end as a usage error.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;  // CLI11's own codes start at 100; a usage error is 2 here
    }
    af::gSandboxWindow.msaa = o.msaa;
    if (!windowSize.empty()) {
        char x = 0;
        // The option's check has already accepted this text, so the three conversions succeed
        // again.
        std::sscanf(windowSize.c_str(), "%d%c%d", &af::gSandboxWindow.width, &x, &af::gSandboxWindow.height);
    }
    if (o.version) {
        std::printf("antfoundry %s\n", AF_VERSION);
        return 0;
    }
    if (!o.checkScene.empty()) return af::RunSceneCheck(o.checkScene);
    if (!o.report.empty() && o.autoplay == 0) {
        std::fprintf(stderr, "antfoundry: --report needs --autoplay\n");
        return 2;
    }
    // A session brings its own input, which a bot or a second input file would mix with.
    if (!o.replay.empty() && (o.autoplay > 0 || !o.record.empty() || !o.replayInput.empty())) {
        std::fprintf(
            stderr,
            "antfoundry: --replay plays a session alone (no --autoplay, --record or --replay-input)\n");
        return 2;
    }
    // Lives until main returns, since the run options below point to it.
    std::optional<af::SessionFile> session;
    if (!o.replay.empty()) {
        session.emplace();
        if (!af::LoadSessionFile(o.replay, AF_VERSION, *session)) return 2;
        // The file's values replace those of the command line before GameOptionsFrom and
        // SessionOptionsFrom read them; otherwise the replay would start from another seed. Words
        // other than those tested fall back to Fill and Full.
        o.seed = session->seed;
        o.ads = session->adFill == "nofill"  ? af::sdk::AdFill::NoFill
                : session->adFill == "flaky" ? af::sdk::AdFill::Flaky
                                             : af::sdk::AdFill::Fill;
        o.adWatch = session->adWatch == "dismiss" ? af::sdk::AdWatch::Dismiss : af::sdk::AdWatch::Full;
    }
    const bool sessionRun = o.autoplay > 0 || !o.record.empty() || session;
    // The bot alone may go on from an existing game, so only recording and replaying are refused.
    if (sessionRun && (!o.record.empty() || session) && HoldsAGame(o.dataDir)) {
        std::fprintf(stderr,
                     "antfoundry: %s already holds a game; recording and replaying start from a new one\n",
                     o.dataDir.c_str());
        return 2;
    }
    if (sessionRun && o.dataDir.empty() && !af::FreshDataDir(o.dataDir)) return 1;
    // A session run has its folder by now, so `--scene` together with `--autoplay` makes one fresh
    // folder, not two.
    if (!o.scene.empty() && o.dataDir.empty() && !af::FreshDataDir(o.dataDir)) return 1;
    af::jobs::SetThreadCount(o.threads);
    // Set before anything below can read or write saves: the sandboxes, the sample stock and the
    // game all come after this.
    if (!o.dataDir.empty()) af::files::SetDataDir(o.dataDir);
    if (!o.shippedDir.empty()) af::files::SetShippedDir(o.shippedDir);
    if (!o.sandbox.empty()) return RunSandbox(o);
    if (o.sampleStock > 0) {
        std::string error;
        if (!af::WriteSampleStock(o.sampleStock, o.seed, error)) {
            std::fprintf(stderr, "antfoundry: %s\n", error.c_str());
            return 2;
        }
    }
    // A screenshot needs the window backend, which draws offscreen without a display.
    bool headless = o.headless || (!HasDisplay() && o.screenshot.empty());
    bool replayOk = true;
    std::optional<af::InputRecording> replay = ReadReplay(o, replayOk);
    if (!replayOk) return 2;
    if ((headless || session) && sessionRun)  // a replay is always headless, on the fixed frame
        return af::RunHeadlessSession(GameOptionsFrom(o, true),
                                      SessionOptionsFrom(o, session ? &*session : nullptr));
    if (headless) {
        af::GameOptions game = GameOptionsFrom(o, true);
        if (replay) {
            // The events are played from the first frame on, as the window run does.
            auto pending = std::make_shared<std::optional<af::InputRecording>>(std::move(replay));
            // std::function needs a copyable callable, and its copies share the one pending
            // recording: the first frame attaches it and empties the slot, later frames only step.
            game.stepFrame = [pending](af::World& world) {
                if (*pending) {
                    af::ReplayInput::Attach(world, std::move(**pending));
                    pending->reset();
                }
                world.Step(0.02f);
                // True asks for another frame; the end of this run is left to the frame count in
                // `game`.
                return true;
            };
        }
        return af::RunGame(game);
    }
    return RunWindow(o, std::move(replay), sessionRun);
}
