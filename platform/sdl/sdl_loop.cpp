/*
 * Drives a world frame by frame, in two layers. The first overload owns a backend for the length
 * of the call, opens and attaches it, then hands over to the second, which expects both to be
 * done. The second settles the time step and frame limit once, loops, then logs timings and saves
 * the picture.
 */
#include "platform/sdl/sdl_loop.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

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
    // 0 means no limit: the loop then ends only on a quit request or when `finished` says so.
    const int frames = o.frames > 0 ? o.frames : (backend.offscreen() ? 120 : 0);
    backend.FrameDelta();
    bool wasPaused = false;
    std::vector<float> frameMs, drawMs;
    frameMs.reserve(frames > 0 ? frames : 1024);
    drawMs.reserve(frames > 0 ? frames : 1024);
    for (int frame = 1; frames == 0 || frame <= frames; ++frame) {
        backend.PumpEvents(world);
        // Quitting skips the rest of this frame, but the timing log and screenshot below still
        // happen.
        if (backend.quitRequested()) break;
        const float measured = backend.FrameDelta();
        const bool paused = backend.paused();
        // The frame the window goes to the background still runs, so the game sees the focus loss;
        // after that no game time passes and the loop does not spin.
        if (paused && wasPaused) {
            SDL_Delay(50);
            // Cancels the loop's ++frame, so a run of 300 frames still steps 300 times after a
            // pause.
            --frame;
            continue;
        }
        wasPaused = paused;
        const uint64_t t0 = SDL_GetPerformanceCounter();
        world.Step(fixed ? step : measured);
        if (o.onFrame) o.onFrame(world, backend, frame);
        const uint64_t t1 = SDL_GetPerformanceCounter();
        backend.Render(world);
        const uint64_t t2 = SDL_GetPerformanceCounter();
        // Milliseconds per counter tick: a frequency of 10,000,000 gives 0.0001.
        const double toMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        if (frame < o.timeFrom) continue;
        // The frame time covers the step, onFrame and Render; the drawing time covers Render
        // alone.
        frameMs.push_back(static_cast<float>(static_cast<double>(t2 - t0) * toMs));
        drawMs.push_back(static_cast<float>(static_cast<double>(t2 - t1) * toMs));
        if (o.finished && o.finished(world)) break;
    }
    if (!frameMs.empty()) {
        // The median frame of the run, for timing a scene ("a timed tool run").
        auto median = [](std::vector<float>& v) {
            // Only the middle element is put in place, which is cheaper than a full sort but
            // reorders the vector. With four values it returns the third smallest.
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        const size_t n = frameMs.size();
        const float frameMedian = median(frameMs), drawMedian = median(drawMs);
        log::Get("render")->info("{} frames: median frame {:.2f} ms (drawing {:.2f} ms), {}x multisampling",
                                 n, frameMedian, drawMedian, backend.stats().msaaSamples);
    }
    if (!o.screenshot.empty() && !backend.SaveScreenshot(o.screenshot)) return 3;
    return 0;
}

}  // namespace af
