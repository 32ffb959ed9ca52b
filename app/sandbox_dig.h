#pragma once
// The playable form of `--sandbox dig`: the same dig site in the window backend, where holding the
// pointer digs along its path through the runtime digging service (the game's brush). The headless
// form is RunDigSandbox (app/sandbox.h).
#include <string>

namespace af {
class World;
}

// Runs `frames` frames (0: until the window closes). Exit codes as the window loop's; 2 when this build
// has no window backend.
int RunDigSandboxWindowed(af::World& world, int frames);
// The same, writing `screenshot` after the last frame; with a screenshot the pointer follows the
// scripted stroke of the headless form, so the picture shows a dug trench.
int RunDigSandboxTo(af::World& world, int frames, const std::string& screenshot);
