/*
 * Tells whether a graphic is drawn, in which colour and whether it takes pointer hits, by walking
 * up to its canvas and groups on each call.
 */
#include "platform/ui/graphic.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace af {

void Graphic::Awake() {
    RectOf(sceneObject());
}

RectTransform& Graphic::rectTransform() {
    return RectOf(sceneObject());
}

Canvas* Graphic::canvas() const {
    return sceneObject().GetComponentInParent<Canvas>();
}

Color Graphic::EffectiveColor() const {
    Color c = color;
    // Scales a copy, so the stored colour survives: alpha 0.8 under two groups of 0.5 is drawn at
    // 0.2.
    c.a *= EffectiveGroupState(sceneObject()).alpha;
    return c;
}

bool Graphic::IsVisible() const {
    if (!isActiveAndEnabled() || destroying()) return false;
    Canvas* c = canvas();
    return c && c->isActiveAndEnabled();
}

bool Graphic::IsRaycastable() const {
    return raycastTarget && IsVisible() && EffectiveGroupState(sceneObject()).blocksRaycasts;
}

}  // namespace af
