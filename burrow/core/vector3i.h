/*
 * Supplies whole-number lattice arithmetic and the fixed tables of neighbour offsets that can be
 * added to a position to walk around it. Values enter from floats through saturating constructors
 * and leave as af::Vector3 by implicit conversion or by multiplying with a float. Sums,
 * differences and squared distances stay in int32_t, so callers must keep coordinates small enough
 * for the result to fit. Hashed containers use one shared hash function, while sorted ones need
 * the separate lexicographic order.
 */
#pragma once
// Integer 3-vector: chunk positions, voxel positions and grid offsets.
//
// Ordering operators hold only when the relation holds on every component, so for (1,2,3) and
// (2,3,3) neither < nor >= is true. Float constructors truncate toward zero.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/math/mathf.h"
#include "platform/math/vector.h"

namespace burrow {

struct Vector3i {
    int32_t x = 0, y = 0, z = 0;

    constexpr Vector3i() = default;
    constexpr Vector3i(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
    // Truncated toward zero, saturated (NaN gives 0): positions can come from files and scene data.
    constexpr Vector3i(float x_, float y_, float z_)
        : x(af::Mathf::SaturateToInt(x_)), y(af::Mathf::SaturateToInt(y_)), z(af::Mathf::SaturateToInt(z_)) {}
    // The three arguments should share one type: a mix such as (1, 2.0f, 3) matches the int and
    // float overloads equally well and does not compile.
    constexpr Vector3i(double x_, double y_, double z_)
        : x(af::Mathf::SaturateToInt(x_)), y(af::Mathf::SaturateToInt(y_)), z(af::Mathf::SaturateToInt(z_)) {}
    // Explicit because it drops fractions: (1.9, -1.9, 0) becomes (1, -1, 0). The conversion back
    // to af::Vector3 is implicit, though a float holds integers exactly only up to 2^24.
    constexpr explicit Vector3i(af::Vector3 v) : Vector3i(v.x, v.y, v.z) {}

    constexpr Vector3i operator+(Vector3i o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3i operator-(Vector3i o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3i operator-() const { return {-x, -y, -z}; }
    constexpr Vector3i operator*(int32_t s) const { return {x * s, y * s, z * s}; }
    // Integer division truncating toward zero (-7 / 2 == -3).
    constexpr Vector3i operator/(int32_t s) const { return {x / s, y / s, z / s}; }
    // The type of the factor picks the result: v * 2 stays a Vector3i, v * 2.0f becomes an
    // af::Vector3. Components are converted before multiplying, so (1, 2, 3) * 0.5f keeps its
    // fractions as (0.5, 1, 1.5).
    constexpr af::Vector3 operator*(float s) const {
        return {static_cast<float>(x) * s, static_cast<float>(y) * s, static_cast<float>(z) * s};
    }
    constexpr operator af::Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    constexpr bool operator==(const Vector3i&) const = default;
    constexpr bool operator<(Vector3i o) const { return x < o.x && y < o.y && z < o.z; }
    constexpr bool operator>(Vector3i o) const { return x > o.x && y > o.y && z > o.z; }
    // Not the same as "< or ==": (1, 2, 3) <= (1, 3, 3) is true although neither of those holds.
    constexpr bool operator<=(Vector3i o) const { return x <= o.x && y <= o.y && z <= o.z; }
    constexpr bool operator>=(Vector3i o) const { return x >= o.x && y >= o.y && z >= o.z; }

    // 0 -> x, 1 -> y, 2 -> z.
    constexpr int32_t& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    // Any index other than 0 or 1 selects z, so callers keep i within 0..2. This const form
    // returns a copy.
    constexpr int32_t operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // The whole sum must fit in int32_t: points may differ by up to 46340 along a single axis, but
    // only by 26754 if they differ equally on all three.
    static constexpr int32_t DistanceSquared(Vector3i a, Vector3i b) {
        const Vector3i d = a - b;
        return d.x * d.x + d.y * d.y + d.z * d.z;
    }
    constexpr int32_t DistanceSquared(Vector3i o) const { return DistanceSquared(*this, o); }
    // Same over x and z only.
    static constexpr int32_t FlatDistanceSquared(Vector3i a, Vector3i b) {
        // The height difference is computed but left out, so two points in the same column are at
        // distance 0.
        const Vector3i d = a - b;
        return d.x * d.x + d.z * d.z;
    }
    constexpr int32_t FlatDistanceSquared(Vector3i o) const { return FlatDistanceSquared(*this, o); }
    // Goes through the integer square, so it has the same range limit; an offset of (2, 3, 6)
    // gives sqrt(49) = 7.
    static float Distance(Vector3i a, Vector3i b) {
        return std::sqrt(static_cast<float>(DistanceSquared(a, b)));
    }
    float Distance(Vector3i o) const { return Distance(*this, o); }
    // Multiplies as floats, so large components lose precision instead of overflowing as the
    // integer squares in DistanceSquared would.
    constexpr float MagnitudeSquared() const {
        return static_cast<float>(x) * static_cast<float>(x) + static_cast<float>(y) * static_cast<float>(y) +
               static_cast<float>(z) * static_cast<float>(z);
    }
    // True when every component of (this - center) lies in [-radius, radius].
    constexpr bool IsInCubeArea(Vector3i center, int32_t radius) const {
        // Both ends are included: radius 1 accepts the 27 positions of a 3x3x3 block, radius 0
        // only the center, and a negative radius nothing.
        const Vector3i d = *this - center;
        return d.x >= -radius && d.x <= radius && d.y >= -radius && d.y <= radius && d.z >= -radius &&
               d.z <= radius;
    }

    // x ^ (y << 2) ^ (z >> 2), arithmetic shift.
    constexpr int32_t GetHashCode() const { return x ^ (y << 2) ^ (z >> 2); }
    // "Vector3i(x y z)"
    std::string ToString() const {
        return "Vector3i(" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + ")";
    }

    // These constants and the tables below are declared here and defined after the struct, where
    // its type is complete. Right is +x, up is +y and forward is +z.
    static const Vector3i zero, one, two;
    static const Vector3i forward, back, up, down, left, right;
    static const Vector3i forward_right, forward_left, forward_up, forward_down, back_right, back_left,
        back_up, back_down, up_right, up_left, down_right, down_left;
    static const Vector3i forward_right_up, forward_right_down, forward_left_up, forward_left_down,
        back_right_up, back_right_down, back_left_up, back_left_down;

    // The six unit directions: left, right, back, forward, down, up.
    static const std::array<Vector3i, 6> directions;
    // The 26 non-zero neighbour offsets (faces, then edges, then corners).
    static const std::array<Vector3i, 26> allDirections;
    // The 26 offsets in lattice order: x outermost, then y, then z, each -1..1, skipping zero.
    static const std::array<Vector3i, 26> allDirectionsOrdered;
    // The 8 horizontal neighbours (y = 0): straight ones first, then diagonals.
    static const std::array<Vector3i, 8> planeDirections;
    // The 4 straight horizontal neighbours: left, right, back, forward.
    static const std::array<Vector3i, 4> planeDirectionsStraight;
    // The 4 straight horizontal neighbours and straight down.
    static const std::array<Vector3i, 5> planeDirectionsStraightDown;
};
constexpr Vector3i operator*(int32_t s, Vector3i v) {
    return v * s;
}
constexpr af::Vector3 operator*(float s, Vector3i v) {
    return v * s;
}

inline constexpr Vector3i Vector3i::zero{0, 0, 0};
inline constexpr Vector3i Vector3i::one{1, 1, 1};
inline constexpr Vector3i Vector3i::two{2, 2, 2};
inline constexpr Vector3i Vector3i::forward{0, 0, 1};
inline constexpr Vector3i Vector3i::back{0, 0, -1};
inline constexpr Vector3i Vector3i::up{0, 1, 0};
inline constexpr Vector3i Vector3i::down{0, -1, 0};
inline constexpr Vector3i Vector3i::left{-1, 0, 0};
inline constexpr Vector3i Vector3i::right{1, 0, 0};
inline constexpr Vector3i Vector3i::forward_right{1, 0, 1};
inline constexpr Vector3i Vector3i::forward_left{-1, 0, 1};
inline constexpr Vector3i Vector3i::forward_up{0, 1, 1};
inline constexpr Vector3i Vector3i::forward_down{0, -1, 1};
inline constexpr Vector3i Vector3i::back_right{1, 0, -1};
inline constexpr Vector3i Vector3i::back_left{-1, 0, -1};
inline constexpr Vector3i Vector3i::back_up{0, 1, -1};
inline constexpr Vector3i Vector3i::back_down{0, -1, -1};
inline constexpr Vector3i Vector3i::up_right{1, 1, 0};
inline constexpr Vector3i Vector3i::up_left{-1, 1, 0};
inline constexpr Vector3i Vector3i::down_right{1, -1, 0};
inline constexpr Vector3i Vector3i::down_left{-1, -1, 0};
inline constexpr Vector3i Vector3i::forward_right_up{1, 1, 1};
inline constexpr Vector3i Vector3i::forward_right_down{1, -1, 1};
inline constexpr Vector3i Vector3i::forward_left_up{-1, 1, 1};
inline constexpr Vector3i Vector3i::forward_left_down{-1, -1, 1};
inline constexpr Vector3i Vector3i::back_right_up{1, 1, -1};
inline constexpr Vector3i Vector3i::back_right_down{1, -1, -1};
inline constexpr Vector3i Vector3i::back_left_up{-1, 1, -1};
inline constexpr Vector3i Vector3i::back_left_down{-1, -1, -1};

// Opposites sit next to each other, so directions[i ^ 1] is -directions[i]; for example 2 is back
// and 3 is forward. Reordering would break that pairing.
inline constexpr std::array<Vector3i, 6> Vector3i::directions{
    Vector3i::left, Vector3i::right, Vector3i::back, Vector3i::forward, Vector3i::down, Vector3i::up};
// Indices 0-5 repeat `directions` in the same order, 6-17 are the edges and 18-25 the corners, so
// a loop can stop at 6 or 18 to leave out the farther kinds.
inline constexpr std::array<Vector3i, 26> Vector3i::allDirections{Vector3i::left,
                                                                  Vector3i::right,
                                                                  Vector3i::back,
                                                                  Vector3i::forward,
                                                                  Vector3i::down,
                                                                  Vector3i::up,
                                                                  Vector3i::forward_right,
                                                                  Vector3i::forward_left,
                                                                  Vector3i::forward_up,
                                                                  Vector3i::forward_down,
                                                                  Vector3i::back_right,
                                                                  Vector3i::back_left,
                                                                  Vector3i::back_up,
                                                                  Vector3i::back_down,
                                                                  Vector3i::up_right,
                                                                  Vector3i::up_left,
                                                                  Vector3i::down_right,
                                                                  Vector3i::down_left,
                                                                  Vector3i::forward_right_up,
                                                                  Vector3i::forward_right_down,
                                                                  Vector3i::forward_left_up,
                                                                  Vector3i::forward_left_down,
                                                                  Vector3i::back_right_up,
                                                                  Vector3i::back_right_down,
                                                                  Vector3i::back_left_up,
                                                                  Vector3i::back_left_down};
// Filled at compile time by a lambda called on the spot. Skipping the center leaves 27 - 1 = 26
// entries, exactly the array's size. (0, 0, -1) lands at index 12 and (0, 0, 1) at 13, and the
// opposite of entry i is entry 25 - i.
inline constexpr std::array<Vector3i, 26> Vector3i::allDirectionsOrdered = [] {
    std::array<Vector3i, 26> a{};
    int n = 0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z)
                if (x != 0 || y != 0 || z != 0) a[n++] = Vector3i{x, y, z};
    return a;
}();
// The first four entries match planeDirectionsStraight, so stopping at 4 leaves out the diagonals.
inline constexpr std::array<Vector3i, 8> Vector3i::planeDirections{
    Vector3i::left,          Vector3i::right,        Vector3i::back,       Vector3i::forward,
    Vector3i::forward_right, Vector3i::forward_left, Vector3i::back_right, Vector3i::back_left};
inline constexpr std::array<Vector3i, 4> Vector3i::planeDirectionsStraight{Vector3i::left, Vector3i::right,
                                                                           Vector3i::back, Vector3i::forward};
// Up is the one straight direction missing here.
inline constexpr std::array<Vector3i, 5> Vector3i::planeDirectionsStraightDown{
    Vector3i::left, Vector3i::right, Vector3i::back, Vector3i::forward, Vector3i::down};

// Key policy for hash maps: usable both as the hasher and as the equality.
struct Vector3iComparer {
    constexpr bool operator()(Vector3i a, Vector3i b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
    // The hash is signed, so it passes through uint32_t to avoid sign extension: (-1, 0, 0) gives
    // 4294967295 where size_t has 64 bits. Positions that differ only in z within 0..3 share a
    // hash, because z is shifted right by 2; the equality above tells them apart.
    constexpr size_t operator()(Vector3i v) const {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};

// Order for sorted maps and sets: x, then y, then z. (Vector3i's own < is the component-wise
// "all smaller" test used for boxes, which is no ordering.)
struct Vector3iLexicographicLess {
    // The first differing component decides, so (1, 5, 0) comes before (2, 0, 0). Equal positions
    // give false both ways, as sorted containers require.
    constexpr bool operator()(Vector3i a, Vector3i b) const {
        if (a.x != b.x) return a.x < b.x;
        if (a.y != b.y) return a.y < b.y;
        return a.z < b.z;
    }
};

}  // namespace burrow

// Lets std::unordered_map and std::unordered_set take Vector3i keys without naming a policy; it
// forwards to the comparer, so both routes give the same hash.
template <>
struct std::hash<burrow::Vector3i> {
    size_t operator()(burrow::Vector3i v) const { return burrow::Vector3iComparer{}(v); }
};
