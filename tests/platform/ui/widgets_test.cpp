/*
 * Drives buttons, sliders, images, canvas groups and widget tweens through a headless world, and
 * checks UI events on their own. Pointer gestures are queued on the script and take effect only as
 * frames run, so a test queues input, steps the world and then reads the widgets. Click tests
 * share one button inside a panel and a counter raised by its listener. Hit tests and draw order
 * are asked of the UI system directly.
 */
#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace af {
namespace {

using WidgetTest = UiFixture;

// A button inside a panel, with an overlay canvas group over part of the screen in front of it.
class ClickTest : public UiFixture {
protected:
    // Members are built in declaration order, and each widget is parented to the one before it, so
    // panel, button and label must stay in this order.
    Image& panel = UI::CreateImage(world, "Panel", canvas.transform(), {}, {800, 800});
    Button& button = UI::CreateButton(world, "Button", panel.transform(), {0, 0}, {300, 120});
    Text& label = UI::CreateText(world, "Text", button.transform(), "<b>OK</b>", 40);
    int clicks = 0;
    // The id is kept so that a test can remove this listener.
    int id = button.onClick.AddListener([this] { ++clicks; });

    void TapAndRun(Vector2 at) {
        script.Tap(at);
        world.RunFrames(3);
    }
};

TEST_F(ClickTest, PressAndReleaseOverTheButtonClicksOnTheReleaseFrame) {
    int64_t clickFrame = -1;
    button.onClick.AddListener([&] { clickFrame = world.time().frameCount(); });
    // The press takes frame 1, the wait frames 2 to 4 and the release frame 5. The release point
    // differs from the press but is still on the button, whose half size is 150 x 60, so it counts
    // as a click.
    script.Press(Screen({10, 10})).Wait(3).ReleaseAt(Screen({-100, 40}));
    world.RunFrames(4);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.pressed());
    world.Step(0.02f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickFrame, 5);
    EXPECT_FALSE(button.pressed());
}

TEST_F(ClickTest, ReleasingElsewhereOrPressingElsewhereDoesNotClick) {
    // Height 300 is beyond the button's half height of 60 but within the panel's 400, so the
    // pointer leaves the button without leaving the interface.
    script.Press(Screen({0, 0})).Drag({Screen({0, 0}), Screen({0, 300})}, 5).Release();  // slid off
    script.Press(Screen({0, 300})).MoveTo(Screen({0, 0}), 3).Release();                  // slid on
    world.RunFrames(20);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, ListenersAreRemovedByTheirId) {
    TapAndRun(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.onClick.RemoveListener(id));
    // A second removal of the same id finds nothing and returns false.
    EXPECT_FALSE(button.onClick.RemoveListener(id));
    TapAndRun(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, CanvasGroupInFrontBlocksOrLetsThrough) {
    // A full-screen overlay above the panel (later in hierarchy = on top), e.g. a faded-out panel.
    Image& overlay = UI::CreateImage(world, "Overlay", canvas.transform(), {}, {1080, 1920});
    CanvasGroup& group = overlay.sceneObject().AddComponent<CanvasGroup>();
    struct Case {
        bool blocks;
        int wantClicks;
    };
    for (Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.blocks);
        // Both cases share one fixture, so the count starts again for each.
        clicks = 0;
        group.blocksRaycasts = c.blocks;
        group.SetAlpha(c.blocks ? 1 : 0);
        // At x 500 the panel, which ends at 400, is not under the pointer; only the overlay can
        // answer.
        EXPECT_EQ(ui.IsPointerOverUI(Screen({500, 900})), c.blocks);  // outside the panel
        TapAndRun(Screen({0, 0}));
        EXPECT_EQ(clicks, c.wantClicks);
    }
}

// The group sits on the button's parent and governs the button through it. Without interactable
// the button still covers the pointer but ignores the tap. Without blocksRaycasts the panel and
// button are not hit at all, so there is no click even when interactable is true.
TEST_F(ClickTest, CanvasGroupAboveTheButtonGatesIt) {
    CanvasGroup& group = panel.sceneObject().AddComponent<CanvasGroup>();
    struct Case {
        bool interactable, blocks;
        int wantClicks;
        bool overUI;
    };
    for (Case c : {Case{true, true, 1, true}, Case{false, true, 0, true}, Case{true, false, 0, false},
                   Case{false, false, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.interactable << c.blocks);
        clicks = 0;
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocks;
        EXPECT_EQ(ui.IsPointerOverUI(Screen({0, 0})), c.overUI);
        TapAndRun(Screen({0, 0}));
        EXPECT_EQ(clicks, c.wantClicks);
    }
}

TEST_F(ClickTest, AClickFromCodeThatDestroysItsButtonFinishesFirst) {
    // Outside a frame a Destroy is immediate; the listeners still walking the button must not see it go.
    Ref<SceneObject> buttonObject(button.sceneObject());
    bool laterListenerRan = false;
    // Sits between the counting listener and the checking one, so the check runs after the destroy
    // was asked for but within the same click.
    button.onClick.AddListener([this] { world.Destroy(button.sceneObject()); });
    button.onClick.AddListener(
        [&] { laterListenerRan = buttonObject && buttonObject->transform().parent(); });
    EXPECT_TRUE(button.Click());
    // The button reference is dead from here on; only the counter, the flag and the Ref may be
    // read.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(laterListenerRan);  // the button was still whole for it
    EXPECT_FALSE(buttonObject);     // and gone once Click returned
}

TEST_F(ClickTest, NonInteractableInactiveOrDisabledButtonsDoNotClick) {
    button.interactable = false;
    TapAndRun(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    // A click from code obeys interactable too and reports the refusal by returning false.
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    button.SetEnabled(false);
    TapAndRun(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    button.SetEnabled(true);
    // Deactivating the parent takes the button out of hit testing along with the panel.
    panel.sceneObject().SetActive(false);
    EXPECT_FALSE(ui.IsPointerOverUI(Screen({0, 0})));
    TapAndRun(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    panel.sceneObject().SetActive(true);
    // With everything restored the same tap clicks, which shows that the earlier zeros came from
    // the switched-off states.
    TapAndRun(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, LabelOnTheButtonPassesTheClickToIt) {
    label.raycastTarget = true;  // the label is hit first; the button above it takes the press
    EXPECT_EQ(button.sceneObject().GetComponent<RectTransform>()->ScreenCenter(), Screen({0, 0}));
    TapAndRun(Screen({0, 0}));
    // The raycast returns the label itself, so the click must have travelled up from it to the
    // button.
    EXPECT_EQ(ui.Raycast(Screen({0, 0})), &label);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, LosingFocusMidPressIsNoClick) {
    // The script has no release, so losing focus is what ends the press, and that must not count
    // as letting go over the button.
    script.Press(Screen({0, 0})).LoseFocus().Wait(2);
    world.RunFrames(4);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, HigherSortingOrderCanvasIsOnTop) {
    Canvas& popups = UI::CreateCanvas(world, "Popups");
    Image& cover = UI::CreateImage(world, "Cover", popups.transform(), {}, {400, 400});
    EXPECT_EQ(ui.Raycast(Screen({0, 0})), &cover);  // enabled later, same order
    // With equal orders the later canvas wins; a lower order puts it behind, whatever the order of
    // creation.
    popups.sortingOrder = -1;
    EXPECT_EQ(ui.Raycast(Screen({0, 0})), button.targetGraphic());
    // The list runs back to front: cover, panel, the button's graphic, label.
    auto list = ui.DrawList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].graphic, &cover);
    EXPECT_EQ(list[1].graphic, &panel);
    EXPECT_EQ(list[3].graphic, &label);
}

TEST_F(ClickTest, HandlersMayDestroyTheButton) {
    button.onClick.AddListener([this] { world.Destroy(button.sceneObject()); });
    TapAndRun(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The button is gone after the first tap, so the second meets no listener and the count stays
    // at 1.
    TapAndRun(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, PrimaryPointerOverUI) {
    // The strip's centre is at 960 - 860 = 100, so it covers screen heights 0 to 200: the press at
    // 50 hits it and the one at 1000 does not.
    UI::CreateImage(world, "Strip", canvas.transform(), {0, -860}, {1080, 200});
    EXPECT_FALSE(ui.IsPrimaryPointerOverUI());  // nothing touches
    script.Press({540, 50}).Wait(1).ReleaseAt({540, 50}).Press({540, 1000});
    world.Step(0.02f);
    EXPECT_TRUE(ui.IsPrimaryPointerOverUI());
    // Ends on frame 4, with the second press down, so the answer is false because the pointer
    // misses the strip and not because nothing touches.
    world.RunFrames(3);
    EXPECT_FALSE(ui.IsPrimaryPointerOverUI());
}

TEST_F(WidgetTest, SliderClampsRoundsAndNotifiesOnChangeOnly) {
    Slider& s = UI::CreateSlider(world, "Progress", canvas.transform());
    s.SetMaxValue(12);
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float set, want;
    };
    for (Case c : {Case{5, 5}, Case{20, 12}, Case{-3, 0}, Case{0, 0}, Case{NAN, 0}, Case{7.25f, 7.25f}}) {
        s.SetValue(c.set);
        EXPECT_EQ(s.value(), c.want) << c.set;
    }
    // Setting 0 again and setting NAN both leave the value at 0, so neither adds an entry.
    EXPECT_EQ(seen, (std::vector<float>{5, 12, 0, 7.25f}));
    s.SetWholeNumbers(true);
    // Turning whole numbers on rounds the current 7.25 at once, without waiting for the next set.
    EXPECT_EQ(s.value(), 7);
    s.SetMaxValue(4);  // the value follows the shrinking range
    EXPECT_EQ(s.value(), 4);
    EXPECT_EQ(seen.back(), 4);
    s.SetValueWithoutNotify(2);
    EXPECT_EQ(seen.back(), 4);
    // 2 of a maximum of 4 is 0.5, and the fill rectangle's right anchor moves even though
    // listeners were not told.
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax().x, 0.5f);
}

TEST_F(WidgetTest, InteractableSliderFollowsThePointer) {
    Slider& s = UI::CreateSlider(world, "Volume", canvas.transform(), {0, 0}, {600, 40});
    s.interactable = true;
    // The track runs from -300 to 300, so -150 is 150 / 600 = 0.25 and 150 is 450 / 600 = 0.75.
    script.Press(Screen({-150, 0})).MoveTo(Screen({150, 0}), 2).MoveTo(Screen({900, 0}), 1).Release();
    world.Step(0.02f);
    EXPECT_NEAR(s.value(), 0.25f, 1e-4);
    world.RunFrames(2);
    EXPECT_NEAR(s.value(), 0.75f, 1e-4);
    world.Step(0.02f);
    EXPECT_EQ(s.value(), 1.0f);  // dragged past the end: clamped
    s.interactable = false;
    // The left end would set 0 if the slider still listened.
    script.Press(Screen({-300, 0})).Release();
    world.RunFrames(3);
    EXPECT_EQ(s.value(), 1.0f);
}

TEST_F(WidgetTest, ImageNativeSizeFillAndAspect) {
    Image& img = UI::CreateImage(world, "Badge", canvas.transform(), {}, {300, 300});
    img.SetNativeSize();  // no sprite: nothing changes
    EXPECT_EQ(img.rectTransform().sizeDelta(), Vector2(300, 300));
    img.SetSprite(std::make_shared<Sprite>(Sprite{"Legendary", {200, 100}, 1}));
    img.preserveAspect = true;
    // The 200 x 100 sprite keeps its 2:1 shape inside 300 x 300, giving 300 x 150 centred on the
    // pivot, so the bottom is at -75.
    Rect d = img.DrawRect();
    EXPECT_NEAR(d.height, 150, 1e-4);
    EXPECT_NEAR(d.y, -75, 1e-4);
    img.SetNativeSize();
    EXPECT_EQ(img.rectTransform().sizeDelta(), Vector2(200, 100));
    EXPECT_EQ(img.spriteName(), "Legendary");
    img.SetFillAmount(1.5f);
    EXPECT_EQ(img.fillAmount(), 1.0f);
    img.SetFillAmount(-1);
    EXPECT_EQ(img.fillAmount(), 0.0f);
}

TEST_F(WidgetTest, WidgetTweensEndOnTheirFrameAndStopWithTheWidget) {
    Image& drawer = UI::CreateImage(world, "Drawer", canvas.transform());
    drawer.type = Image::Type::Filled;
    drawer.SetFillAmount(0);
    CanvasGroup& group = drawer.sceneObject().AddComponent<CanvasGroup>();
    int64_t filled = -1;
    Tweens::Fill(drawer, 1, 0.3f).OnComplete([&] { filled = world.time().frameCount(); });
    Tweens::Fade(group, 0, 0.2f);
    Tweens::ColorTo(drawer, Color{1, 0, 0, 1}, 0.2f);
    // At 0.02 s a frame the 0.3 s fill ends on frame 15 and the 0.2 s tweens on frame 10.
    world.RunFrames(15);
    EXPECT_EQ(filled, 15);
    EXPECT_EQ(drawer.fillAmount(), 1.0f);
    EXPECT_EQ(group.alpha(), 0.0f);
    // The image's own colour is opaque red; the zero alpha comes from the group above it.
    EXPECT_EQ(drawer.EffectiveColor(), (Color{1, 0, 0, 0}));
    bool done = false;
    Tweens::Fade(drawer, 0, 1).OnComplete([&] { done = true; });
    world.Destroy(drawer.sceneObject());
    // The 1 s fade would finish within 50 frames, so 60 give its callback time to fire had the
    // tween outlived the widget.
    world.RunFrames(60);
    EXPECT_FALSE(done);
}

TEST(UIEvents, ListenersRemovedDuringInvokeAreNotCalled) {
    UIEvent<int> e;
    std::vector<int> calls;
    // Captured by reference because the first listener is added before the second one's id exists.
    int second = 0;
    e.AddListener([&](int v) {
        calls.push_back(v);
        e.RemoveListener(second);
        e.AddListener([&](int) { calls.push_back(-1); });
    });
    second = e.AddListener([&](int v) { calls.push_back(v * 10); });
    // The first listener records 3 and removes the second before its turn; the listener it adds
    // waits for the next Invoke.
    e.Invoke(3);
    EXPECT_EQ(calls, std::vector<int>{3});
    // Now the listener added last time records -1 after the 4, while the one added during this
    // call stays silent.
    e.Invoke(4);
    EXPECT_EQ(calls, (std::vector<int>{3, 4, -1}));
}

}  // namespace
}  // namespace af
