/*
 * Checks where RectTransform puts interface elements on screen, against positions worked out by
 * hand. Tests build rectangles under the fixture's 1080 x 1920 canvas, set anchors, pivot, size or
 * transform, then read world corners, where index 0 is bottom-left and index 2 top-right. After a
 * screen or parent size change, a layout step must run before the corners are read.
 */
#include "platform/tween/tweens.h"
#include "ui_fixture.h"

namespace af {
namespace {

using RectTransformTest = UiFixture;

// Compares x and y only, within a thousandth of a pixel; a difference in z goes unnoticed.
bool Near(Vector3 a, Vector2 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

TEST_F(RectTransformTest, CanvasScalerMatchesWidthOrHeight) {
    struct Case {
        int w, h;
        // Match 0 takes the width ratio and match 1 the height ratio: 1080 x 2400 gives 1080 /
        // 1080 = 1 or 2400 / 1920 = 1.25.
        float match, scale;
    };
    // log2 blend: sqrt(0.5 * 1.25) at match 0.5 for a 540 x 2400 screen.
    for (Case c : {Case{1080, 1920, 0, 1}, Case{540, 960, 0, 0.5f}, Case{1080, 2400, 0, 1},
                   Case{1080, 2400, 1, 1.25f}, Case{540, 2400, 0.5f, 0.790569f}, Case{2160, 1920, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Camera::SetScreenSize(c.w, c.h);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5);
        // The screen changed after the canvas was made, so the new size is applied before its
        // corners are read.
        canvas.ApplyScreen();
        Vector3 corners[4];
        canvas.rectTransform().GetWorldCorners(corners);
        EXPECT_TRUE(Near(corners[0], {0, 0}));
        EXPECT_TRUE(Near(corners[2], {static_cast<float>(c.w), static_cast<float>(c.h)}));
    }
    canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    EXPECT_EQ(canvas.scaleFactor(), 1.0f);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    // A 200 x 100 badge anchored to the top-right corner, pivot at its own top-right, 10 px in.
    RectTransform& badge = UI::CreateRect(world, "Badge", canvas.transform(), {}, {200, 100});
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetAnchoredPosition({-10, -10});
    Vector3 c[4];
    badge.GetWorldCorners(c);
    EXPECT_TRUE(Near(c[0], {1080 - 210, 1920 - 110}));
    EXPECT_TRUE(Near(c[2], {1080 - 10, 1920 - 10}));

    // Stretched across the bottom third with 20 px margins each side.
    RectTransform& bar = UI::CreateRect(world, "Bar", canvas.transform());
    bar.SetAnchors({0, 0}, {1, 1.0f / 3});
    // Size delta adds to the anchored span: 1080 - 40 = 1040 wide and 1920 / 3 + 0 = 640 high.
    bar.SetSizeDelta({-40, 0});
    bar.SetAnchoredPosition({});
    EXPECT_NEAR(bar.rect().width, 1040, 1e-3);
    EXPECT_NEAR(bar.rect().height, 640, 1e-3);
    bar.GetWorldCorners(c);
    EXPECT_TRUE(Near(c[0], {20, 0}));
    EXPECT_TRUE(Near(c[2], {1060, 640}));

    // A child of the bar, centred in it, follows its parent.
    RectTransform& dot = UI::CreateRect(world, "Dot", bar.transform(), {0, 0}, {10, 10});
    dot.GetWorldCorners(c);
    EXPECT_TRUE(Near(c[0], {535, 315}));
}

TEST_F(RectTransformTest, SmallerScreenScalesElementsAndKeepsAnchors) {
    RectTransform& corner = UI::CreateRect(world, "Corner", canvas.transform(), {}, {100, 100});
    corner.SetAnchors({0, 0}, {0, 0});
    corner.SetPivot({0, 0});
    corner.SetAnchoredPosition({50, 50});
    // The scale drops to 540 / 1080 = 0.5, so canvas units 50 to 150 land on pixels 25 to 75,
    // while the anchored position stays in canvas units.
    Camera::SetScreenSize(540, 960);
    ui.Layout();
    Vector3 c[4];
    corner.GetWorldCorners(c);
    EXPECT_TRUE(Near(c[0], {25, 25}));
    EXPECT_TRUE(Near(c[2], {75, 75}));
    EXPECT_EQ(corner.anchoredPosition(), Vector2(50, 50));
}

TEST_F(RectTransformTest, TransformTweensMoveTheElementAndItsAnchoredPosition) {
    RectTransform& r = UI::CreateRect(world, "Card", canvas.transform(), {0, 0}, {100, 100});
    Tweens::LocalMove(r.transform(), {300, -200, 0}, 0.5f);
    Tweens::Scale(r.transform(), 2, 0.5f);
    // At 0.02 s a frame, 25 frames cover the 0.5 s tweens exactly.
    world.RunFrames(25);
    EXPECT_EQ(r.anchoredPosition(), Vector2(300, -200));
    Vector3 c[4];
    r.GetWorldCorners(c);
    EXPECT_TRUE(Near(c[0], {540 + 300 - 100, 960 - 200 - 100}));
    // Scale 2 makes the half width 100, so 95 from the centre hits and 105 misses.
    EXPECT_TRUE(r.ContainsScreenPoint(Screen({300 + 95, -200})));
    EXPECT_FALSE(r.ContainsScreenPoint(Screen({300 + 105, -200})));
}

TEST_F(RectTransformTest, ParentResizeReplacesChildrenByTheirAnchors) {
    RectTransform& panel = UI::CreateRect(world, "Panel", canvas.transform(), {}, {400, 400});
    RectTransform& close = UI::CreateRect(world, "Close", panel.transform(), {}, {40, 40});
    close.SetAnchors({1, 1}, {1, 1});
    close.SetAnchoredPosition({-20, -20});
    // The panel's right edge moves from 200 to 300 off centre. The button's centre follows to
    // (280, 180), which puts its top-right corner at (300, 200).
    panel.SetSizeDelta({600, 400});
    ui.Layout();
    Vector3 c[4];
    close.GetWorldCorners(c);
    EXPECT_TRUE(Near(c[2], Screen({300, 200})));
    EXPECT_EQ(close.anchoredPosition(), Vector2(-20, -20));
}

TEST_F(RectTransformTest, RotatedAndZeroScaledRectanglesHitTest) {
    RectTransform& r = UI::CreateRect(world, "Needle", canvas.transform(), {}, {200, 20});
    r.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));  // now 20 wide, 200 tall on screen
    EXPECT_TRUE(r.ContainsScreenPoint(Screen({0, 90})));
    EXPECT_FALSE(r.ContainsScreenPoint(Screen({90, 0})));
    // A zero scale has no inverse, so even the element's own centre must count as a miss.
    r.transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(r.ContainsScreenPoint(Screen({0, 0})));
}

}  // namespace
}  // namespace af
