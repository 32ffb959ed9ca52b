// A chunk whose surface needs more than the 65,532-entry buffers: nothing is written past them, the
// build logs one line naming the chunk and returns what fit.
#include <gtest/gtest.h>

#include <random>

#include "burrow/meshing/chunk_mesher.h"
#include "burrow/meshing/native_collections_pool.h"
#include "mesh_test_support.h"
#include "platform/jobs/jobs.h"
#include "platform/log/log.h"

namespace burrow {
namespace {

using aftest::TestChunk;

// White noise: every voxel altered, inside or outside at random, so nearly every cell is crossed.
TestChunk WhiteNoiseChunk() {
    TestChunk c;
    c.chunkPosition = {1, -2, 3};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (Voxel& v : c.voxels) {
        v = Voxel(value(rng));
        v.SetAlteration(Voxel::NearBelowSurface);
    }
    return c;
}

int CountLines(std::string_view text) {
    int n = 0;
    for (const std::string& line : af::log::Captured())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

TEST(BufferLimits, WhiteNoiseChunkStopsAtTheBuffers) {
    const TestChunk c = WhiteNoiseChunk();
    for (int threads : {1, 2, 8}) {
        af::jobs::SetThreadCount(threads);
        af::log::StartCapture();
        const ExtractionResult r = Extract(c.Source(), 1, 0, true, true);
        af::log::StopCapture();
        EXPECT_TRUE(r.overflowed);
        // Whichever buffer ran out is full; the other holds what was written before.
        EXPECT_TRUE(r.vertexCount == MarchingCubesJob::Out::Size ||
                    r.indexCount == MarchingCubesJob::Out::Size)
            << r.vertexCount << " vertices, " << r.indexCount << " indices";
        EXPECT_LE(r.vertexCount, MarchingCubesJob::Out::Size);
        EXPECT_LE(r.indexCount, MarchingCubesJob::Out::Size);
        EXPECT_EQ(r.indexCount % 3, 0);
        EXPECT_GT(r.indexCount, 0);
        EXPECT_EQ(CountLines("Chunk_1_-2_3"), 1) << threads << " threads";
        const MarchingCubesJob::Out& out = NativeCollectionsPool::Instance().GetMCOut();
        for (int i = 0; i < r.indexCount; ++i) {
            ASSERT_GE(out.outTriangles[i], 0);
            ASSERT_LT(out.outTriangles[i], r.vertexCount);
        }

        // The mesh built so far is still a valid mesh.
        af::Mesh mesh;
        af::log::StartCapture();
        ASSERT_TRUE(BuildVisualMesh(c.Source(), 1, mesh));
        af::log::StopCapture();
        EXPECT_GT(mesh.vertexCount(), 30000);
        EXPECT_LE(mesh.vertexCount(), MarchingCubesJob::Out::Size);
        EXPECT_LE(mesh.indexCount(), MarchingCubesJob::Out::Size);
    }
    af::jobs::SetThreadCount(0);
}

// The coarser levels of the same chunk fit, and so does the next ordinary chunk: the limit is per
// build.
TEST(BufferLimits, LaterBuildsAreUnaffected) {
    const TestChunk noise = WhiteNoiseChunk();
    af::log::StartCapture();
    EXPECT_TRUE(Extract(noise.Source(), 1, 0, true, true).overflowed);
    const ExtractionResult coarse = Extract(noise.Source(), 4, 0, true, true);
    TestChunk plain;
    plain.FlatTerrain(16.5f);
    plain.DigSphere({16, 16, 16}, 4, 4);
    const ExtractionResult ordinary = Extract(plain.Source(), 1, 0, true, true);
    af::log::StopCapture();
    EXPECT_FALSE(coarse.overflowed);
    EXPECT_FALSE(ordinary.overflowed);
    EXPECT_GT(ordinary.indexCount, 0);
    EXPECT_EQ(CountLines("mesh buffers"), 1);
}

}  // namespace
}  // namespace burrow
