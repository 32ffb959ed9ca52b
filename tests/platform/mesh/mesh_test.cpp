// af::Mesh: channel storage, refusal of bad indices, capacity reuse, bounds and tangents.
#include "platform/mesh/mesh.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace af {
namespace {

const Vector3 kQuad[4] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
const Vector3 kUp[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
const Vector2 kUV[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const int kTris[6] = {0, 2, 1, 0, 3, 2};

Mesh MakeQuad() {
    Mesh m;
    m.SetVertices(kQuad, 4);
    m.SetNormals(kUp, 4);
    m.SetUVs(0, kUV, 4);
    EXPECT_TRUE(m.SetTriangles(kTris, 6));
    return m;
}

TEST(Mesh, ChannelsKeepTheirDimension) {
    Mesh m = MakeQuad();
    const Vector4 w[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    m.SetUVs(2, w, 4);
    m.SetColors(w, 4);
    EXPECT_EQ(m.uvDimension(0), 2);
    EXPECT_EQ(m.uvDimension(1), 0);
    EXPECT_EQ(m.uvDimension(2), 4);
    EXPECT_EQ(m.GetUV2(0, 2), Vector2(1, 1));
    EXPECT_EQ(m.GetUV4(2, 1), Vector4(5, 6, 7, 8));
    EXPECT_EQ(m.GetUV4(0, 3), Vector4(0, 1, 0, 0));  // missing components read 0
    EXPECT_FLOAT_EQ(m.colors()[3].a, 16);
    EXPECT_EQ(m.uvData(1), nullptr);
    EXPECT_EQ(m.triangleCount(), 2);
}

TEST(Mesh, RefusesBadTrianglesAndKeepsTheOldOnes) {
    Mesh m = MakeQuad();
    log::StartCapture();
    const int outside[3] = {0, 1, 4};
    const int ragged[4] = {0, 1, 2, 3};
    EXPECT_FALSE(m.SetTriangles(outside, 3));
    EXPECT_FALSE(m.SetTriangles(ragged, 4));
    m.SetUVs(4, kUV, 4);  // no such channel
    log::StopCapture();
    EXPECT_EQ(m.indexCount(), 6);
    EXPECT_EQ(m.triangles()[1], 2);
    EXPECT_EQ(log::Captured().size(), 3u);
}

TEST(Mesh, RefillWithinCapacityKeepsStorage) {
    Mesh m = MakeQuad();
    const Vector3* storage = m.vertices().data();
    const uint64_t rev = m.revision();
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    m.SetVertices(kQuad, 3);
    EXPECT_EQ(m.vertices().data(), storage);
    EXPECT_GT(m.revision(), rev);
}

TEST(Mesh, BoundsAndTangents) {
    Mesh m = MakeQuad();
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds.min(), Vector3(0, 0, 0));
    EXPECT_EQ(m.bounds.max(), Vector3(2, 0, 2));
    m.RecalculateTangents();
    ASSERT_EQ(m.tangents().size(), 4u);
    // u grows along +x on this quad, so the tangent is +x; v grows along +z.
    for (const Vector4& t : m.tangents()) {
        EXPECT_NEAR(t.x, 1, 1e-5);
        EXPECT_NEAR(t.y, 0, 1e-5);
        EXPECT_NEAR(t.z, 0, 1e-5);
        // bitangent direction cross(n, t) = cross(up, +x) = -z, against the +z texture v: mirrored.
        EXPECT_EQ(t.w, -1.0f);
    }
}

TEST(Mesh, TangentsNeedNormalsAndUVs) {
    Mesh m;
    m.SetVertices(kQuad, 4);
    m.SetTriangles(kTris, 6);
    m.RecalculateTangents();
    EXPECT_TRUE(m.tangents().empty());
}

}  // namespace
}  // namespace af
