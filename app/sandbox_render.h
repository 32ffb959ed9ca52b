#pragma once
// The window sandboxes with a screenshot path: `--sandbox render --frames N --screenshot PATH`.
#include <string>

namespace af {
class World;
}

// Builds the demo scene in `world`, runs it in the window backend for `frames` frames (0: until the
// window closes) and writes `screenshot` after the last frame when it is not empty.
int RunRenderSandboxTo(af::World& world, int frames, const std::string& screenshot);
// The same for `--sandbox widgets` (the widget showcase).
int RunWidgetsSandbox(af::World& world, int frames);
int RunWidgetsSandboxTo(af::World& world, int frames, const std::string& screenshot);
