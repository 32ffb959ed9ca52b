#pragma once
// The part of an image a fill amount shows, as triangles in the image's unit square (0,0 bottom-left,
// 1,1 top-right; the same numbers serve as texture coordinates).
//
//   Horizontal  origin 0 grows from the left edge, 1 from the right
//   Vertical    origin 0 grows from the bottom edge, 1 from the top
//   Radial90    sweeps about a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
//   Radial180   sweeps about an edge's middle: 0 bottom, 1 left, 2 top, 3 right
//   Radial360   sweeps about the centre, starting towards 0 bottom, 1 right, 2 top, 3 left
// A radial sweep starts at the edge of its range from which turning the chosen way stays inside the
// square (clockwise about the bottom-left corner starts pointing up and turns towards the right).
#include <vector>

#include "platform/math/vector.h"

namespace af::sdl {

enum class FillKind { Whole, Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Replaces `out` with 3 points per triangle. Nothing for an amount of 0; the whole square for 1.
void FillTriangles(FillKind kind, int origin, bool clockwise, float amount, std::vector<Vector2>& out);

}  // namespace af::sdl
