#pragma once
// The window backend: an SDL2 window with a GL 3.3 core (or GLES 3.0) context that draws the World
// (cameras, mesh renderers, terrains, widgets), reads mouse, touch and keyboard into the input
// system, and plays sound through SDL2_mixer. Game code never sees this; the executable drives it:
//
//   af::SdlBackend sdl;
//   if (!sdl.Open(af::SdlOptions{})) return 1;       // offscreen when there is no display
//   sdl.Attach(world);                               // audio backend, screen size
//   while (!sdl.quitRequested()) {
//       sdl.PumpEvents(world);                       // input, resize, focus, quit
//       if (!sdl.paused()) world.Step(sdl.FrameDelta());
//       sdl.Render(world);
//   }
//   sdl.SaveScreenshot("shot.png");                  // the last rendered frame, without the bars
//
// The game view keeps the portrait 1080:1920 aspect inside any window (black bars); its size in
// pixels is the screen size cameras and pointer positions use. High-DPI windows render at full
// drawable resolution. Losing the window's focus pauses (paused() is true, sound pauses).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace af {

class World;

struct SdlOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Ant Foundry";
    // Draw without showing a window (SDL's offscreen driver, real GL through EGL). Chosen anyway when
    // there is no display; SDL_VIDEODRIVER set by the user wins.
    bool offscreen = false;
    bool vsync = true;
    // Open an audio device. Without one (or when it fails) sound is silent, logged once.
    bool audio = true;
    // Ask for a GLES 3.0 context instead of GL 3.3 core (the phone's API; the shaders are shared).
    bool gles = false;
    // Folder holding fonts/ and textures; empty: "content" found beside the executable or above it.
    std::string contentDir;
    // Samples per pixel of the game view (1: off); fewer when the context offers fewer. 0 chooses:
    // 4 on a graphics card, 1 on a software rasteriser, where 4 samples cost more than the frame.
    int msaa = 0;
    // Side of the key light's shadow map in texels (0: no shadows).
    int shadowMapSize = 1024;
    // Draw every interface picture (content/ui/*.svg) while opening, so none is drawn in the middle of
    // play when a panel first shows it (about half a second under software GL). Off: each is drawn on
    // first use, which suits tools and tests that show a few.
    bool preloadInterface = false;
};

// The key light and the ambient of the 3D view. Colours are sRGB as picked; lighting is computed on
// their linear values. Defaults: a warm sun from the upper left about 50 degrees high, a cool sky
// above and a warmer, darker bounce from the ground, so shadowed sides read blue-grey, never black.
struct SdlLighting {
    Vector3 direction{0.49f, -0.77f, 0.41f};  // the way the light travels
    Color color{0.94f, 0.85f, 0.70f, 1.0f};
    Color ambient{0.64f, 0.70f, 0.80f, 1.0f};        // sky: what faces up gets
    Color groundAmbient{0.52f, 0.48f, 0.44f, 1.0f};  // ground: what faces down gets
    bool shadows = true;
};

// What the developer overlay (F1) and tests read about the last frame.
struct SdlFrameStats {
    int64_t frames = 0;
    float frameSeconds = 0;
    int renderers = 0;           // mesh renderers drawn
    int particles = 0;           // particle quads drawn
    int widgetQuads = 0;         // widget draw calls
    int widgets = 0;             // images and labels drawn
    int textLayoutsRebuilt = 0;  // labels laid out anew this frame (0 when no text changed)
    int shadowCasters = 0;       // renderers drawn into the shadow map (0 when it was kept)
    bool shadowMapKept = false;  // nothing moved: the last frame's shadow map was used again
    int msaaSamples = 1;         // samples per pixel of the game view
};

class SdlBackend {
public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // false (with a log line) when no window or GL context can be made; the backend stays closed.
    bool Open(const SdlOptions& options);
    void Close();
    bool isOpen() const;

    // Hooks the backend into a world: the screen size for cameras, the audio backend. Open() must
    // have succeeded. Safe to call again for a new world.
    void Attach(World& world);

    // Reads pending window events: quit, resize, focus, F1, and pointer and keyboard input into the
    // world's input system.
    void PumpEvents(World& world);
    // Draws the world's 3D view and widgets into the game view and shows it.
    void Render(World& world);
    // PNG of the last rendered game view. false (logged) before the first frame or on a write error.
    bool SaveScreenshot(const std::string& path);

    bool quitRequested() const;
    void RequestQuit();
    // The window lost its focus (or was minimised): the game should not step.
    bool paused() const;
    // Seconds since the previous call, measured, clamped to 0.1 s (a stall is not a jump).
    float FrameDelta();

    // The game view in pixels (what Camera::screenWidth/Height read).
    int screenWidth() const;
    int screenHeight() const;
    bool audioAvailable() const;
    bool offscreen() const;
    std::string glVersion() const;
    bool gles() const;

    // Resizes the window (in window points); the view letterboxes into the new size.
    void SetWindowSize(int width, int height);

    void SetLighting(const SdlLighting& light);
    // A texture made in code, for materials and images naming `name`. Rows bottom to top, RGBA8.
    void RegisterTexture(const std::string& name, int width, int height, const uint8_t* rgba);
    void SetOverlayVisible(bool on);
    const SdlFrameStats& stats() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace af
