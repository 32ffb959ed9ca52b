// Fill geometry: the shown part of an image has the area the fill amount asks for where that area is
// known exactly, and lies on the side the origin and direction name.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/image_fill.h"

namespace af::sdl {
namespace {

// Sums half the absolute cross product of each triangle's two edges, so winding does not matter
// and an empty list gives 0. Overlapping triangles count twice, which lets an overlap show up as
// too much area.
float Area(const std::vector<Vector2>& t) {
    float a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
        a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

// A point is inside a triangle when its three edge tests do not mix signs, whichever way the
// triangle winds. Zero counts as neither sign, so a point on an edge is covered. For (0,0), (1,0),
// (0,1) the point (0.8, 0.8) gives 0.8, -0.6 and 0.8: mixed, so outside.
bool Covers(const std::vector<Vector2>& t, Vector2 p) {
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto side = [](Vector2 a, Vector2 b, Vector2 c) {
            return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        };
        const float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p),
                    d3 = side(t[i + 2], t[i], p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(ImageFill, AreaEqualsTheAmountWhereTheShapeMakesItExact) {
    struct Case {
        FillKind kind;
        int origin;
        bool clockwise;
        float amount;
    } cases[] = {
        {FillKind::Horizontal, 0, true, 0.3f}, {FillKind::Horizontal, 1, true, 0.7f},
        {FillKind::Vertical, 0, true, 0.3f},   {FillKind::Vertical, 1, false, 0.55f},
        {FillKind::Radial90, 0, true, 0.5f},   {FillKind::Radial90, 2, false, 0.5f},  // the diagonal halves
        {FillKind::Radial180, 0, true, 0.5f},  {FillKind::Radial180, 3, false, 0.5f},
        {FillKind::Radial360, 0, true, 0.25f}, {FillKind::Radial360, 1, false, 0.5f},  // quadrants
        {FillKind::Radial360, 2, true, 0.75f}, {FillKind::Radial360, 3, true, 1.0f},
        {FillKind::Whole, 0, true, 0.2f},
    };
    // One list serves every call, so each FillTriangles must replace the old contents; leftovers
    // would add to the next area and fail the empty check at the end.
    std::vector<Vector2> tris;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.kind) << " origin " << c.origin << " amount " << c.amount);
        FillTriangles(c.kind, c.origin, c.clockwise, c.amount, tris);
        // Whole ignores the amount: asked for 0.2, it still has to cover the full unit square.
        const float expected = c.kind == FillKind::Whole ? 1.0f : c.amount;
        EXPECT_NEAR(Area(tris), expected, 1e-4f);
        // A right area alone could still lie in the wrong place, so every corner must also stay
        // within 0..1.
        for (const Vector2& p : tris) {
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, 1.0f);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, 1.0f);
        }
    }
    // The list still holds the triangles of the Whole case here, so a zero amount has to clear it
    // and not merely add nothing.
    FillTriangles(FillKind::Radial360, 0, true, 0.0f, tris);
    EXPECT_TRUE(tris.empty());
}

// Between the exact cases only growth is checked: 20 steps of 0.05, each strictly larger than the
// one before, ending at the full square. Since last starts at 0 for each kind, even the first step
// must show something.
TEST(ImageFill, RadialAreaGrowsWithTheAmount) {
    std::vector<Vector2> tris;
    for (FillKind k : {FillKind::Radial90, FillKind::Radial180, FillKind::Radial360}) {
        float last = 0;
        for (int i = 1; i <= 20; ++i) {
            FillTriangles(k, 1, true, i / 20.0f, tris);
            const float a = Area(tris);
            EXPECT_GT(a, last) << static_cast<int>(k) << " at " << i / 20.0f;
            last = a;
        }
        EXPECT_NEAR(last, 1.0f, 1e-4f);
    }
}

TEST(ImageFill, OriginAndDirectionPickTheSideThatShows) {
    std::vector<Vector2> tris;
    FillTriangles(FillKind::Horizontal, 0, true, 0.3f, tris);
    EXPECT_TRUE(Covers(tris, {0.1f, 0.5f}));
    EXPECT_FALSE(Covers(tris, {0.5f, 0.5f}));
    // Origin 1 fills down from the top, where y is 1, so 0.3 shows y from 0.7 to 1.
    FillTriangles(FillKind::Vertical, 1, true, 0.3f, tris);
    EXPECT_TRUE(Covers(tris, {0.5f, 0.9f}));
    EXPECT_FALSE(Covers(tris, {0.5f, 0.5f}));
    // Clockwise from the bottom: the first quarter is the bottom-left quadrant.
    FillTriangles(FillKind::Radial360, 0, true, 0.25f, tris);
    EXPECT_TRUE(Covers(tris, {0.3f, 0.1f}));
    EXPECT_FALSE(Covers(tris, {0.7f, 0.1f}));
    // Counter-clockwise from the bottom it is the bottom-right one.
    FillTriangles(FillKind::Radial360, 0, false, 0.25f, tris);
    EXPECT_TRUE(Covers(tris, {0.7f, 0.1f}));
    EXPECT_FALSE(Covers(tris, {0.3f, 0.1f}));
    // About the bottom-left corner, clockwise starts along the left edge.
    FillTriangles(FillKind::Radial90, 0, true, 0.3f, tris);
    // An amount of 0.3 of the quarter turn is 27 degrees. This point lies about 3 degrees from the
    // left edge, the next one about 87.
    EXPECT_TRUE(Covers(tris, {0.05f, 0.9f}));
    EXPECT_FALSE(Covers(tris, {0.9f, 0.05f}));
}

}  // namespace
}  // namespace af::sdl
