/*
 * Decides whether a widget may react to the pointer, and carries out button clicks and slider
 * changes. Every change to a slider's value or range ends in Slider::Set, which clamps, stores,
 * updates the visuals and then notifies. A drag takes the path from screen point to a 0..1
 * fraction to a value, and UpdateVisuals goes back from value to fraction to anchors.
 */
#include "platform/ui/selectable.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"

namespace af {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !destroying() &&
           EffectiveGroupState(sceneObject()).interactable;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target.get()) return g;
    return sceneObject().GetComponent<Graphic>();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // A listener may destroy the button; outside a frame that waits until every listener has run.
    World::CallbackScope scope(world());
    onClick.Invoke();
    return true;
}

// --- slider ---

float Slider::Clamp(float v) const {
    // NaN fails both comparisons below and would be stored; since it differs even from itself,
    // each later Set would then count as a change.
    if (std::isnan(v)) v = min_;
    // The ends may be given in reverse, such as min 10 and max 0, so they are put in order first.
    float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
    v = v < lo ? lo : (v > hi ? hi : v);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float nv = Clamp(v);
    bool changed = nv != value_;
    value_ = nv;
    // Runs even when the value stays the same, because a moved end changes the fraction shown.
    // Listeners come after it and find the new value in place.
    UpdateVisuals();
    if (changed && notify) {
        World::CallbackScope scope(world());  // as for a click
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    if (whole_) min_ = std::round(min_);
    // Clamps the old value into the new range: raising min to 0.8 with the value at 0.5 moves it
    // to 0.8 and notifies.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    if (whole_) max_ = std::round(max_);
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool w) {
    whole_ = w;
    if (w) {
        min_ = std::round(min_);
        max_ = std::round(max_);
    }
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // Reversed ends work too: min 10, max 0 and value 7 give -3 / -10 = 0.3.
    float n = (value_ - min_) / (max_ - min_);
    return n < 0 ? 0 : (n > 1 ? 1 : n);
}

void Slider::SetNormalizedValue(float n) {
    n = n < 0 ? 0 : (n > 1 ? 1 : n);
    SetValue(min_ + (max_ - min_) * n);
}

void Slider::OnDrag(Vector2 screen) {
    if (!IsInteractable()) return;
    auto* rt = sceneObject().GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocal(screen, local)) return;
    Rect r = rt->rect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float span = horizontal ? r.width : r.height;
    if (span <= 0) return;
    // With r.x = -100, a width of 200 and local.x = 50 this gives 0.75, or 0.25 after the flip for
    // RightToLeft. A pointer beyond either end is clamped by SetNormalizedValue.
    float n = horizontal ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* f = fillRect.get()) {
        // The fill covers a share of its parent: n = 0.3 spans x from 0 to 0.3, or from 0.7 to 1
        // when reversed.
        Vector2 lo{0, 0}, hi{1, 1};
        if (horizontal) {
            if (reversed)
                lo.x = 1 - n;
            else
                hi.x = n;
        } else {
            if (reversed)
                lo.y = 1 - n;
            else
                hi.y = n;
        }
        f->SetAnchors(lo, hi);
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed ? 1 - n : n;
        if (horizontal)
            h->SetAnchors({at, 0}, {at, 1});
        else
            h->SetAnchors({0, at}, {1, at});
    }
}

}  // namespace af
