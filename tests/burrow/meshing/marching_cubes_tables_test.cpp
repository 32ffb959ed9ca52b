// The mesher's lookup tables against the published tables and against the corner/edge numbering.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "burrow/meshing/marching_cubes_tables.h"

namespace burrow {
namespace {

using T = MarchingCubesTables;

nlohmann::json LoadPublished() {
    std::ifstream in(std::string(AF_TESTDATA_DIR) + "/marching_cubes_tables.json");
    EXPECT_TRUE(in.good()) << "marching_cubes_tables.json missing";
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(MarchingCubesTables, EqualThePublishedTables) {
    nlohmann::json j = LoadPublished();
    ASSERT_FALSE(j.is_discarded());
    ASSERT_EQ(j["edgeTable"].size(), 256u);
    ASSERT_EQ(j["triTable"].size(), 256u);
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(T::ConstEdgeTable[c], j["edgeTable"][c].get<int>()) << "edge mask of case " << c;
        ASSERT_EQ(j["triTable"][c].size(), 16u);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(T::ConstTriTable[c][k], j["triTable"][c][k].get<int>())
                << "case " << c << " slot " << k;
    }
}

// The corner and edge numbering the tables were written for: corner i in (x, y, z) and the pairs of
// corners each edge joins.
TEST(MarchingCubesTables, CornerAndEdgeNumbering) {
    const int corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1},
                               {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(T::ConstCorners[i].x, corners[i][0]);
        EXPECT_EQ(T::ConstCorners[i].y, corners[i][1]);
        EXPECT_EQ(T::ConstCorners[i].z, corners[i][2]);
    }
    for (int e = 0; e < 12; ++e) {
        EXPECT_EQ(T::ConstEdgeCorners[e][0], edges[e][0]);
        EXPECT_EQ(T::ConstEdgeCorners[e][1], edges[e][1]);
    }
}

// With that numbering, an edge is in a case's mask exactly when its two corners lie on different
// sides, and the triangle list uses exactly the masked edges.
TEST(MarchingCubesTables, MasksAndTrianglesAgreeWithTheCornerSigns) {
    for (int c = 0; c < 256; ++c) {
        int expectedMask = 0;
        for (int e = 0; e < 12; ++e) {
            bool a = (c >> T::ConstEdgeCorners[e][0]) & 1;
            bool b = (c >> T::ConstEdgeCorners[e][1]) & 1;
            if (a != b) expectedMask |= 1 << e;
        }
        EXPECT_EQ(T::ConstEdgeTable[c], expectedMask) << "case " << c;
        int used = 0, k = 0;
        for (; k < 16 && T::ConstTriTable[c][k] != -1; ++k)
            used |= 1 << T::ConstTriTable[c][k];
        EXPECT_EQ(k % 3, 0) << "case " << c;
        EXPECT_LE(k, 15) << "case " << c;
        EXPECT_EQ(used, expectedMask) << "case " << c;
    }
}

}  // namespace
}  // namespace burrow
