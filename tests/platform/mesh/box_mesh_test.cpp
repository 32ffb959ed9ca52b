// af::BoxMesh and the shared box tables: a closed box whose triangles all face outwards.
#include "platform/mesh/box_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace af {
namespace {

TEST(BoxMesh, IsAClosedBoxFacingOutwards) {
    const Vector3 size{2, 4, 6};
    auto m = BoxMesh(size);
    ASSERT_EQ(m->vertexCount(), 8);
    ASSERT_EQ(m->triangleCount(), 12);
    EXPECT_EQ(m->bounds.min(), size * -0.5f);
    EXPECT_EQ(m->bounds.max(), size * 0.5f);

    float area = 0;
    const auto& v = m->vertices();
    const auto& t = m->triangles();
    for (int i = 0; i < m->triangleCount(); ++i) {
        Vector3 a = v[t[3 * i]], b = v[t[3 * i + 1]], c = v[t[3 * i + 2]];
        Vector3 n = Vector3::Cross(b - a, c - a);
        Vector3 centroid = (a + b + c) * (1.0f / 3.0f);
        // Outwards: along the face's axis, on the side of the box the triangle lies on.
        EXPECT_GT(Vector3::Dot(n, centroid), 0) << "triangle " << i;
        int axes = (n.x != 0) + (n.y != 0) + (n.z != 0);
        EXPECT_EQ(axes, 1) << "triangle " << i;
        area += 0.5f * n.magnitude();
    }
    // Two triangles per face and no overlap: the box's surface exactly.
    EXPECT_FLOAT_EQ(area, 2 * (size.x * size.y + size.y * size.z + size.z * size.x));
}

TEST(BoxMesh, CornerBitsPickThePositiveSide) {
    const Vector3 half{1, 2, 3};
    EXPECT_EQ(BoxCorner(0, half), (Vector3{-1, -2, -3}));
    EXPECT_EQ(BoxCorner(1, half), (Vector3{1, -2, -3}));
    EXPECT_EQ(BoxCorner(2, half), (Vector3{-1, 2, -3}));
    EXPECT_EQ(BoxCorner(4, half), (Vector3{-1, -2, 3}));
    EXPECT_EQ(BoxCorner(7, half), half);
}

}  // namespace
}  // namespace af
