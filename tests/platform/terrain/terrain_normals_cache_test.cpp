// Cached terrain normals give exactly what a terrain computing them afresh from the same heights gives,
// through every kind of change; the normals themselves are checked against the plane they describe and
// the central differences of the heights. The heights revision tells readers when heights were written.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/jobs/jobs.h"
#include "platform/random/random.h"
#include "platform/terrain/terrain_data.h"

namespace af {
namespace {

// The per-sample normal by its definition: central differences of the heights (one-sided at the
// edges), normalised.
Vector3 SampleNormalFromHeights(const TerrainData& t, int x, int z) {
    const Vector3 s = t.heightmapScale();
    const int last = t.heightmapResolution() - 1;
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, last);
    const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, last);
    const float dx = (t.GetHeight(x1, z) - t.GetHeight(x0, z)) / (static_cast<float>(x1 - x0) * s.x);
    const float dz = (t.GetHeight(x, z1) - t.GetHeight(x, z0)) / (static_cast<float>(z1 - z0) * s.z);
    const Vector3 n{-dx, 1.0f, -dz};
    return n / n.magnitude();
}

// The same heights in a terrain that never had a cache: whatever it answers was computed afresh.
TerrainData Rebuilt(const TerrainData& t) {
    TerrainData fresh;
    fresh.SetHeightmapResolution(t.heightmapResolution());
    fresh.SetSize(t.size());
    const int res = t.heightmapResolution();
    fresh.SetHeights(0, 0, t.GetHeights(0, 0, res, res));
    return fresh;
}

bool SameBits(Vector3 a, Vector3 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

// Every sample point, points between samples and points past the edges give what a terrain built
// afresh from the same heights gives, to the bit; at the sample points that is the normal of the
// central differences.
::testing::AssertionResult MatchesUncached(const TerrainData& t) {
    const TerrainData direct = Rebuilt(t);
    const int last = t.heightmapResolution() - 1;
    const int steps = last * 3;
    for (int i = -1; i <= steps + 1; ++i)
        for (int j = -1; j <= steps + 1; ++j) {
            const float u = static_cast<float>(i) / steps,
                        v = static_cast<float>(j) / steps + 0.001f * (i % 2);
            const Vector3 cached = t.GetInterpolatedNormal(u, v), fresh = direct.GetInterpolatedNormal(u, v);
            if (!SameBits(cached, fresh))
                return ::testing::AssertionFailure()
                       << "at (" << u << ", " << v << "): cached (" << cached.x << ", " << cached.y << ", "
                       << cached.z << ") fresh (" << fresh.x << ", " << fresh.y << ", " << fresh.z << ")";
        }
    for (int x = 0; x <= last; ++x)
        for (int z = 0; z <= last; ++z) {
            const float u = static_cast<float>(x) / last, v = static_cast<float>(z) / last;
            const Vector3 got = t.GetInterpolatedNormal(u, v), want = SampleNormalFromHeights(t, x, z);
            if ((got - want).magnitude() > 1e-5f)
                return ::testing::AssertionFailure()
                       << "sample (" << x << ", " << z << "): (" << got.x << ", " << got.y << ", " << got.z
                       << ") differs from its central "
                       << "differences (" << want.x << ", " << want.y << ", " << want.z << ")";
        }
    return ::testing::AssertionSuccess();
}

TerrainData Bumpy(int res, uint64_t seed) {
    TerrainData t;
    t.SetHeightmapResolution(res);
    t.SetSize({32, 12, 24});
    Random r(seed);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x)
            t.SetHeight(x, z, r.Value());
    return t;
}

TEST(TerrainNormalsCache, MatchesTheDirectComputationThroughEveryKindOfChange) {
    TerrainData t = Bumpy(17, 3);
    EXPECT_TRUE(MatchesUncached(t)) << "fresh";
    // Single samples written between reads: a corner, an edge, the middle.
    const int points[][2] = {{0, 0}, {16, 7}, {8, 8}, {16, 16}, {3, 0}};
    for (auto [x, z] : points) {
        t.SetHeight(x, z, 0.9f);
        ASSERT_TRUE(MatchesUncached(t)) << "after SetHeight(" << x << ", " << z << ")";
    }
    // A block hanging over the edge.
    Grid2D<float> block(5, 6, 0.05f);
    t.SetHeights(13, -2, block);
    EXPECT_TRUE(MatchesUncached(t)) << "after SetHeights";
    // Taller terrain, same normalised heights: every slope changes.
    t.SetSize({32, 30, 24});
    EXPECT_TRUE(MatchesUncached(t)) << "after SetSize";
    t.SetHeightmapResolution(9);
    EXPECT_TRUE(MatchesUncached(t)) << "after SetHeightmapResolution";
    t.SetHeight(4, 4, 0.5f);
    EXPECT_TRUE(MatchesUncached(t)) << "after a bump on the new grid";
}

// On a tilted plane every sample has the plane's normal, so every blend of them is that normal too:
// anywhere on the terrain, edges included, the normal is (-dh/dx, 1, -dh/dz) normalised.
TEST(TerrainNormalsCache, APlaneHasThePlanesNormalEverywhere) {
    TerrainData t;
    t.SetHeightmapResolution(9);
    t.SetSize({16, 4, 8});  // 2 units between samples along x, 1 along z
    for (int z = 0; z < 9; ++z)
        for (int x = 0; x < 9; ++x)
            t.SetHeight(x, z, 0.02f * x + 0.05f * z);
    // Heights in world units rise 0.08 per sample along x (over 2 units) and 0.2 per sample along z.
    const Vector3 n{-0.04f, 1.0f, -0.2f};
    const Vector3 want = n / n.magnitude();
    for (float u : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f})
        for (float v : {0.0f, 0.31f, 0.5f, 1.0f}) {
            const Vector3 got = t.GetInterpolatedNormal(u, v);
            EXPECT_LT((got - want).magnitude(), 1e-5f) << "at (" << u << ", " << v << ")";
        }
}

TEST(TerrainNormalsCache, CopiesKeepTheirOwnNormals) {
    TerrainData a = Bumpy(9, 5);
    const Vector3 before = a.GetInterpolatedNormal(0.5f, 0.5f);
    TerrainData b = a;
    b.SetHeight(4, 4, 1.0f);
    EXPECT_TRUE(MatchesUncached(b));
    EXPECT_TRUE(SameBits(a.GetInterpolatedNormal(0.5f, 0.5f), before));
    EXPECT_TRUE(MatchesUncached(a));
    a = b;
    EXPECT_TRUE(MatchesUncached(a));
}

TEST(TerrainNormalsCache, ReadsFromSeveralThreadsAfterAnEditAgree) {
    TerrainData t = Bumpy(65, 9);
    t.GetInterpolatedNormal(0.5f, 0.5f);
    t.SetHeight(20, 30, 0.0f);
    // The first reads after the edit race to refresh the cache.
    constexpr int kReads = 4096;
    std::vector<Vector3> got(kReads);
    jobs::ParallelFor(kReads, 16, [&](int i) {
        const float u = static_cast<float>(i % 64) / 63.0f, v = static_cast<float>(i / 64) / 63.0f;
        got[size_t(i)] = t.GetInterpolatedNormal(u, v);
    });
    const TerrainData fresh = Rebuilt(t);
    for (int i = 0; i < kReads; ++i) {
        const float u = static_cast<float>(i % 64) / 63.0f, v = static_cast<float>(i / 64) / 63.0f;
        ASSERT_TRUE(SameBits(got[size_t(i)], fresh.GetInterpolatedNormal(u, v))) << i;
    }
}

TEST(TerrainData, HeightsRevisionBumpsOnEveryHeightWriteOnly) {
    TerrainData t;
    t.SetHeightmapResolution(9);
    uint64_t last = t.heightsRevision();
    auto bumped = [&] {
        const bool b = t.heightsRevision() != last;
        last = t.heightsRevision();
        return b;
    };
    t.SetHeight(1, 1, 0.5f);
    EXPECT_TRUE(bumped()) << "SetHeight";
    t.SetHeights(0, 0, Grid2D<float>(2, 2, 0.1f));
    EXPECT_TRUE(bumped()) << "SetHeights";
    t.SetHeightmapResolution(17);
    EXPECT_TRUE(bumped()) << "resolution resets the heights";
    t.SetHeight(-1, 3, 0.5f);
    t.SetHeights(40, 40, Grid2D<float>(2, 2, 0.1f));
    EXPECT_FALSE(bumped()) << "writes that land outside the map change nothing";
    t.GetHeights(0, 0, 4, 4);
    t.GetInterpolatedNormal(0.3f, 0.3f);
    t.SetHoles(0, 0, Grid2D<bool>(1, 1, false));
    t.SetAlphamaps(0, 0, AlphamapBlock(1, 1, 1));
    EXPECT_FALSE(bumped()) << "reads, holes and splat maps are not height writes";
}

}  // namespace
}  // namespace af
