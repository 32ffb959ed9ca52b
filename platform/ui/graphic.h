#pragma once
// Something the interface draws: an image or a text label. Its colour's alpha multiplies with the
// canvas groups above it. A graphic with raycastTarget takes pointer hits (and so hides what lies
// behind it, buttons and the 3D world alike) wherever its rectangle is on screen.
#include "platform/core/component.h"
#include "platform/math/geometry.h"
#include "platform/ui/canvas_group.h"

namespace af {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform();
    // The nearest canvas above (or on) this object, or null when it is not under a canvas.
    Canvas* canvas() const;
    // Colour with the canvas groups' alpha applied: what a renderer draws.
    Color EffectiveColor() const;
    // Drawn at all: active, enabled, under a canvas.
    bool IsVisible() const;
    // Can take a pointer hit: active, enabled, under a canvas, raycastTarget, no group letting input through.
    bool IsRaycastable() const;

    void Awake() override;
};

}  // namespace af
