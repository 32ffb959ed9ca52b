/*
 * Checks how a chunk's voxels are filled from one ground height per column, and how they are
 * refreshed when the terrain changes. A value is the voxel's height minus the ground height, so it
 * is negative below ground; voxels are stored with z running fastest, then y, then x. The batch
 * functions are compared with their jobs run one index at a time, so a faster walk must still give
 * the same result.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "burrow/generation/voxel_generation_job.h"
#include "platform/jobs/jobs.h"

namespace burrow {
namespace {

constexpr int kSv = 34;

// The two slopes differ in size and sign, so mixing up x and z would give wrong heights.
std::vector<float> Heights() {
    std::vector<float> h(kSv * kSv);
    for (int x = 0; x < kSv; ++x)
        for (int z = 0; z < kSv; ++z)
            h[size_t(x * kSv + z)] = 20.0f + 0.37f * float(x) - 0.21f * float(z);
    return h;
}

TEST(GenerateVoxels, TerrainValuesWithNoProperties) {
    const std::vector<float> h = Heights();
    std::vector<Voxel> voxels;
    ASSERT_TRUE(GenerateVoxels(h, kSv, 32, voxels));
    ASSERT_EQ(voxels.size(), size_t(kSv * kSv * kSv));
    for (int x = 0; x < kSv; x += 5)
        for (int y = 0; y < kSv; y += 3)
            for (int z = 0; z < kSv; z += 4) {
                const Voxel& v = voxels[size_t(x * kSv * kSv + y * kSv + z)];
                // The third argument is the height of layer 0: at x = y = z = 0 the value is 32 -
                // 20 = 12, which is air.
                EXPECT_EQ(v.Value, float(32 + y) - h[size_t(x * kSv + z)]);
                EXPECT_EQ(v.properties, 0u);
            }
}

TEST(GenerateVoxels, VoxelOnTheSurfaceIsZeroAndOutside) {
    std::vector<float> h(kSv * kSv, 10.0f);
    std::vector<Voxel> voxels;
    ASSERT_TRUE(GenerateVoxels(h, kSv, 0, voxels));
    // Layer 10 meets the ground at 10 and gives 0, while layer 9 gives -1 and is solid.
    const Voxel& on = voxels[size_t(3 * kSv * kSv + 10 * kSv + 3)];
    EXPECT_EQ(on.Value, 0.0f);
    EXPECT_FALSE(on.IsInside());
    EXPECT_TRUE(voxels[size_t(3 * kSv * kSv + 9 * kSv + 3)].IsInside());
}

TEST(GenerateVoxels, RefusesHeightsOfTheWrongSize) {
    std::vector<float> h(10, 0.0f);
    std::vector<Voxel> voxels(3, Voxel(5.0f));
    EXPECT_FALSE(GenerateVoxels(h, kSv, 0, voxels));
    // The marker voxels survive, so the size check must come before the output is resized.
    EXPECT_EQ(voxels.size(), 3u);
    EXPECT_FALSE(RefreshVoxels(h, kSv, 0, voxels));
}

TEST(GenerationJobs, SlabWalkMatchesPerIndexRuleOnAnyThreadCount) {
    const std::vector<float> h = Heights();
    std::vector<Voxel> plain(size_t(kSv * kSv * kSv), Voxel(99.0f, 0x12345678u));
    const VoxelGenerationJob job{-64, kSv, kSv * kSv, h, plain};
    for (int i = 0; i < kSv * kSv * kSv; ++i)
        job.Execute(i);
    for (int threads : {1, 2, 8}) {
        af::jobs::SetThreadCount(threads);
        // A different fill from the plain array, so a voxel that the batch skipped would differ in
        // the byte comparison.
        std::vector<Voxel> fast(plain.size(), Voxel(1.0f, 7u));
        ASSERT_TRUE(GenerateVoxels(h, kSv, -64, fast));
        EXPECT_EQ(std::memcmp(fast.data(), plain.data(), plain.size() * sizeof(Voxel)), 0) << threads;
    }
    // The thread count outlives this test; without the reset later tests would run with 8.
    af::jobs::SetThreadCount(0);
}

TEST(RefreshVoxels, OnlyUnalteredValuesFollowTheTerrain) {
    const std::vector<float> old(kSv * kSv, 8.0f);
    const std::vector<float> now = Heights();
    std::vector<Voxel> voxels;
    ASSERT_TRUE(GenerateVoxels(old, kSv, 0, voxels));
    // Cycling through 32 textures and 6 codes mixes voxels that must follow the terrain with
    // voxels that must not.
    for (size_t i = 0; i < voxels.size(); ++i) {
        voxels[i].SetFirstTextureIndex(uint32_t(i % 32));
        voxels[i].SetAlteration(uint32_t(i % 6));
    }
    std::vector<Voxel> fresh;
    ASSERT_TRUE(GenerateVoxels(now, kSv, 0, fresh));
    std::vector<Voxel> plain = voxels;
    const VoxelRefreshJob job{0, kSv, kSv * kSv, now, plain};
    for (int i = 0; i < kSv * kSv * kSv; ++i)
        job.Execute(i);

    const std::vector<Voxel> before = voxels;
    ASSERT_TRUE(RefreshVoxels(now, kSv, 0, voxels));
    EXPECT_EQ(voxels, plain);
    for (size_t i = 0; i < voxels.size(); ++i) {
        EXPECT_EQ(voxels[i].properties, before[i].properties);  // textures and codes untouched
        // Codes below NearBelowSurface take the value of a fresh generation; from there up the dug
        // value is kept.
        if (before[i].Alteration() < Voxel::NearBelowSurface)
            EXPECT_EQ(voxels[i].Value, fresh[i].Value);
        else
            EXPECT_EQ(voxels[i].Value, before[i].Value);
    }
}

}  // namespace
}  // namespace burrow
