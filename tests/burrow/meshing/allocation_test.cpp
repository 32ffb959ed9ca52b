// Building a chunk's meshes again allocates nothing: job buffers, staging arrays and weight lists are
// pooled, and a mesh refilled with the same amount of data keeps its storage.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "burrow/meshing/chunk_mesher.h"
#include "mesh_test_support.h"
#include "platform/jobs/jobs.h"

namespace burrow {
namespace {

#if defined(__SANITIZE_THREAD__)
// The ThreadSanitizer build runs jobs on a plain thread pool that allocates per parallel loop; only
// the single-thread path (no pool involved) says something about the mesher there.
constexpr int kThreadCounts[] = {1};
#else
constexpr int kThreadCounts[] = {1, 2};
#endif

TEST(MeshAllocations, RebuildingAChunksLevelsAllocatesNothing) {
    aftest::TestChunk c;
    c.FlatTerrain(16.2f);
    c.LinearAlphamaps({513, 513}, {0, 0}, {40, 40}, 8);
    c.DigSphere({16, 16, 16}, 0.7f, 4);
    for (TerrainMaterialType type :
         {TerrainMaterialType::Standard, TerrainMaterialType::HighDefinitionPipeline,
          TerrainMaterialType::TangentTerrainShader}) {
        c.materialType = type;
        for (int threads : kThreadCounts) {
            af::jobs::SetThreadCount(threads);
            af::Mesh meshes[3];
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(BuildVisualMesh(c.Source(), 1 << i, meshes[i]));
            long allocations = 0;
            {
                aftest::AllocationCounter counted;
                for (int round = 0; round < 3; ++round)
                    for (int i = 0; i < 3; ++i)
                        BuildVisualMesh(c.Source(), 1 << i, meshes[i]);
                allocations = counted.anyThread();
            }
            EXPECT_EQ(allocations, 0)
                << "material " << static_cast<int>(type) << ", " << threads << " threads";
            EXPECT_GT(meshes[0].triangleCount(), 0);
        }
    }
    af::jobs::SetThreadCount(0);
}

}  // namespace
}  // namespace burrow
