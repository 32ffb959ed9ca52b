// Brush distance formulas against their geometric meaning, and the hole-vote neighbourhood.
#include <gtest/gtest.h>

#include <cmath>

#include "burrow/kernels/voxel_chunk.h"
#include "burrow/kernels/voxel_modification_job.h"
#include "flat_terrain_host.h"
#include "game_dig.h"

namespace burrow {
namespace {

VoxelModificationJob Brush(BrushType b, float radius, float coneHeight = 0, bool upsideDown = false) {
    VoxelModificationJob job;
    job.Brush = b;
    job.Center = {10, 10, 10};
    job.Radius = radius;
    job.RadiusWithMargin = radius + 2.0f;
    job.ConeHeight = coneHeight;
    job.UpsideDown = upsideDown;
    job.PostConstruct();
    return job;
}

TEST(BrushDistances, ShapesAndMargins) {
    struct Case {
        BrushType brush;
        af::Vector3 offset;  // from the centre
        float dist, flat;
    };
    const Case cases[] = {
        {BrushType::Sphere, {1, 1, 0}, 3.0f - std::sqrt(2.0f), 5.0f - 1.0f},
        {BrushType::Sphere, {0, -4, 0}, -1.0f, 5.0f},    // below the ball, inside the margin column
        {BrushType::HalfSphere, {0, 1, 0}, 1.0f, 5.0f},  // capped by the flat face through the centre
        {BrushType::HalfSphere, {0, -1, 0}, -1.0f, 5.0f},
        {BrushType::HalfSphere, {0, 2.5f, 0}, 0.5f, 5.0f},
        {BrushType::RoundedCube, {2.5f, -2.5f, 2.5f}, 0.5f, 2.5f},  // corners are not rounded
        {BrushType::RoundedCube, {4, 0, 0}, -1.0f, 1.0f},           // square margin
    };
    for (const Case& c : cases) {
        const VoxelModificationJob job = Brush(c.brush, 3.0f);
        const BrushDistances d = job.Distances(job.Center + c.offset);
        EXPECT_NEAR(d.dist, c.dist, 1e-5f) << int(c.brush) << " " << c.offset;
        EXPECT_NEAR(d.flat, c.flat, 1e-5f) << int(c.brush) << " " << c.offset;
    }
}

TEST(BrushDistances, StalagmiteConeAndItsMirror) {
    // Height 8, radius 4: tip 7.6 above the centre, base 0.4 below it, half-angle atan(0.5).
    for (bool upsideDown : {false, true}) {
        const float s = upsideDown ? -1.0f : 1.0f;
        const VoxelModificationJob job = Brush(BrushType::Stalagmite, 4.0f, 8.0f, upsideDown);
        EXPECT_NEAR(job.coneAngle, std::atan(0.5), 1e-12);
        auto dist = [&](float dx, float dy) {
            return job.Distances(job.Center + af::Vector3(dx, s * dy, 0)).dist;
        };
        EXPECT_GT(dist(0, 3), 0.0f);     // on the axis between base and tip
        EXPECT_GT(dist(1.5f, 3), 0.0f);  // 4.6 below the tip: the cone is 2.3 wide there
        EXPECT_LT(dist(2.5f, 3), 0.0f);
        EXPECT_LT(dist(0, 8), 0.0f);   // above the tip
        EXPECT_LT(dist(0, -1), 0.0f);  // below the base
        EXPECT_NEAR(job.Distances(job.Center + af::Vector3(1, s * 3, 0)).flat, 6.0f - 1.0f, 1e-5f);
    }
    EXPECT_EQ(Brush(BrushType::Stalagmite, 4.0f, 0.05f).coneAngle, 0.0);
}

TEST(HoleVotes, FinerHoleMapWidensTheNeighbourhood) {
    aftest::FlatTerrainHost sys(10.2f);
    sys.grid.holeMapScale = {0.5f, 1.0f, 0.5f};  // two hole cells per voxel column: CutSize (2, 2)
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    aftest::GameDig(c, {1, 10, 6});
    ASSERT_EQ(sys.cutter.calls.size(), 1u);
    const std::vector<int>& holes = sys.cutter.calls[0].holes;
    for (int cz = 0; cz < 32; ++cz)
        for (int cx = 0; cx < 32; ++cx) {
            // Column (1, 6) votes for x in [-1, 3) clipped to the chunk, z in [4, 8).
            const bool voted = cx >= 0 && cx < 3 && cz >= 4 && cz < 8;
            EXPECT_EQ(holes[size_t(cx + cz * 32)], voted ? 1 : 0) << cx << "," << cz;
        }
}

}  // namespace
}  // namespace burrow
