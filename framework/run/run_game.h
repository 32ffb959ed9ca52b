#pragma once
// Bringing the game up in a World, for the executable and for end-to-end tests.
//
//   af::GameOptions options;
//   options.frames = 600; options.dataDir = "/tmp/af"; options.adFill = af::sdk::AdFill::Flaky;
//   return af::RunGame(options);           // headless: fixed 0.02 s frames
//
// A windowed build drives the frames itself: SetUpGame(world, options), then its own loop calling
// world.Step(dt) (or passes stepFrame).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdk/sdk_policy.h"

namespace af {

class World;

struct GameOptions {
    bool headless = true;
    int frames = 600;            // frames to run (headless); <= 0 runs none after start-up
    float frameSeconds = 0.02f;  // length of a headless frame
    uint64_t seed = 1;           // the world's random generator
    std::string dataDir;         // "" keeps the default per-user folder
    sdk::AdFill adFill = sdk::AdFill::Fill;
    sdk::AdWatch adWatch = sdk::AdWatch::Full;
    bool noSdk = false;  // GameManager::isStartUpSDK false: every SDK counts as ready at once
    // A play scene to start in (through the loading screen) instead of the usual first scene; "" for
    // the usual start. SetUpGame fails when no scene of that name is registered.
    std::string startScene;
    // Registers content's scenes and assets after the framework's own (replacing placeholders).
    std::function<void(World&)> registerContent;
    // Steps one frame instead of world.Step(frameSeconds); returns false to stop early.
    std::function<bool(World&)> stepFrame;
};

// Data folder, SDK policy, the framework's assets and scenes, content's, then loads "StartScene"
// (whose GameManager starts the game). False, with a log line, when "StartScene" cannot be loaded.
bool SetUpGame(World& world, const GameOptions& options);

// A world seeded with options.seed, SetUpGame, then options.frames frames. Returns 0, or 1 when the
// set-up failed. Everything the run left in the framework's statics is reset at the end.
int RunGame(const GameOptions& options);

}  // namespace af
