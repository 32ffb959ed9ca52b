/*
 * Supplies small value types for axis-aligned boxes, rays, 2D rectangles and colours. Bounds
 * stores centre and half size, and its tests and growth go through min() and max(), which are
 * derived on demand. Box edges are inclusive on both sides, while Rect leaves out its far edges.
 * Color uses float channels that arithmetic does not clamp; Color32 holds bytes.
 */
#pragma once
// Bounds (centre + extents), rays, rectangles and colours.
#include <cstdint>

#include "platform/math/vector.h"

namespace af {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size
    constexpr Bounds() = default;
    // Takes the full size, not the extents: a size of 2 on an axis is stored as 1.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 mn, Vector3 mx) {
        Bounds b;
        b.SetMinMax(mn, mx);
        return b;
    }
    Vector3 size() const { return extents * 2.0f; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        // Extents come first because the centre is derived from them: min 1 and max 5 give extents
        // 2, then centre 3.
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }
    // Grows from the current box, whatever it is, so start from a box that already holds a real
    // point. With min 0 and max 2 on an axis, adding 5 gives 0 to 5.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    // The amount is added to the full size, half on either side: size 2 expanded by 1 becomes 3.
    void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        // Boxes that merely touch count as intersecting.
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    Vector3 ClosestPoint(Vector3 p) const {
        Vector3 a = min(), b = max();
        return {Mathf::Clamp(p.x, a.x, b.x), Mathf::Clamp(p.y, a.y, b.y), Mathf::Clamp(p.z, a.z, b.z)};
    }
    // Zero for a point inside, since ClosestPoint then returns the point itself.
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // normalised by the constructor
    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    // The result lies `distance` units away only while direction has unit length; code that
    // assigns the field directly must normalise it.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open, so two rectangles side by side do not both claim their shared edge: x 0 with
    // width 10 holds 0 but not 10.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // From 0xRRGGBB or 0xRRGGBBAA bytes.
    static constexpr Color FromRGB24(uint32_t rgb) {
        // Reads only the low 24 bits and sets alpha to 1: 0xFF8000 gives r 1, g 128/255 (about
        // 0.502) and b 0.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
    }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Scales alpha along with the other channels.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(Color o) const {
        // The tolerance absorbs float rounding yet stays far below one 8-bit step, 1/255 or about
        // 0.0039.
        return std::fabs(r - o.r) < 1e-5f && std::fabs(g - o.g) < 1e-5f && std::fabs(b - o.b) < 1e-5f &&
               std::fabs(a - o.a) < 1e-5f;
    }
    explicit operator Vector4() const { return {r, g, b, a}; }
};

// Colour with 8-bit channels, as meshes store vertex colours.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color32&) const = default;
};

}  // namespace af
