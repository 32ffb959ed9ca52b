#pragma once
// Small self-contained demo scenes, run with `antfoundry --sandbox NAME`. Each prints what it does and
// returns the process exit code. Every sandbox is linked into every build; a window form in a build
// without the window backend says so and fails.
#include <string>

namespace af {
class World;
}

int RunEngineSandbox(af::World& world, int frames);
int RunDigSandbox(af::World& world, int frames);
int RunRenderSandbox(af::World& world, int frames);
int RunPhysicsSandbox(af::World& world, int frames);
int RunNavigationSandbox(af::World& world, int frames);
int RunWidgetsSandbox(af::World& world, int frames);
// Window sandboxes that can write a screenshot of their last frame.
int RunRenderSandboxTo(af::World& world, int frames, const std::string& screenshot);
int RunWidgetsSandboxTo(af::World& world, int frames, const std::string& screenshot);
int RunDigSandboxTo(af::World& world, int frames, const std::string& screenshot);
int RunGallerySandbox(af::World& world, int frames);
int RunGallerySandboxTo(af::World& world, int frames, const std::string& screenshot);
int RunKitSandbox(af::World& world, int frames);
int RunKitSandboxTo(af::World& world, int frames, const std::string& screenshot);
int RunKitPicturesSandbox(af::World& world, int frames);
int RunKitPicturesSandboxTo(af::World& world, int frames, const std::string& screenshot);

namespace af {
// The window a window sandbox opens (`--window-size WxH`), the game's portrait 540 x 960 by default.
struct SandboxWindow {
    int width = 540;
    int height = 960;
    int msaa = 0;  // `--msaa N`; 0: the renderer's choice
};
inline SandboxWindow gSandboxWindow;

struct SandboxEntry {
    const char* name;
    int (*run)(World&, int);
    const char* what;
    // The window form (a screenshot path, or "" to play until the window closes); used when there
    // is a display and --headless is not given, or when a screenshot is asked for.
    int (*runTo)(World&, int, const std::string&) = nullptr;
};

inline const SandboxEntry kSandboxes[] = {
    {"engine", &RunEngineSandbox, "objects, a routine and a tween sequence printing what they do"},
    {"dig", &RunDigSandbox, "a dig site: a scripted stroke headless, the pointer digs in the window",
     &RunDigSandboxTo},
    {"render", &RunRenderSandbox, "a lit mesh and widgets drawn by the window backend", &RunRenderSandboxTo},
    {"widgets", &RunWidgetsSandbox, "the widget showcase: fills, rich text, sliders, buttons",
     &RunWidgetsSandboxTo},
    {"gallery", &RunGallerySandbox, "every model and metal of the kit on turntables, labelled",
     &RunGallerySandboxTo},
    {"kit", &RunKitSandbox, "the interface kit: panels, buttons, bubbles, bars, badges, icons, pictures",
     &RunKitSandboxTo},
    {"kit-pictures", &RunKitPicturesSandbox, "every picture of the interface kit on shelves, with its name",
     &RunKitPicturesSandboxTo},
    {"physics", &RunPhysicsSandbox, "bodies falling, triggers and rays, printing their contacts"},
    {"navigation", &RunNavigationSandbox, "an agent walking around a wall, then a rebuilt navmesh"},
};
}  // namespace af
