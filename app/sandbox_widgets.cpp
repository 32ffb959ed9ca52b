// `--sandbox widgets`: the widget showcase in the window backend: rich text in several colours and
// sizes, images filled to 0.3, a slider, and a button that counts its clicks (printed on exit).
#include <cstdio>
#include <string>

#include "app/sandbox.h"
#include "app/sandbox_render.h"
#include "platform/core/world.h"

#if AF_HAVE_SDL
#include "platform/sdl/sdl_loop.h"
#include "platform/sdl/widgets_demo.h"
#endif

int RunWidgetsSandboxTo(af::World& world, int frames, const std::string& screenshot) {
#if AF_HAVE_SDL
    af::WidgetsDemo demo;
    af::BuildWidgetsDemo(world, demo);
    std::printf("widgets sandbox: rich text, fills at 0.3, a slider and a click counter (%d frames)\n",
                frames);
    af::SdlRunOptions run;
    run.frames = frames;
    run.screenshot = screenshot;
    const int rc = af::RunWindowed(world, run);
    if (rc == 1) std::fprintf(stderr, "widgets sandbox: no window could be opened\n");
    std::printf("widgets sandbox: %d click(s)\n", demo.clicks);
    return rc;
#else
    (void)world;
    (void)frames;
    (void)screenshot;
    std::fprintf(stderr, "widgets sandbox: this build has no window backend\n");
    return 2;
#endif
}

int RunWidgetsSandbox(af::World& world, int frames) {
    return RunWidgetsSandboxTo(world, frames, "");
}
