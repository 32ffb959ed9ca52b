#pragma once
// The SDL window and its GL context. Internal to the window backend.
//
// Open() picks the offscreen video driver when asked to or when there is no display (no DISPLAY and
// no WAYLAND_DISPLAY), unless SDL_VIDEODRIVER is set by the user. It asks for a GL 3.3 core context
// first and a GLES 3.0 one second; shaders are written for both.
#include <SDL.h>

#include <string>

#include "platform/sdl/screen_mapping.h"

namespace af::sdl {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Ant Foundry";
    bool offscreen = false;
    bool vsync = true;
    bool gles = false;  // GLES 3.0 only (what a phone gives), to check the shaders on the desktop
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // false with one log line when SDL video or a GL context cannot be had.
    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return context_ != nullptr; }

    // Re-reads the window and drawable sizes (after a resize or a display change).
    void RefreshMapping();
    const ScreenMapping& mapping() const { return mapping_; }
    void Swap();
    // Makes this window's context the current one (several backends may be open, e.g. in tests).
    void MakeCurrent();

    SDL_Window* window() const { return window_; }
    bool isGles() const { return gles_; }
    bool offscreen() const { return offscreen_; }
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }
    // A rasteriser on the CPU (Mesa's llvmpipe or softpipe, SwiftShader): every sample is shaded by a
    // core, so multisampling costs as much as drawing the frame again.
    bool softwareRenderer() const;
    const std::string& videoDriver() const { return videoDriver_; }

private:
    bool CreateWindowAndContext(const WindowOptions& options, bool gles);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool ownsVideo_ = false;
    bool gles_ = false;
    bool offscreen_ = false;
    std::string glVersion_;
    std::string glRenderer_;
    std::string videoDriver_;
    ScreenMapping mapping_;
};

}  // namespace af::sdl
