#pragma once
// Where the portrait game view sits in the window, and how window points map into it.
//
// Three spaces:
//   window   logical window points as SDL reports events, origin top-left, y down
//   drawable GL pixels (window points times the high-DPI factor), origin top-left here
//   screen   the game's own pixels: the letterboxed view only, origin bottom-left, y up, size
//            viewportWidth x viewportHeight; what cameras and pointer positions use
//   canvas   the widget model's reference space, kCanvasWidth x kCanvasHeight, origin bottom-left
// The view keeps the 1080:1920 aspect at any window size; the rest of the window is bars.
#include "platform/math/vector.h"

namespace af::sdl {

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // drawable pixels, origin top-left
};

// The largest rectangle of the given aspect (width / height) centred in a drawable area. Never
// wider or taller than the area; at least 1 x 1 for any positive area.
PixelRect LetterboxViewport(int drawableWidth, int drawableHeight,
                            float aspect = kCanvasWidth / kCanvasHeight);

class ScreenMapping {
public:
    ScreenMapping() = default;
    // windowW/H in points, drawableW/H in pixels (they differ on high-DPI displays).
    ScreenMapping(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    const PixelRect& viewport() const { return viewport_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Drawable pixels per window point.
    Vector2 pixelScale() const { return pixelScale_; }

    // A window point to screen pixels. Points over the bars land outside [0, size).
    Vector2 WindowToScreen(Vector2 windowPoint) const;
    // A normalised touch position (0..1 across the window, y down, as SDL finger events give it).
    Vector2 NormalizedWindowToScreen(Vector2 normalized) const;
    bool InsideView(Vector2 screen) const;
    // Screen pixels to canvas reference units and back.
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;
    // Screen pixels per canvas unit (the same on both axes since the aspect is kept).
    float canvasScale() const;

private:
    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    Vector2 pixelScale_{1, 1};
    PixelRect viewport_{0, 0, 1, 1};
};

}  // namespace af::sdl
