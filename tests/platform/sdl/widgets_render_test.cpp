// The widget showcase as pixels: text is drawn, rich-text runs take their colours in reading order,
// fills cut their images, a click through SDL's event queue reaches the button, and an unchanged
// frame lays no text out again.
#include <SDL.h>

#include <algorithm>

#include "platform/core/world.h"
#include "platform/sdl/widgets_demo.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "sdl_fixture.h"

namespace aftest {
using namespace af;
namespace {

struct ScreenBox {
    int x0, y0, x1, y1;  // image pixels, rows from the top, inclusive-exclusive
};

ScreenBox BoxOf(RectTransform& rt, int imageHeight) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {static_cast<int>(minX), imageHeight - static_cast<int>(maxY), static_cast<int>(maxX),
            imageHeight - static_cast<int>(minY)};
}

// Pixel position along a box, as image coordinates.
Pixel Sample(const std::vector<uint8_t>& rgb, int w, const ScreenBox& b, float fx, float fyFromTop) {
    return SdlTest::At(rgb, w, b.x0 + static_cast<int>((b.x1 - b.x0) * fx),
                       b.y0 + static_cast<int>((b.y1 - b.y0) * fyFromTop));
}

struct Ink {
    double sumX = 0, sumY = 0;
    int count = 0, minY = 1 << 30, maxY = -1;
    void Add(int x, int y) {
        sumX += x;
        sumY += y;
        ++count;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    double meanX() const { return count ? sumX / count : -1; }
};

class WidgetsRender : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped()) return;
        BuildWidgetsDemo(world_, demo_);
        world_.Step(0.02f);
        world_.Step(0.02f);
        sdl().Render(world_);
        ASSERT_TRUE(Capture(rgb_, w_, h_));
    }
    World world_;
    WidgetsDemo demo_;
    std::vector<uint8_t> rgb_;
    int w_ = 0, h_ = 0;
};

TEST_F(WidgetsRender, RichTextRunsTakeTheirColoursInReadingOrderAndSizes) {
    const ScreenBox box = BoxOf(demo_.richLabel->rectTransform(), h_);
    Ink red, green, blue, dark;
    for (int y = std::max(0, box.y0); y < std::min(h_, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(w_, box.x1); ++x) {
            const Pixel p = At(rgb_, w_, x, y);
            if (p.r > 150 && p.g < 90 && p.b < 90) red.Add(x, y);
            if (p.g > p.r + 50 && p.g > p.b + 50) green.Add(x, y);
            if (p.b > 150 && p.r < 100 && p.g < 140) blue.Add(x, y);
            if (p.r < 60 && p.g < 60 && p.b < 60) dark.Add(x, y);  // the base colour: black
        }
    // Every run left ink, red before green before blue along the first line.
    ASSERT_GT(red.count, 30);
    ASSERT_GT(green.count, 30);
    ASSERT_GT(blue.count, 30);
    EXPECT_LT(red.meanX(), green.meanX());
    EXPECT_LT(green.meanX(), blue.meanX());
    // The second line ("Big and bold") is black and below the coloured first line.
    ASSERT_GT(dark.count, 30);
    EXPECT_GT(dark.sumY / dark.count, red.sumY / red.count);
    // <size=96> makes taller letters than the 64-unit first line.
    EXPECT_GT(dark.maxY - dark.minY, red.maxY - red.minY);
}

TEST_F(WidgetsRender, TitleTextLeavesInkOnThePanel) {
    SceneObject* title = world_.Find("UI_Canvas/Panel/Title");
    ASSERT_NE(title, nullptr);
    const ScreenBox box = BoxOf(*title->GetComponent<RectTransform>(), h_);
    int ink = 0, panel = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Pixel p = At(rgb_, w_, x, y);
            if (p.r < 80 && p.g < 80 && p.b < 80) ++ink;
            if (Near(p, {245, 240, 227}, 4)) ++panel;
        }
    EXPECT_GT(ink, 100);
    EXPECT_GT(panel, ink);  // letters on a background, not a filled block
}

TEST_F(WidgetsRender, FilledImagesShowOnlyTheirFilledPart) {
    const ScreenBox bar = BoxOf(demo_.barFill->rectTransform(), h_);
    const Pixel orange{242, 140, 26}, track{204, 199, 189};
    EXPECT_TRUE(Near(Sample(rgb_, w_, bar, 0.15f, 0.5f), orange)) << Sample(rgb_, w_, bar, 0.15f, 0.5f);
    EXPECT_TRUE(Near(Sample(rgb_, w_, bar, 0.6f, 0.5f), track)) << Sample(rgb_, w_, bar, 0.6f, 0.5f);
    // 0.3 of a turn clockwise from twelve o'clock: the upper right is filled, the left is not.
    const ScreenBox dial = BoxOf(demo_.dialFill->rectTransform(), h_);
    const Pixel blueFill{51, 153, 230}, panel{245, 240, 227};
    EXPECT_TRUE(Near(Sample(rgb_, w_, dial, 0.75f, 0.3f), blueFill)) << Sample(rgb_, w_, dial, 0.75f, 0.3f);
    EXPECT_TRUE(Near(Sample(rgb_, w_, dial, 0.25f, 0.5f), panel)) << Sample(rgb_, w_, dial, 0.25f, 0.5f);
}

TEST_F(WidgetsRender, AClickThroughTheWindowReachesTheButtonAndOnlyChangedTextIsLaidOut) {
    // An idle frame lays nothing out again.
    world_.Step(0.02f);
    sdl().Render(world_);
    EXPECT_EQ(sdl().stats().textLayoutsRebuilt, 0);

    // Press and release at the button's centre, in window points (y down).
    Vector3 c[4];
    demo_.button->GetComponent<RectTransform>()->GetWorldCorners(c);
    const int x = static_cast<int>((c[0].x + c[2].x) * 0.5f);
    const int y = sdl().screenHeight() - static_cast<int>((c[0].y + c[2].y) * 0.5f);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        sdl().PumpEvents(world_);
        world_.Step(0.02f);
    }
    EXPECT_EQ(demo_.clicks, 1);
    EXPECT_EQ(demo_.buttonLabel->text(), "Clicks: 1");
    sdl().Render(world_);
    EXPECT_EQ(sdl().stats().textLayoutsRebuilt, 1);  // just the button's label
}

}  // namespace
}  // namespace aftest
