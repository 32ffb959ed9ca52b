#pragma once
// Building interface objects in code (our panels are prefabs written as builder functions):
//
//   Canvas& canvas = UI::CreateCanvas(world, "UI_Canvas");
//   Image& panel = UI::CreateImage(world, "Panel", canvas.transform(), {0, 0}, {800, 600});
//   Button& next = UI::CreateButton(world, "NextButton", panel.transform(), {0, -200}, {300, 120});
//   UI::CreateText(world, "Text", next.transform(), "Next", 48);
//
// Positions are anchored positions and sizes are canvas units, anchors at the parent's centre unless
// changed afterwards through the element's RectTransform.
#include <string>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace af::UI {

Canvas& CreateCanvas(World& world, std::string name = "Canvas", Transform* parent = nullptr);
RectTransform& CreateRect(World& world, std::string name, Transform& parent, Vector2 anchoredPosition = {},
                          Vector2 size = {100, 100});
Image& CreateImage(World& world, std::string name, Transform& parent, Vector2 anchoredPosition = {},
                   Vector2 size = {100, 100}, Color color = Color::white());
// A button with an image as its face.
Button& CreateButton(World& world, std::string name, Transform& parent, Vector2 anchoredPosition = {},
                     Vector2 size = {160, 60});
// A label filling its parent unless sized otherwise; it takes no pointer hits (raycastTarget false).
Text& CreateText(World& world, std::string name, Transform& parent, std::string text, int fontSize = 14,
                 TextAnchor alignment = TextAnchor::MiddleCenter);
// A progress bar: a background image with a child "Fill Area" holding the "Fill" image the slider
// stretches; not interactable.
Slider& CreateSlider(World& world, std::string name, Transform& parent, Vector2 anchoredPosition = {},
                     Vector2 size = {600, 40});

}  // namespace af::UI
