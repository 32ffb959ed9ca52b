// antfoundry: the game executable.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/sandbox.h"
#include "platform/core/world.h"
#include "platform/jobs/jobs.h"
#include "platform/log/log.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 0;  // 0: run until the window closes (headless: a default of 600)
    uint64_t seed = 1;
    std::string dataDir;
    std::string shippedDir;
    int threads = 0;
    std::string sandbox;
    std::string screenshot;
    bool version = false;
};

int RunSandbox(const Options& o) {
    for (const auto& s : af::kSandboxes) {
        if (o.sandbox != s.name) continue;
        if (!s.run) {
            std::fprintf(stderr, "antfoundry: sandbox '%s' is not part of this build\n", s.name);
            return 2;
        }
        af::World world(o.seed);
        return s.run(world, o.frames > 0 ? o.frames : 120);
    }
    std::fprintf(stderr, "antfoundry: unknown sandbox '%s'; available:", o.sandbox.c_str());
    for (const auto& s : af::kSandboxes) std::fprintf(stderr, " %s", s.name);
    std::fprintf(stderr, "\n");
    return 2;
}

int RunHeadless(const Options& o) {
    af::World world(o.seed);
    const int frames = o.frames > 0 ? o.frames : 600;
    world.RunFrames(frames, 0.02f);
    af::log::Get("app")->info("ran {} frames headless", frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Ant Foundry: cast metal into ant hills, dig out the cast and sell it in your shop."};
    app.add_flag("--headless", o.headless, "Run without a window (also chosen when no display is there)");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "Seed of the game's random generator");
    app.add_option("--data-dir", o.dataDir, "Folder for save files and preferences (default: XDG data folder)");
    app.add_option("--shipped-dir", o.shippedDir, "Folder with the shipped read-only data");
    app.add_option("--threads", o.threads, "Worker threads for the digging engine (0: one per core)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--sandbox", o.sandbox, "Run one small demo scene (engine, dig, render)");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (window backend)");
    app.add_flag("--version", o.version, "Print the version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;  // CLI11's own codes start at 100; a usage error is 2 here
    }
    if (o.version) {
        std::printf("antfoundry %s\n", AF_VERSION);
        return 0;
    }
    af::jobs::SetThreadCount(o.threads);
    if (!o.sandbox.empty()) return RunSandbox(o);
    return RunHeadless(o);
}
