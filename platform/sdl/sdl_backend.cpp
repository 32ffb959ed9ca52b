/*
 * Runs the window, its GL context, the drawing passes and the sound device for a World. Open
 * builds a complete Impl before storing it, so a null impl_ means closed, and the other methods
 * test for that first. In a frame, PumpEvents passes input on and tracks focus, FrameDelta
 * measures time, and Render draws the 3D view into an offscreen target, resolves it, adds the
 * interface and presents it. Whenever the window mapping is refreshed, the letterboxed view size
 * must also go to Camera, or cameras and pointer positions would disagree about the screen.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/browser/browser.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/sdl/content_paths.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/gl_window.h"
#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/ground_textures.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/object_picker.h"
#include "platform/sdl/quad_batch.h"
#include "platform/sdl/render_target.h"
#include "platform/sdl/scene_pass.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/text_layout.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/ui_pass.h"

namespace af {
namespace {

constexpr int kGroundTextureSize = 256;

}  // namespace

// The window is declared first and so destroyed last: when Open drops a half-built Impl, the
// members that hold GL objects go before it.
struct SdlBackend::Impl {
    sdl::GlWindow window;
    sdl::RenderTarget target;
    sdl::QuadBatch batch;
    sdl::GlyphAtlas atlas;
    sdl::TextureCache textures;
    sdl::ScenePass scene;
    sdl::UiPass ui;
    sdl::TextLayout overlayLayout;
    std::vector<sdl::GlyphQuad> overlayQuads;
    char overlayText[256] = {};
    std::string overlayLines;
    std::shared_ptr<sdl::MixerDevice> audio;  // null: silent
    sdl::InputTranslator input;
    // Scratch list for the translation of a single SDL event, cleared before each one so that no
    // input is queued twice.
    std::vector<InputEvent> events;
    sdl::Lighting light;
    SdlFrameStats stats;
    std::string contentDir;
    bool quit = false;
    bool focused = true;
    bool minimised = false;
    // The pause state last reported to the audio backend; PumpEvents compares against it to act
    // only on changes.
    bool wasPaused = false;
    bool overlay = false;
    // Set at the end of the first completed Render; until then SaveScreenshot has no picture to
    // read and refuses.
    bool rendered = false;
    int msaa = 1;
    // Performance counter reading from the end of Open or the latest FrameDelta, in counter ticks,
    // not seconds.
    uint64_t lastTicks = 0;

    void DrawOverlay(World& world, int w, int h);
};

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::Open(const SdlOptions& options) {
    // An earlier window is closed before the new one is attempted, so a failed Open leaves the
    // backend closed even if it was open before.
    Close();
    auto impl = std::make_unique<Impl>();
    sdl::WindowOptions wo;
    wo.width = std::max(options.windowWidth, 64);
    wo.height = std::max(options.windowHeight, 64);
    wo.title = options.title;
    wo.offscreen = options.offscreen;
    wo.vsync = options.vsync;
    wo.gles = options.gles;
    if (!impl->window.Open(wo)) return false;
    const bool gles = impl->window.isGles();
    // Chosen only after the window is open, because the renderer has to exist before it can be
    // asked whether it is software. A negative request counts as 0.
    impl->msaa = options.msaa > 0 ? options.msaa : (impl->window.softwareRenderer() ? 1 : 4);

    // Without shaders nothing can be drawn, so this ends Open, unlike a missing font or sound
    // device, which only costs the labels or the sound.
    if (!impl->batch.Init(gles) || !impl->scene.Init(gles, std::max(0, options.shadowMapSize))) {
        log::Get("render")->error("shaders failed; window backend not available");
        return false;
    }
    impl->contentDir = sdl::FindContentDir(options.contentDir);
    if (!impl->contentDir.empty()) impl->textures.AddSearchFolder(impl->contentDir);
    // The ground's textures are made here, once: the default terrain layers use them.
    for (sdl::GroundKind kind : sdl::kGroundKinds) {
        const std::vector<uint8_t> px = sdl::MakeGroundTexture(kind, kGroundTextureSize);
        impl->textures.RegisterRgba(sdl::GroundTextureName(kind), kGroundTextureSize, kGroundTextureSize,
                                    px.data());
        // One mip level per lookup: the ground fills the screen and software GL pays for every
        // texel fetched; the detail textures are soft enough not to show the level steps.
        if (const GLuint id = impl->textures.Get(sdl::GroundTextureName(kind)).id) {
            glBindTexture(GL_TEXTURE_2D, id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
    }
    if (options.preloadInterface) impl->textures.PreloadVectorPictures("ui");
    const std::string regular = sdl::FindFont(impl->contentDir, "DejaVuSans.ttf");
    const std::string bold = sdl::FindFont(impl->contentDir, "DejaVuSans-Bold.ttf");
    // A missing bold face falls back to the regular one, but a missing regular face disables text
    // even when bold was found.
    if (regular.empty() || !impl->atlas.Init(regular, bold.empty() ? regular : bold))
        log::Get("render")->warn("text: no font found; labels are not drawn");
    if (options.audio) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // An offscreen run opens a sound device only if SDL_AUDIODRIVER names a driver; a variable
        // set to nothing counts as unset.
        if (impl->window.offscreen() && !(driver && *driver)) {
            log::Get("audio")->info("offscreen run, sound is silent");
        } else {
            auto device = std::make_shared<sdl::MixerDevice>();
            // If the device does not open, audio stays null, Attach leaves the world's audio
            // backend alone and Open still succeeds.
            if (device->Open()) impl->audio = std::move(device);
        }
    }
    // Taken after all the loading above, so the first FrameDelta does not count the time spent
    // opening.
    impl->lastTicks = SDL_GetPerformanceCounter();
    impl_ = std::move(impl);
    const auto& vp = impl_->window.mapping().viewport();
    Camera::SetScreenSize(vp.width, vp.height);
    return true;
}

// May be called repeatedly: Open and the destructor both use it, and a closed backend returns at
// once.
void SdlBackend::Close() {
    if (!impl_) return;
    // GL objects go before the context.
    impl_->window.MakeCurrent();
    impl_->scene.Release();
    impl_->textures.Release();
    impl_->atlas.Release();
    impl_->batch.Release();
    impl_->target.Release();
    impl_->audio.reset();  // closes when the last world's backend lets go too
    impl_->window.Close();
    impl_.reset();
}

bool SdlBackend::isOpen() const {
    return impl_ != nullptr;
}

void SdlBackend::Attach(World& world) {
    if (!impl_) return;
    if (impl_->audio)
        world.System<AudioSystem>().SetBackend(std::make_unique<sdl::MixerAudioBackend>(impl_->audio));
    const auto& vp = impl_->window.mapping().viewport();
    // Open has already set this size; setting it again covers a change made elsewhere between
    // opening and attaching a world.
    Camera::SetScreenSize(vp.width, vp.height);
    // Web pages open in the system browser through SDL, which hands the address over without a shell.
    // An offscreen run has no desktop to show it on.
    if (!impl_->window.offscreen())
        browser::SetOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

void SdlBackend::PumpEvents(World& world) {
    if (!impl_) return;
    SDL_Event e;
    InputSystem& input = world.System<InputSystem>();
    while (SDL_PollEvent(&e)) {
        impl_->events.clear();
        // Uses the mapping as it stands at this event, so a resize found in the queue affects only
        // the input that follows it.
        impl_->input.Translate(e, impl_->window.mapping(), impl_->events);
        for (const InputEvent& ev : impl_->events)
            input.Queue(ev);
        switch (e.type) {
            case SDL_QUIT:
                impl_->quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // A resize can raise both events; the second merely repeats the refresh with
                    // the same size.
                    case SDL_WINDOWEVENT_RESIZED: {
                        impl_->window.RefreshMapping();
                        const auto& vp = impl_->window.mapping().viewport();
                        Camera::SetScreenSize(vp.width, vp.height);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        impl_->focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        impl_->focused = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        impl_->minimised = true;
                        break;
                    // Restoring clears only this flag. A window that is back on the desktop but
                    // has no focus stays paused until the focus arrives.
                    case SDL_WINDOWEVENT_RESTORED:
                        impl_->minimised = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                impl_->focused = false;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                impl_->focused = true;
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored, so holding F1 toggles the overlay once instead of
                // flickering it.
                if (e.key.keysym.sym == SDLK_F1 && !e.key.repeat) impl_->overlay = !impl_->overlay;
                break;
            default:
                break;
        }
    }
    // Sound stops with the game while the window is in the background.
    if (paused() != impl_->wasPaused) {
        // Compared after the whole queue is drained: focus lost and regained within one call
        // cancels out and the sound is not interrupted.
        impl_->wasPaused = paused();
        if (AudioSystem* audio = world.FindSystem<AudioSystem>())
            audio->backend().SetPaused(impl_->wasPaused);
        log::Get("render")->info(impl_->wasPaused ? "window in the background: paused"
                                                  : "window back: resumed");
    }
}

// Adds its quads to the batch that Render has begun, so it must run between Begin and End, after
// the widgets, to lie on top of them.
void SdlBackend::Impl::DrawOverlay(World& world, int w, int h) {
    if (!atlas.valid()) return;
    // Shows the unclamped frame time, so a 0.25 s stall reads 250.00 ms. A long scene name is cut
    // to fit the buffer, terminator included.
    std::snprintf(overlayText, sizeof overlayText, "%.2f ms  %s  %zu objects", stats.frameSeconds * 1000.0f,
                  world.scenes().activeScene().name().c_str(), world.objectCount());
    // The second line names what is under the pointer, so a designer can find it in the scene file.
    overlayLines = overlayText;
    if (const InputSystem* input = world.FindSystem<InputSystem>()) {
        const SceneObject* under = sdl::ObjectUnderPoint(world, input->pointerPosition());
        overlayLines += "\n";
        overlayLines += under ? sdl::ObjectPath(*under) : std::string("(nothing under the pointer)");
    }
    sdl::TextRunView run{overlayLines, Color(1, 1, 0.4f, 1), 14, false};
    sdl::TextBox box;
    box.rect = {6, 0, static_cast<float>(w) - 12, static_cast<float>(h) - 6};
    box.wrap = false;
    // Layout comes first because the backing strip needs the block's size and the glyph quads need
    // their places; the atlas is uploaded before those quads are queued.
    overlayLayout.Build(atlas, &run, 1, box, overlayQuads);
    atlas.Upload();
    const Vector2 size = overlayLayout.blockSize();
    // The strip goes into the batch before the glyphs so the text covers it. In a view 960 high, a
    // block 40 high gets a strip from y 910 to 960, the top edge.
    batch.Quad(0, h - size.y - 10, size.x + 12, static_cast<float>(h), 0, 0, 1, 1, Color(0, 0, 0, 0.55f));
    for (const auto& q : overlayQuads)
        batch.Quad(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, q.color, atlas.texture());
}

void SdlBackend::Render(World& world) {
    if (!impl_) return;
    Impl& s = *impl_;
    s.window.MakeCurrent();
    const sdl::ScreenMapping& map = s.window.mapping();
    const sdl::PixelRect& vp = map.viewport();
    // When the target cannot be made the frame is skipped whole: the frame count, the window and
    // the rendered flag stay as they were.
    if (!s.target.Ensure(vp.width, vp.height, s.msaa)) return;
    // Read back from the target, since it may hold fewer samples than were asked for.
    s.stats.msaaSamples = s.target.samples();
    s.target.Bind();
    // glClear obeys the scissor box and the depth mask. Left as a previous pass set them, they
    // could keep old colour outside the box or the old depth values.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Counted before drawing, so the first frame is number 1, and the scene and interface passes
    // receive the same number.
    ++s.stats.frames;
    s.scene.Draw(world, vp.width, vp.height, s.light, s.textures, s.stats.frames);
    s.stats.renderers = s.scene.drawnRenderers();
    s.stats.particles = s.scene.drawnParticles();
    s.stats.shadowCasters = s.scene.shadows().drawnCasters();
    s.stats.shadowMapKept = s.scene.shadows().reused();

    // The interface is flat and its edges are already smooth: it is drawn after the resolve, into the
    // single-sampled picture, where software GL shades each pixel once instead of once per sample.
    s.target.Resolve();
    // From here on drawing goes to the resolved picture; the interface would be missing from the
    // presented frame if it were drawn before the resolve.
    s.target.BindResolved();
    s.batch.Begin(vp.width, vp.height);
    s.ui.Draw(world, s.batch, s.atlas, s.textures, s.stats.frames);
    if (s.overlay) s.DrawOverlay(world, vp.width, vp.height);
    s.batch.End();
    s.stats.widgetQuads = s.batch.drawCalls();
    s.stats.widgets = s.ui.drawnGraphics();
    s.stats.textLayoutsRebuilt = s.ui.rebuiltTexts();

    // Nobody sees an offscreen window: the frame stays in the view target for screenshots. It is
    // still finished here, as a swap would, so a frame's time is the time its drawing took.
    if (!s.window.offscreen()) {
        // The view is placed at the letterbox offset, and the full drawable size goes along
        // because the target itself covers only the view.
        s.target.PresentTo(vp.x, vp.y, map.drawableWidth(), map.drawableHeight());
        s.window.Swap();
    } else {
        glFinish();
    }
    s.rendered = true;
}

// Reads the view target rather than the window, so it works offscreen too and the PNG has the size
// of the game view.
bool SdlBackend::SaveScreenshot(const std::string& path) {
    if (!impl_ || !impl_->rendered) {
        log::Get("render")->error("screenshot '{}': nothing rendered yet", path);
        return false;
    }
    impl_->window.MakeCurrent();
    std::vector<uint8_t> rgba;
    if (!impl_->target.ReadPixels(rgba)) return false;
    if (!sdl::WritePng(path, impl_->target.width(), impl_->target.height(), rgba)) return false;
    log::Get("render")->info("screenshot written: {}", path);
    return true;
}

bool SdlBackend::quitRequested() const {
    return impl_ && impl_->quit;
}

void SdlBackend::RequestQuit() {
    if (impl_) impl_->quit = true;
}

// Either cause is enough, and a closed backend is not paused.
bool SdlBackend::paused() const {
    return impl_ && (!impl_->focused || impl_->minimised);
}

// Call it once per step, since each call restarts the measurement. The raw time goes to the stats
// and the clamped one to the caller: after 0.25 s they get 0.25 and 0.1. If calls stop during a
// pause, the first one afterwards covers the whole pause and is likewise cut to 0.1.
float SdlBackend::FrameDelta() {
    if (!impl_) return 0;
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt =
        static_cast<double>(now - impl_->lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
    impl_->lastTicks = now;
    impl_->stats.frameSeconds = static_cast<float>(dt);
    return std::clamp(static_cast<float>(dt), 0.0f, 0.1f);
}

int SdlBackend::screenWidth() const {
    return impl_ ? impl_->window.mapping().viewport().width : 0;
}

int SdlBackend::screenHeight() const {
    return impl_ ? impl_->window.mapping().viewport().height : 0;
}

bool SdlBackend::audioAvailable() const {
    return impl_ && impl_->audio;
}

bool SdlBackend::offscreen() const {
    return impl_ && impl_->window.offscreen();
}

bool SdlBackend::gles() const {
    return impl_ && impl_->window.isGles();
}

std::string SdlBackend::glVersion() const {
    return impl_ ? impl_->window.glVersion() : std::string();
}

void SdlBackend::SetWindowSize(int width, int height) {
    if (!impl_ || !impl_->window.window()) return;
    SDL_SetWindowSize(impl_->window.window(), std::max(width, 64), std::max(height, 64));
    // Refreshed here instead of waiting for the resize event, so screenWidth() and the cameras
    // follow before the next PumpEvents.
    impl_->window.RefreshMapping();
    const auto& vp = impl_->window.mapping().viewport();
    Camera::SetScreenSize(vp.width, vp.height);
}

// Takes effect at the next Render. The light lives in Impl, so closing and reopening brings back
// the defaults and it must be set again.
void SdlBackend::SetLighting(const SdlLighting& l) {
    if (!impl_) return;
    impl_->light.direction = l.direction;
    impl_->light.color = l.color;
    impl_->light.ambient = l.ambient;
    impl_->light.groundAmbient = l.groundAmbient;
    impl_->light.shadows = l.shadows;
}

void SdlBackend::RegisterTexture(const std::string& name, int width, int height, const uint8_t* rgba) {
    if (!impl_) return;
    // Registering may create a GL texture, which needs this window's context to be current.
    impl_->window.MakeCurrent();
    impl_->textures.RegisterRgba(name, width, height, rgba);
}

void SdlBackend::SetOverlayVisible(bool on) {
    if (impl_) impl_->overlay = on;
}

// While open, the reference points into Impl: later frames change what it shows, and it must not
// be used after Close. When closed, it refers to a static set of defaults.
const SdlFrameStats& SdlBackend::stats() const {
    static const SdlFrameStats kNone;
    return impl_ ? impl_->stats : kNone;
}

}  // namespace af
