#pragma once
// The render sandbox with a screenshot path: `--sandbox render --frames N --screenshot PATH`.
#include <string>

namespace af {
class World;
}

// Builds the demo scene in `world`, runs it in the window backend for `frames` frames (0: until the
// window closes) and writes `screenshot` after the last frame when it is not empty.
int RunRenderSandboxTo(af::World& world, int frames, const std::string& screenshot);
