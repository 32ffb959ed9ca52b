// Building a chunk's meshes again allocates nothing: job buffers, staging arrays and weight lists are
// pooled, and a mesh refilled with the same amount of data keeps its storage. Counted with a global
// operator new hook (only while a test asks for it).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "burrow/meshing/chunk_mesher.h"
#include "mesh_test_support.h"
#include "platform/jobs/jobs.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// The replacement pairs malloc with free on purpose; GCC cannot see that once it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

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
    testing::TestChunk c;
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
            g_allocations = 0;
            g_counting = true;
            for (int round = 0; round < 3; ++round)
                for (int i = 0; i < 3; ++i)
                    BuildVisualMesh(c.Source(), 1 << i, meshes[i]);
            g_counting = false;
            EXPECT_EQ(g_allocations.load(), 0)
                << "material " << static_cast<int>(type) << ", " << threads << " threads";
            EXPECT_GT(meshes[0].triangleCount(), 0);
        }
    }
    af::jobs::SetThreadCount(0);
}

}  // namespace
}  // namespace burrow
