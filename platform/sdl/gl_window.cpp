/*
 * Opens an SDL window with a GL context and keeps the state that belongs to them. Open chooses the
 * video driver, starts SDL video, tries the context kinds through CreateWindowAndContext, then
 * reads the GL strings and the screen mapping. Close undoes whatever part of that has been done,
 * so it serves the failure path and the destructor as well as a normal shutdown. GL calls are
 * valid only after a context has been created and made current.
 */
#include "platform/sdl/gl_window.h"

#include <cstdlib>

#include "platform/log/log.h"
#include "platform/sdl/gl.h"

namespace af::sdl {
namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

}  // namespace

GlWindow::~GlWindow() {
    Close();
}

bool GlWindow::Open(const WindowOptions& options) {
    auto log = log::Get("render");
    const char* userDriver = std::getenv("SDL_VIDEODRIVER");
    if (!(userDriver && *userDriver) && (options.offscreen || !HasDisplay())) {
        // Set explicitly: SDL's own fallback may pick a driver without GL.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    // A mouse does not produce extra touch events, while a touch does produce mouse events, so
    // code that reads only the mouse also reacts to fingers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log->error("no video: {}", SDL_GetError());
        return false;
    }
    // Recorded right after the successful start so that Close gives back exactly one
    // SDL_InitSubSystem, even when the context fails below.
    ownsVideo_ = true;
    videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Taken from the driver SDL really started, not from the option, since SDL_VIDEODRIVER may
    // have overruled it. CreateWindowAndContext reads this flag, so it must be set first.
    offscreen_ = videoDriver_ == "offscreen";

    const bool made = options.gles
                          ? CreateWindowAndContext(options, true)
                          : (CreateWindowAndContext(options, false) || CreateWindowAndContext(options, true));
    if (!made) {
        // Logged before Close, whose SDL calls could replace the error text.
        log->error("no GL 3.3 core or GLES 3.0 context: {}", SDL_GetError());
        Close();
        return false;
    }
    // Needs the current context that CreateWindowAndContext leaves behind. Offscreen there is no
    // display to wait for, so the interval is 0.
    SDL_GL_SetSwapInterval(options.vsync && !offscreen_ ? 1 : 0);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glVersion_ = version ? version : "";
    glRenderer_ = renderer ? renderer : "";
    // Must precede the log line, which prints the drawable size from the mapping.
    RefreshMapping();
    log->info("window {}x{} ({} driver), GL {} on {}", mapping_.drawableWidth(), mapping_.drawableHeight(),
              videoDriver_, glVersion_, renderer ? renderer : "?");
    return true;
}

bool GlWindow::softwareRenderer() const {
    // Substring match, because drivers add details around the name, as in "llvmpipe (LLVM ...)".
    // An empty renderer string gives false.
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (glRenderer_.find(name) != std::string::npos) return true;
    return false;
}

bool GlWindow::CreateWindowAndContext(const WindowOptions& options, bool gles) {
    // The API is chosen before the window exists: SDL picks the GL library (and EGL) for the window.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, gles ? "1" : "0");
    // Attributes apply to windows and contexts created afterwards, so they are set again on each
    // attempt.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (offscreen_) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // The window goes too, because a second attempt with the other API needs a new one; a null
        // window_ also keeps Close from destroying it twice.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    gles_ = gles;
    return true;
}

void GlWindow::RefreshMapping() {
    if (!window_) return;
    // Window size is in screen units and drawable size in pixels; on a high-density display a
    // 540x960 window may have a 1080x1920 drawable.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    mapping_ = ScreenMapping(ww, wh, dw, dh);
}

void GlWindow::MakeCurrent() {
    // Skips the switch when the context is already current.
    if (window_ && context_ && SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void GlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void GlWindow::Close() {
    // The context goes before its window, and both before the video subsystem. Each handle is
    // cleared, so a second call does nothing.
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        ownsVideo_ = false;
    }
}

}  // namespace af::sdl
