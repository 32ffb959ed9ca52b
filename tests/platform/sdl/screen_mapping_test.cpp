// Letterboxing and pointer mapping: pure arithmetic, no window needed.
#include <gtest/gtest.h>

#include "platform/sdl/screen_mapping.h"

namespace af::sdl {
namespace {

TEST(Letterbox, KeepsThePortraitAspectCentredInAnyWindow) {
    struct Case {
        int w, h;
        PixelRect expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exactly the aspect
        {1080, 1920, {0, 0, 1080, 1920}},   // high-DPI drawable of the default window
        {1000, 960, {230, 0, 540, 960}},    // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // too tall: bars top and bottom
        {1920, 1080, {656, 0, 608, 1080}},  // landscape: 1080 * 9 / 16 = 607.5 rounds to 608
        {1, 1, {0, 0, 1, 1}},               // never smaller than a pixel
    };
    for (const Case& c : cases) {
        const PixelRect r = LetterboxViewport(c.w, c.h);
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
        EXPECT_LE(r.x + r.width, c.w);
        EXPECT_LE(r.y + r.height, c.h);
    }
    const PixelRect none = LetterboxViewport(0, 100);
    EXPECT_EQ(none.width, 0);
}

TEST(ScreenMapping, WindowPointsBecomeBottomLeftScreenPixelsOfTheView) {
    // A 1000 x 960 window: the view is 540 wide starting at x = 230.
    const ScreenMapping m(1000, 960, 1000, 960);
    EXPECT_EQ(m.WindowToScreen({230, 0}), Vector2(0, 960));      // top-left of the view
    EXPECT_EQ(m.WindowToScreen({770, 960}), Vector2(540, 0));    // bottom-right
    EXPECT_EQ(m.WindowToScreen({500, 480}), Vector2(270, 480));  // centre
    EXPECT_FALSE(m.InsideView(m.WindowToScreen({100, 480})));    // over the left bar
    EXPECT_TRUE(m.InsideView(m.WindowToScreen({500, 480})));
    // Touch positions arrive normalised over the window.
    EXPECT_EQ(m.NormalizedWindowToScreen({0.5f, 0.5f}), Vector2(270, 480));
}

TEST(ScreenMapping, HighDpiScalesWindowPointsToDrawablePixels) {
    // A 540 x 960 point window with a 2x drawable: the screen is 1080 x 1920 pixels.
    const ScreenMapping m(540, 960, 1080, 1920);
    EXPECT_EQ(m.viewport().width, 1080);
    EXPECT_EQ(m.pixelScale(), Vector2(2, 2));
    EXPECT_EQ(m.WindowToScreen({270, 240}), Vector2(540, 1440));
}

TEST(ScreenMapping, CanvasIsTheReferenceResolutionAtAnyViewSize) {
    for (int width : {540, 1080, 360}) {
        const ScreenMapping m(width, width * 16 / 9, width, width * 16 / 9);
        SCOPED_TRACE(width);
        EXPECT_EQ(m.ScreenToCanvas({static_cast<float>(width), 0}), Vector2(1080, 0));
        EXPECT_EQ(m.ScreenToCanvas({width / 2.0f, width * 8 / 9.0f}), Vector2(540, 960));
        EXPECT_EQ(m.CanvasToScreen(m.ScreenToCanvas({12, 34})), Vector2(12, 34));
        EXPECT_FLOAT_EQ(m.canvasScale(), width / 1080.0f);
    }
}

}  // namespace
}  // namespace af::sdl
