#pragma once
// Runs a world in the window backend: the frame loop for the executable and the sandboxes.
//
//   af::SdlRunOptions run;
//   run.frames = 300;                 // 0: until the window closes (offscreen: 120 frames)
//   run.screenshot = "frame.png";     // written after the last frame
//   return af::RunWindowed(world, run);
//
// Each frame: events in, world.Step (fixed step when set, or always when offscreen or a screenshot
// is due, so the picture is reproducible; measured time otherwise), draw. While the window is in the
// background nothing steps or draws and paused frames do not count.
#include <functional>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace af {

struct SdlRunOptions {
    SdlOptions window;
    int frames = 0;
    float fixedStep = 0;  // seconds; 0: see above
    std::string screenshot;
    // The median frame time logged at the end counts frames from this one on (frame counts from 1),
    // so a timed run can skip the start-up and earlier steps of a scene.
    int timeFrom = 1;
    // Called after each frame's step, before drawing (frame counts from 1).
    std::function<void(World&, SdlBackend&, int frame)> onFrame;
    // Asked after each drawn frame; true ends the loop (a bot that has played its days).
    std::function<bool(World&)> finished;
};

// Exit codes: 0 done, 1 no window could be opened, 3 the screenshot could not be written.
int RunWindowed(World& world, const SdlRunOptions& options);
// The same loop on a backend that is already open and attached.
int RunWindowed(World& world, SdlBackend& backend, const SdlRunOptions& options);

}  // namespace af
