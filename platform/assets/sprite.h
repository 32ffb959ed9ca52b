#pragma once
// A picture the interface and the renderer draw by name. Headless: only its name and pixel size
// matter (images take their native size from it); the renderer resolves the name to a texture.
#include <string>

#include "platform/math/vector.h"

namespace af {

struct Sprite {
    std::string name;
    Vector2 size{100, 100};  // pixels
    // Pixels per interface unit at the canvas's reference resolution (1 for interface sprites).
    float pixelsPerUnit = 1;
};

}  // namespace af
