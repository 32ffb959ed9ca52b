/*
 * Builds a small scene of widgets through the UI factory and hands back references to the ones
 * worth inspecting. A canvas holds a background and a panel; the title, rich text, filled images,
 * slider and button are all children of the panel, so they move and scale with it. After the
 * build, control returns only through the button's listener, which counts clicks in the caller's
 * record and rewrites the label.
 */
#include "platform/sdl/widgets_demo.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"

namespace af {

void BuildWidgetsDemo(World& world, WidgetsDemo& demo) {
    world.System<UISystem>();
    Canvas& canvas = UI::CreateCanvas(world, "UI_Canvas");
    Image& back =
        UI::CreateImage(world, "Background", canvas.transform(), {}, {}, Color(0.16f, 0.18f, 0.22f));
    back.rectTransform().Stretch();
    back.raycastTarget = false;
    Image& panel =
        UI::CreateImage(world, "Panel", canvas.transform(), {0, 0}, {960, 1600}, Color(0.96f, 0.94f, 0.89f));

    Text& title =
        UI::CreateText(world, "Title", panel.transform(), "<b>Widgets</b>", 80, TextAnchor::UpperCenter);
    // The anchors span the panel's top edge, so the width in the size delta is relative to it: 960
    // - 60 leaves 900. With the pivot on the top edge, the title starts 40 below the panel's top.
    title.rectTransform().SetAnchors({0, 1}, {1, 1});
    title.rectTransform().SetPivot({0.5f, 1});
    title.rectTransform().SetSizeDelta({-60, 120});
    title.rectTransform().SetAnchoredPosition({0, -40});

    Text& rich =
        UI::CreateText(world, "RichText", panel.transform(),
                       "<color=red>Red</color> <color=green>Green</color> <color=#2255FF>Blue</color>\n"
                       "<size=96>Big</size> and <b>bold</b>",
                       64, TextAnchor::MiddleCenter);
    rich.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rich.rectTransform().SetSizeDelta({880, 300});
    rich.rectTransform().SetAnchoredPosition({0, 470});
    demo.richLabel = &rich;

    // A bar filled to 0.3 from the left over its empty track.
    Image& track =
        UI::CreateImage(world, "BarTrack", panel.transform(), {0, 180}, {800, 70}, Color(0.8f, 0.78f, 0.74f));
    track.raycastTarget = false;
    Image& bar = UI::CreateImage(world, "BarFill", track.transform(), {}, {}, Color(0.95f, 0.55f, 0.1f));
    // The rect covers the whole track and only the fill cuts it: 0.3 of 800 shows 240 units.
    bar.rectTransform().Stretch();
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillOrigin = 0;
    bar.SetFillAmount(0.3f);
    bar.raycastTarget = false;
    demo.barFill = &bar;

    // A dial filled to 0.3 clockwise from the top.
    Image& dial =
        UI::CreateImage(world, "Dial", panel.transform(), {0, -90}, {260, 260}, Color(0.2f, 0.6f, 0.9f));
    dial.type = Image::Type::Filled;
    dial.fillMethod = Image::FillMethod::Radial360;
    dial.fillOrigin = 2;
    dial.fillClockwise = true;
    // 0.3 of a turn is 108 degrees, ending just past three o'clock.
    dial.SetFillAmount(0.3f);
    dial.raycastTarget = false;
    demo.dialFill = &dial;

    Slider& slider = UI::CreateSlider(world, "Slider", panel.transform(), {0, -350}, {800, 50});
    slider.interactable = true;
    if (Image* fill = slider.fillRect ? slider.fillRect->sceneObject().GetComponent<Image>() : nullptr)
        fill->color = Color(0.3f, 0.75f, 0.35f);
    Image& handle =
        UI::CreateImage(world, "Handle", slider.transform(), {}, {40, 90}, Color(0.25f, 0.25f, 0.28f));
    handle.raycastTarget = false;
    // Linked before the value is set, so the update below has a handle to place.
    slider.handleRect = &handle.rectTransform();
    slider.SetValue(0.6f);
    slider.UpdateVisuals();
    demo.slider = &slider;

    Button& button = UI::CreateButton(world, "CountButton", panel.transform(), {0, -600}, {520, 150});
    if (Image* face = button.GetComponent<Image>()) face->color = Color(0.2f, 0.45f, 0.85f);
    Text& label =
        UI::CreateText(world, "Label", button.transform(), "Clicks: 0", 60, TextAnchor::MiddleCenter);
    label.color = Color::white();
    demo.button = &button;
    demo.buttonLabel = &label;
    // The listener outlives this call and keeps the record's address, so the record must not be
    // moved or freed while the button can fire.
    WidgetsDemo* d = &demo;
    button.onClick.AddListener([d] {
        ++d->clicks;
        if (d->buttonLabel) d->buttonLabel->SetText("Clicks: " + std::to_string(d->clicks));
    });
}

}  // namespace af
