#include "platform/sdl/sdl_loop.h"

#include <SDL.h>

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {

int RunWindowed(World& world, const SdlRunOptions& o) {
    SdlBackend backend;
    if (!backend.Open(o.window)) return 1;
    backend.Attach(world);
    return RunWindowed(world, backend, o);
}

int RunWindowed(World& world, SdlBackend& backend, const SdlRunOptions& o) {
    const bool fixed = o.fixedStep > 0 || backend.offscreen() || !o.screenshot.empty();
    const float step = o.fixedStep > 0 ? o.fixedStep : 0.02f;
    const int frames = o.frames > 0 ? o.frames : (backend.offscreen() ? 120 : 0);
    backend.FrameDelta();
    bool wasPaused = false;
    for (int frame = 1; frames == 0 || frame <= frames; ++frame) {
        backend.PumpEvents(world);
        if (backend.quitRequested()) break;
        const float measured = backend.FrameDelta();
        const bool paused = backend.paused();
        // The frame the window goes to the background still runs, so the game sees the focus loss;
        // after that no game time passes and the loop does not spin.
        if (paused && wasPaused) {
            SDL_Delay(50);
            --frame;
            continue;
        }
        wasPaused = paused;
        world.Step(fixed ? step : measured);
        if (o.onFrame) o.onFrame(world, backend, frame);
        backend.Render(world);
    }
    if (!o.screenshot.empty() && !backend.SaveScreenshot(o.screenshot)) return 3;
    return 0;
}

}  // namespace af
