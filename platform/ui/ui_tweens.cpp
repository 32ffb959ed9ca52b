/*
 * Each function wraps ValueTween around one widget property, handing it a getter, a setter, an end
 * value and a duration, with plain widget pointers in the lambdas that rely on the tween ending
 * with its widget.
 */
#include "platform/ui/ui_tweens.h"

namespace af::Tweens {

Tween Fill(Image& image, float to, float duration) {
    Image* p = &image;
    return ValueTween(
        image.world(), &image, [p] { return p->fillAmount(); }, [p](float v) { p->SetFillAmount(v); }, to,
        duration);
}

Tween ColorTo(Graphic& graphic, Color to, float duration) {
    Graphic* p = &graphic;
    return ValueTween(
        graphic.world(), &graphic, [p] { return p->color; }, [p](Color c) { p->color = c; }, to, duration);
}

// Touches alpha alone, so red, green and blue may change meanwhile; ColorTo overwrites all four.
Tween Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* p = &graphic;
    return ValueTween(
        graphic.world(), &graphic, [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha,
        duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* p = &group;
    return ValueTween(
        group.world(), &group, [p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, duration);
}

}  // namespace af::Tweens
