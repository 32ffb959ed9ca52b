#pragma once
// A picture the interface and the renderer draw by name. Headless: only its name and pixel size
// matter (images take their native size from it); the renderer resolves the name to a texture.
//
// A sprite with a border can be drawn sliced (Image::Type::Sliced): the four corners keep their pixel
// size, the edges stretch one way and the middle both ways, so one rounded frame serves panels of any
// size.
#include <string>

#include "platform/math/vector.h"

namespace af {

struct Sprite {
    std::string name;
    Vector2 size{100, 100};  // pixels
    // Pixels per interface unit at the canvas's reference resolution (1 for interface sprites).
    float pixelsPerUnit = 1;
    // Slice insets in pixels from each edge: x left, y bottom, z right, w top (all 0: not sliceable).
    Vector4 border{};
};

}  // namespace af
