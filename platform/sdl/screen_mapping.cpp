/*
 * Fits the portrait view into the drawable area once, at construction, then converts points using
 * the stored viewport and pixel scale. Window points are scaled to pixels, shifted past the bars
 * and flipped to y up; canvas units differ from screen pixels by one factor.
 */
#include "platform/sdl/screen_mapping.h"

#include <algorithm>
#include <cmath>

namespace af::sdl {

PixelRect LetterboxViewport(int drawableWidth, int drawableHeight, float aspect) {
    PixelRect r;
    // The negated test also refuses a NaN aspect; the result is then an empty 0 x 0 rectangle.
    if (drawableWidth <= 0 || drawableHeight <= 0 || !(aspect > 0)) return r;
    // Fit by height first; if that is too wide, fit by width.
    int w = static_cast<int>(std::lround(drawableHeight * aspect));
    int h = drawableHeight;
    // With aspect 0.5625, 1920 x 1080 gives 608 x 1080 at x 656, while 800 x 1600 first gives
    // width 900, so it becomes 800 x 1422 at y 89.
    if (w > drawableWidth) {
        w = drawableWidth;
        h = static_cast<int>(std::lround(drawableWidth / aspect));
    }
    r.width = std::clamp(w, 1, drawableWidth);
    r.height = std::clamp(h, 1, drawableHeight);
    r.x = (drawableWidth - r.width) / 2;
    r.y = (drawableHeight - r.height) / 2;
    return r;
}

// Sizes are raised to at least 1, so the viewport is never empty and canvasScale() never zero,
// which ScreenToCanvas divides by.
ScreenMapping::ScreenMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight)
    : windowWidth_(std::max(windowWidth, 1)),
      windowHeight_(std::max(windowHeight, 1)),
      drawableWidth_(std::max(drawableWidth, 1)),
      drawableHeight_(std::max(drawableHeight, 1)) {
    pixelScale_ = {static_cast<float>(drawableWidth_) / windowWidth_,
                   static_cast<float>(drawableHeight_) / windowHeight_};
    viewport_ = LetterboxViewport(drawableWidth_, drawableHeight_);
}

Vector2 ScreenMapping::WindowToScreen(Vector2 p) const {
    const float px = p.x * pixelScale_.x - viewport_.x;
    const float py = p.y * pixelScale_.y - viewport_.y;
    return {px, viewport_.height - py};
}

Vector2 ScreenMapping::NormalizedWindowToScreen(Vector2 n) const {
    return WindowToScreen({n.x * windowWidth_, n.y * windowHeight_});
}

bool ScreenMapping::InsideView(Vector2 s) const {
    return s.x >= 0 && s.y >= 0 && s.x < viewport_.width && s.y < viewport_.height;
}

float ScreenMapping::canvasScale() const {
    return viewport_.width / kCanvasWidth;
}

Vector2 ScreenMapping::ScreenToCanvas(Vector2 s) const {
    return s / canvasScale();
}

Vector2 ScreenMapping::CanvasToScreen(Vector2 c) const {
    return c * canvasScale();
}

}  // namespace af::sdl
