#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace af {

void Graphic::Awake() {
    RectOf(gameObject());
}

RectTransform& Graphic::rectTransform() {
    return RectOf(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Color Graphic::EffectiveColor() const {
    Color c = color;
    c.a *= EffectiveGroupState(gameObject()).alpha;
    return c;
}

bool Graphic::IsVisible() const {
    if (!isActiveAndEnabled() || destroying()) return false;
    Canvas* c = canvas();
    return c && c->isActiveAndEnabled();
}

bool Graphic::IsRaycastable() const {
    return raycastTarget && IsVisible() && EffectiveGroupState(gameObject()).blocksRaycasts;
}

}  // namespace af
