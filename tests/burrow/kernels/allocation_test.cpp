// A dig must not touch the heap once its scratch exists.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "burrow/kernels/voxel_chunk.h"
#include "flat_terrain_host.h"
#include "game_dig.h"
#include "platform/jobs/jobs.h"

namespace burrow {
namespace {

struct Counts {
    long anyThread;
    long caller;
};

Counts AllocationsDuringDigs(int threads) {
    af::jobs::SetThreadCount(threads);
    aftest::FlatTerrainHost sys(10.0f);
    sys.cutter.record = false;
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    aftest::GameDig(c, {5.0f, 9.8f, 12.0f});  // warms the scratch and the worker pool
    aftest::GameDig(c, {6.0f, 9.8f, 12.0f});
    Counts counts{};
    {
        aftest::AllocationCounter counted;
        for (int i = 0; i < 10; ++i)
            aftest::GameDig(c, {7.0f + float(i), 9.8f, 12.0f});
        counts = {counted.anyThread(), counted.thisThread()};
    }
    af::jobs::SetThreadCount(0);
    EXPECT_EQ(sys.cutter.count, 12);
    return counts;
}

TEST(Allocations, NonePerDigAfterTheFirst) {
    // Sanitizer builds swap the allocator and, under ThreadSanitizer, the job backend.
    if (aftest::kSanitizerBuild) GTEST_SKIP() << "allocation counts are only meaningful in a plain build";
    // One thread: the whole job runs here, so every allocation of the kernel would be seen.
    EXPECT_EQ(AllocationsDuringDigs(1).anyThread, 0);
    // Several threads: the same slab code runs on the pool's workers. The pool itself may allocate
    // once in a worker the first time that worker joins, so only the calling thread is held to zero.
    EXPECT_EQ(AllocationsDuringDigs(4).caller, 0);
}

}  // namespace
}  // namespace burrow
