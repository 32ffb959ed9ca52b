#pragma once
// A value between minValue and maxValue, shown by stretching fillRect (and placing handleRect) along
// the slider. The value is always clamped into the range (and rounded with wholeNumbers);
// onValueChanged runs when it actually changes. An interactable slider follows the pointer while it is
// pressed on it; progress bars set interactable = false.
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace af {

class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool w);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(Vector2 screen) override { OnDrag(screen); }
    void OnDrag(Vector2 screen) override;

    void Awake() override { UpdateVisuals(); }
    // Re-places fillRect and handleRect for the current value (after assigning them).
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace af
