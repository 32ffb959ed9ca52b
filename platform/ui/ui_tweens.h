#pragma once
// Tweens on interface widgets, next to the transform tweens of platform/tween/tweens.h. They stop
// silently when their widget is destroyed.
//
//   Tweens::Fill(drawer, 1, 0.3f);
//   Tweens::Fade(panelGroup, 0, 0.2f).OnComplete([this] { Hide(); });
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace af::Tweens {

// An image's fill amount (0..1).
Tween Fill(Image& image, float to, float duration);
// A graphic's colour (image or text), alpha included.
Tween ColorTo(Graphic& graphic, Color to, float duration);
// A graphic's alpha only.
Tween Fade(Graphic& graphic, float alpha, float duration);
// A canvas group's alpha.
Tween Fade(CanvasGroup& group, float alpha, float duration);

}  // namespace af::Tweens
