#pragma once
// Easing curves: map linear progress t in [0, 1] to eased progress. Every curve maps 0 to 0 and 1 to
// exactly 1, so a tween's last frame lands on its end value without float drift.
namespace af {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default for every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,  // overshoots past 1 near the end
    OutBounce,
};

float EvaluateEase(Ease ease, float t);

}  // namespace af
