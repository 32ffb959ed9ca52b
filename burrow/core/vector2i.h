#pragma once
// Integer 2-vector: hole-map cells and chunk columns (x, z packed as x, y).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace burrow {

struct Vector2i {
    int32_t x = 0, y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    constexpr Vector2i operator+(Vector2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2i operator-(Vector2i o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2i operator-() const { return {-x, -y}; }
    constexpr Vector2i operator*(int32_t s) const { return {x * s, y * s}; }
    // Integer division truncating toward zero.
    constexpr Vector2i operator/(int32_t s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2i&) const = default;

    static constexpr int32_t DistanceSquared(Vector2i a, Vector2i b) {
        const int32_t dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy;
    }
    constexpr int32_t DistanceSquared(Vector2i o) const { return DistanceSquared(*this, o); }

    constexpr int32_t GetHashCode() const { return x ^ (y << 2); }
    // "Vector2i(x y)"
    std::string ToString() const { return "Vector2i(" + std::to_string(x) + " " + std::to_string(y) + ")"; }

    static const Vector2i zero;
    static const Vector2i one;
};
constexpr Vector2i operator*(int32_t s, Vector2i v) {
    return v * s;
}

inline constexpr Vector2i Vector2i::zero{0, 0};
inline constexpr Vector2i Vector2i::one{1, 1};

// Key policy for hash maps: usable both as the hasher and as the equality.
struct Vector2iComparer {
    constexpr bool operator()(Vector2i a, Vector2i b) const { return a.x == b.x && a.y == b.y; }
    constexpr size_t operator()(Vector2i v) const {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};

}  // namespace burrow

template <>
struct std::hash<burrow::Vector2i> {
    size_t operator()(burrow::Vector2i v) const { return burrow::Vector2iComparer{}(v); }
};
