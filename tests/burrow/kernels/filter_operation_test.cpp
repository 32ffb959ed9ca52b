// Smooth and BETA_Sharpen: neighbour reads across chunk and terrain borders, snapshots.
#include <gtest/gtest.h>

#include <cmath>

#include "burrow/kernels/voxel_chunk.h"
#include "burrow/kernels/voxel_kernel_modification_job.h"
#include "flat_terrain_host.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"

namespace burrow {
namespace {

using aftest::FlatTerrainHost;
using aftest::VoxelAt;

// A job over chunk `c` with neighbours from `sys`, like DoKernelOperation fills it.
VoxelKernelModificationJob JobFor(FlatTerrainHost& sys, VoxelChunk& c) {
    VoxelKernelModificationJob job;
    job.SizeVox = c.sizeVox;
    job.SizeOfMesh = c.sizeOfMesh;
    job.SizeVox2 = c.sizeVox * c.sizeVox;
    job.LowInd = c.sizeVox - 3;
    job.Voxels = c.voxelArray;
    for (int sx = -1; sx <= 1; ++sx)
        for (int sy = -1; sy <= 1; ++sy)
            for (int sz = -1; sz <= 1; ++sz)
                if (sx || sy || sz)
                    job.Neighbor(sx, sy, sz) =
                        VoxelChunk::LoadVoxelsView(sys, c.chunkPosition + Vector3i(sx, sy, sz));
    return job;
}

TEST(GetVoxelAt, MapsBorderLayersToTheNeighbours) {
    FlatTerrainHost sys;
    VoxelChunk& c = sys.Chunk({0, 1, 0});
    VoxelChunk& right = sys.Chunk({1, 1, 0});
    VoxelChunk& below = sys.Chunk({0, 0, 0});
    right.voxelArray[VoxelAt(right, 1, 4, 5)].Value = 111.0f;
    right.voxelArray[VoxelAt(right, 2, 4, 5)].Value = 222.0f;
    below.voxelArray[VoxelAt(below, 3, 31, 6)].Value = 333.0f;
    c.voxelArray[VoxelAt(c, 33, 4, 5)].Value = -1.0f;  // own last layer is not what x = 33 reads
    const VoxelKernelModificationJob job = JobFor(sys, c);
    EXPECT_EQ(job.GetVoxelAt(33, 4, 5).Value, 111.0f);  // SizeOfMesh + 1 -> neighbour layer 1
    EXPECT_EQ(job.GetVoxelAt(34, 4, 5).Value, 222.0f);
    EXPECT_EQ(job.GetVoxelAt(3, -1, 6).Value, 333.0f);  // -1 -> neighbour layer LowInd = 31
    EXPECT_EQ(job.GetVoxelAt(32, 4, 5).Value, c.voxelArray[VoxelAt(c, 32, 4, 5)].Value);
}

TEST(GetVoxelAt, MissingChunksAtTheTerrainEdgeReadZero) {
    FlatTerrainHost sys;
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    const VoxelKernelModificationJob job = JobFor(sys, c);
    EXPECT_LT(job.NeighborVoxelsL__.size(), 2u);
    for (Vector3i p : {Vector3i(-1, 5, 5), Vector3i(5, -1, 5), Vector3i(5, 5, -1), Vector3i(-1, -1, -1),
                       Vector3i(33, 5, 5)}) {
        const Voxel v = job.GetVoxelAt(p.x, p.y, p.z);
        EXPECT_EQ(v.Value, 0.0f);
        EXPECT_EQ(v.properties, 0u);
    }
    EXPECT_EQ(VoxelChunk::LoadVoxels(sys, {-1, 0, 0}).size(), 1u);
}

TEST(Smooth, AtTheTerrainEdgeAveragesWithZeros) {
    FlatTerrainHost sys(10.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    // A dug voxel in the chunk's first layer, next to the missing chunk at x - 1.
    Voxel& v = c.voxelArray[VoxelAt(c, 0, 4, 6)];
    v.Value = 2.0f;
    v.SetAlteration(Voxel::FarBelowSurface);
    float sum = 0.0f;  // same order as the filter: x, then y, then z; x = -1 reads zeros
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int k = -1; k <= 1; ++k)
                sum += i < 0 ? 0.0f : c.voxelArray[VoxelAt(c, i, 4 + j, 6 + k)].Value;
    const float expected = af::Mathf::Lerp(2.0f, sum / 27.0f, 0.5f);

    c.DoOperation(BrushType::Sphere, ActionType::Smooth, 0.5f, {0, 4, 6}, 1.5f, 0, false, 0, false, false);
    const Voxel out = c.voxelArray[VoxelAt(c, 0, 4, 6)];
    EXPECT_FLOAT_EQ(out.Value, expected);
    EXPECT_EQ(out.Alteration(), Voxel::FarBelowSurface);  // still airier than the terrain (tv -6), and far
    ASSERT_EQ(sys.cutter.calls.size(), 1u);
    EXPECT_TRUE(sys.cutter.calls[0].cut);  // filters only ever cut
    EXPECT_EQ(sys.persisted, 1);
}

TEST(Smooth, UntouchedGroundStaysAsItIsAndMarksTheMargin) {
    FlatTerrainHost sys(10.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    const std::vector<Voxel> before = c.voxelArray;
    c.DoOperation(BrushType::Sphere, ActionType::Smooth, 1.0f, {16, 10, 16}, 2.0f, 0, false, 0, false, false);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(c.voxelArray[i].Value, before[i].Value);
        EXPECT_LE(c.voxelArray[i].Alteration(), Voxel::OnSurface);
    }
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 16, 3, 18)].Alteration(), Voxel::OnSurface);
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 16, 3, 25)].Alteration(), Voxel::Unaltered);
}

TEST(Sharpen, PushesAnAlteredVoxelAwayFromItsNeighbours) {
    FlatTerrainHost sys(20.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    // A dug pocket deep underground: the centre voxel is airier than its faces.
    Voxel& v = c.voxelArray[VoxelAt(c, 10, 5, 10)];
    v.Value = 1.0f;
    v.SetAlteration(Voxel::FarBelowSurface);
    // Its faces hold the terrain value -15: n = 7 * 1 + 90 = 97 > max(2, 4), out of bounds, so it is kept.
    c.DoOperation(BrushType::Sphere, ActionType::BETA_Sharpen, 1.0f, {10, 5, 10}, 1.5f, 0, false, 0, false,
                  false);
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 10, 5, 10)].Value, 1.0f);

    // A voxel slightly above its neighbours' values gets sharpened to n within bounds.
    FlatTerrainHost sys2(20.0f);
    VoxelChunk& d = sys2.Chunk({0, 0, 0});
    for (int i = 9; i <= 11; ++i)
        for (int j = 4; j <= 6; ++j)
            for (int k = 9; k <= 11; ++k) {
                Voxel& w = d.voxelArray[VoxelAt(d, i, j, k)];
                w.Value = 1.0f;
                w.SetAlteration(Voxel::FarBelowSurface);
            }
    d.voxelArray[VoxelAt(d, 10, 5, 10)].Value = 1.4f;  // n = 9.8 - 6 = 3.8 <= max(2.8, 4): inside the bounds
    d.DoOperation(BrushType::Sphere, ActionType::BETA_Sharpen, 0.5f, {10, 5, 10}, 0.5f, 0, false, 0, false,
                  false);
    EXPECT_FLOAT_EQ(d.voxelArray[VoxelAt(d, 10, 5, 10)].Value,
                    af::Mathf::Lerp(1.4f, 7.0f * 1.4f - 6.0f, 0.5f));
    EXPECT_EQ(d.voxelArray[VoxelAt(d, 9, 5, 10)].Value, 1.0f);  // outside the 0.5 brush
}

TEST(Snapshots, LaterChunksReadEarlierOnesAsTheyWereBeforeTheModification) {
    FlatTerrainHost sys(10.0f);
    VoxelChunk& a = sys.Chunk({0, 0, 0});
    VoxelChunk& b = sys.Chunk({1, 0, 0});
    for (int y = 0; y < 34; ++y)
        for (int z = 0; z < 34; ++z) {
            Voxel& v = a.voxelArray[VoxelAt(a, 31, y, z)];
            v.Value += 3.0f;
            v.SetAlteration(Voxel::FarBelowSurface);
        }
    const std::vector<Voxel> aBefore = a.voxelArray;
    const af::Vector3 p(32, 9, 16);  // on the shared border
    a.DoOperation(BrushType::Sphere, ActionType::Smooth, 1.0f, p - a.worldPosition, 3.0f, 0, false, 0, false,
                  false);
    ASSERT_NE(a.voxelArray, aBefore);
    EXPECT_EQ(VoxelChunk::LoadVoxels(sys, {0, 0, 0}), aBefore);  // the snapshot

    // b's filter sees a's layer 31 through the snapshot, exactly as in a fresh run against aBefore.
    FlatTerrainHost ref(10.0f);
    VoxelChunk& ra = ref.Chunk({0, 0, 0});
    VoxelChunk& rb = ref.Chunk({1, 0, 0});
    ra.voxelArray = aBefore;
    rb.DoOperation(BrushType::Sphere, ActionType::Smooth, 1.0f, p - rb.worldPosition, 3.0f, 0, false, 0,
                   false, false);
    b.DoOperation(BrushType::Sphere, ActionType::Smooth, 1.0f, p - b.worldPosition, 3.0f, 0, false, 0, false,
                  false);
    EXPECT_EQ(b.voxelArray, rb.voxelArray);

    a.PrepareKernelOperation();
    EXPECT_TRUE(a.voxelArrayBeforeSmooth.empty());
    EXPECT_EQ(VoxelChunk::LoadVoxels(sys, {0, 0, 0}), a.voxelArray);
}

TEST(CrossTerrain, NeighbourTerrainChunksAreReadThroughTheirSystem) {
    FlatTerrainHost left(10.0f, 65, 64.0f, {-64, 0, 0});
    FlatTerrainHost right(10.0f, 65, 64.0f, {0, 0, 0});
    right.left = &left;
    VoxelChunk& far = left.Chunk({1, 0, 0});  // world x -32 .. 0
    far.voxelArray[5].Value = 42.0f;
    const std::vector<Voxel> seen = VoxelChunk::LoadVoxels(right, {-1, 0, 0});
    ASSERT_EQ(seen.size(), far.voxelArray.size());
    EXPECT_EQ(seen[5].Value, 42.0f);
}

TEST(CrossTerrain, InconsistentNeighbourIsLoggedAndReadsZero) {
    FlatTerrainHost self(10.0f, 65, 64.0f, {0, 0, 0});
    FlatTerrainHost wrong(10.0f, 65, 64.0f,
                          {500, 0, 0});  // claims to be the left neighbour but lies elsewhere
    self.left = &wrong;
    af::log::StartCapture();
    const std::vector<Voxel> seen = VoxelChunk::LoadVoxels(self, {-1, 0, 0});
    af::log::StopCapture();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Value, 0.0f);
    EXPECT_TRUE(af::log::CapturedContains("should always belong to neighbor"));
}

}  // namespace
}  // namespace burrow
