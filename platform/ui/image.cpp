/*
 * Derives an image's native size and drawn area from its sprite; without one, the size stays as it
 * is and the whole rectangle is drawn.
 */
#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"

namespace af {

const std::string& Image::spriteName() const {
    // Static because the caller gets a reference that must outlive the call.
    static const std::string kNone;
    return sprite_ ? sprite_->name : kNone;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 1;
    RectTransform& rt = rectTransform();
    // Native size means a point-sized rectangle: collapse stretched anchors first.
    Vector2 a = rt.anchorMin();
    rt.SetAnchors(a, a);
    rt.SetSizeDelta(sprite_->size / ppu);
}

Rect Image::DrawRect() {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !sprite_ || sprite_->size.x <= 0 || sprite_->size.y <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    float spriteAspect = sprite_->size.x / sprite_->size.y;
    float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
        // The width limits: a 200 x 100 sprite in a 100 x 100 rectangle gets h = 50 and moves up
        // by 25.
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

}  // namespace af
