#include "platform/sdl/image_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace af::sdl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void Rect(float x0, float y0, float x1, float y1, std::vector<Vector2>& out) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where a ray from p (inside or on the unit square) in direction d leaves the square.
Vector2 Exit(Vector2 p, Vector2 d) {
    float t = 1e9f;
    if (d.x > 1e-7f) t = std::min(t, (1 - p.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -p.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1 - p.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -p.y / d.y);
    return {std::clamp(p.x + d.x * t, 0.0f, 1.0f), std::clamp(p.y + d.y * t, 0.0f, 1.0f)};
}

Vector2 Dir(float a) {
    return {std::cos(a), std::sin(a)};
}

// A fan about `pivot` from angle `start`, turning by `sweep` radians (negative: clockwise).
void Fan(Vector2 pivot, float start, float sweep, std::vector<Vector2>& out) {
    if (std::fabs(sweep) < 1e-6f) return;
    // Boundary points: the start ray, every corner strictly inside the sweep, the end ray.
    struct Pt {
        float rel;
        Vector2 p;
    };
    Pt pts[6];
    int n = 0;
    pts[n++] = {0, Exit(pivot, Dir(start))};
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float sign = sweep < 0 ? -1.0f : 1.0f;
    for (const Vector2& c : corners) {
        const Vector2 d = c - pivot;
        if (d.sqrMagnitude() < 1e-10f) continue;  // the pivot itself
        float rel = (std::atan2(d.y, d.x) - start) * sign;
        rel = std::fmod(rel, 2 * kPi);
        if (rel < 0) rel += 2 * kPi;
        if (rel > 1e-5f && rel < std::fabs(sweep) - 1e-5f) pts[n++] = {rel, c};
    }
    pts[n++] = {std::fabs(sweep), Exit(pivot, Dir(start + sweep))};
    // At most four corners between the ends: a small insertion sort by angle.
    for (int i = 2; i < n - 1; ++i)
        for (int j = i; j > 1 && pts[j].rel < pts[j - 1].rel; --j)
            std::swap(pts[j], pts[j - 1]);
    for (int i = 0; i + 1 < n; ++i)
        out.insert(out.end(), {pivot, pts[i].p, pts[i + 1].p});
}

}  // namespace

void FillTriangles(FillKind kind, int origin, bool clockwise, float amount, std::vector<Vector2>& out) {
    out.clear();
    const float f = std::clamp(amount, 0.0f, 1.0f);
    if (kind == FillKind::Whole || f >= 1.0f) {
        Rect(0, 0, 1, 1, out);
        return;
    }
    if (f <= 0.0f) return;
    const float turn = clockwise ? -1.0f : 1.0f;
    switch (kind) {
        case FillKind::Horizontal:
            if (origin == 1)
                Rect(1 - f, 0, 1, 1, out);
            else
                Rect(0, 0, f, 1, out);
            return;
        case FillKind::Vertical:
            if (origin == 1)
                Rect(0, 1 - f, 1, 1, out);
            else
                Rect(0, 0, 1, f, out);
            return;
        case FillKind::Radial90: {
            // Corner and the range of directions into the square (counter-clockwise from `low`).
            const Vector2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float low[4] = {0, -kPi / 2, kPi, kPi / 2};
            const int o = std::clamp(origin, 0, 3);
            const float start = clockwise ? low[o] + kPi / 2 : low[o];
            Fan(corner[o], start, turn * f * kPi / 2, out);
            return;
        }
        case FillKind::Radial180: {
            const Vector2 mid[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float low[4] = {0, -kPi / 2, kPi, kPi / 2};
            const int o = std::clamp(origin, 0, 3);
            const float start = clockwise ? low[o] + kPi : low[o];
            Fan(mid[o], start, turn * f * kPi, out);
            return;
        }
        case FillKind::Radial360: {
            const float toward[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
            Fan({0.5f, 0.5f}, toward[std::clamp(origin, 0, 3)], turn * f * 2 * kPi, out);
            return;
        }
        case FillKind::Whole:
            return;
    }
}

}  // namespace af::sdl
