// The backend's window duties: letterboxing on resize, pausing on focus loss, screenshot errors.
#include <SDL.h>

#include <filesystem>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "sdl_fixture.h"

namespace aftest {
using namespace af;
namespace {

using Backend = SdlTest;

// Resizes to shapes other than 540:960 and checks that the view stays 540 x 960. At 1000 x 960 the
// spare 460 columns make two bars of 230; at 540 x 1200 it is 240 rows that are spare. The last
// resize puts the window back to the view's own size.
TEST_F(Backend, AWiderWindowKeepsThePortraitViewBetweenBars) {
    sdl().SetWindowSize(1000, 960);
    EXPECT_EQ(sdl().screenWidth(), 540);
    EXPECT_EQ(sdl().screenHeight(), 960);
    EXPECT_EQ(Camera::screenWidth(), 540);
    World world;
    world.Step(0.02f);
    sdl().Render(world);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(Capture(rgb, w, h));
    EXPECT_EQ(w, 540);  // the screenshot is the view, not the bars
    sdl().SetWindowSize(540, 1200);
    EXPECT_EQ(sdl().screenWidth(), 540);
    EXPECT_EQ(sdl().screenHeight(), 960);
    sdl().SetWindowSize(540, 960);
    EXPECT_EQ(sdl().screenHeight(), 960);
}

TEST_F(Backend, LosingFocusPausesAndTellsTheInputSystem) {
    World world;
    // SDL_PushEvent copies the event into its queue, so the local may go out of scope before
    // PumpEvents reads it.
    auto push = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    sdl().PumpEvents(world);
    EXPECT_TRUE(sdl().paused());
    // The backend's pause flag changes in PumpEvents, but the input system's focus is read only
    // after a world step.
    world.Step(0.02f);
    EXPECT_FALSE(world.System<InputSystem>().hasFocus());
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    sdl().PumpEvents(world);
    EXPECT_FALSE(sdl().paused());
    world.Step(0.02f);
    EXPECT_TRUE(world.System<InputSystem>().hasFocus());
}

TEST_F(Backend, ScreenshotFailuresAreReportedNotPretended) {
    // Before any frame there is nothing to write.
    SdlBackend fresh;
    SdlOptions o;
    o.offscreen = true;
    o.audio = false;
    ASSERT_TRUE(fresh.Open(o));
    const auto ok = std::filesystem::temp_directory_path() / "af_never_written.png";
    EXPECT_FALSE(fresh.SaveScreenshot(ok.string()));
    // This holds only if no file of that name was there before the test.
    EXPECT_FALSE(std::filesystem::exists(ok));
    // A folder that does not exist.
    World world;
    world.Step(0.02f);
    fresh.Render(world);
    // Capture has to start before the failing save, or its message would be missed.
    log::StartCapture();
    EXPECT_FALSE(fresh.SaveScreenshot("/nonexistent-folder/x/shot.png"));
    EXPECT_TRUE(log::CapturedContains("could not be written"));
    log::StopCapture();
    EXPECT_FALSE(SdlBackend().SaveScreenshot(ok.string()));  // never opened
}

}  // namespace
}  // namespace aftest
