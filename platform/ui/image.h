#pragma once
// A sprite (or a plain colour when it has none) drawn over the element's rectangle.
//
// Filled images show only fillAmount (0..1) of the sprite: Horizontal grows from the left (fillOrigin
// 0) or right (1), Vertical from the bottom (0) or top (1), Radial360 sweeps around the centre starting
// at fillOrigin (0 bottom, 1 right, 2 top, 3 left) clockwise or not. The renderer cuts the quad; the
// data is all here.
#include <memory>
#include <string>

#include "platform/assets/sprite.h"
#include "platform/ui/graphic.h"

namespace af {

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<const Sprite> sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    // The sprite's name, "" without one.
    const std::string& spriteName() const;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keep the sprite's aspect ratio inside the rectangle (letterboxed).
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }

    // Sizes the rectangle to the sprite's pixel size (in canvas units); nothing without a sprite.
    void SetNativeSize();
    // The rectangle part the picture covers once preserveAspect is applied (local, pivot-relative).
    Rect DrawRect();

private:
    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1;
};

}  // namespace af
