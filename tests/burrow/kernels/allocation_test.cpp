// A dig must not touch the heap once its scratch exists: counted with a global operator new hook.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "burrow/kernels/voxel_chunk.h"
#include "fake_burrow_system.h"
#include "platform/jobs/jobs.h"

// The replacement pair below is malloc/free on both sides; GCC cannot see that across inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};         // on any thread
thread_local long t_callerAllocations = 0;  // on the thread that counts
}  // namespace

// The replacement pairs malloc with free on purpose; GCC cannot see that once it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        ++t_callerAllocations;
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace burrow {
namespace {

struct Counts {
    long anyThread;
    long caller;
};

Counts AllocationsDuringDigs(int threads) {
    af::jobs::SetThreadCount(threads);
    testing::FakeBurrowSystem sys(10.0f);
    sys.cutter.record = false;
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    auto dig = [&](float x) {
        c.DoOperation(BrushType::Sphere, ActionType::Dig, 4.0f, {x, 9.8f, 12.0f}, 0.7f, 0, false, 1, false,
                      false);
    };
    dig(5.0f);  // warms the scratch and the worker pool
    dig(6.0f);
    g_allocations = 0;
    t_callerAllocations = 0;
    g_counting = true;
    for (int i = 0; i < 10; ++i)
        dig(7.0f + float(i));
    g_counting = false;
    af::jobs::SetThreadCount(0);
    EXPECT_EQ(sys.cutter.count, 12);
    return {g_allocations.load(), t_callerAllocations};
}

TEST(Allocations, NonePerDigAfterTheFirst) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    // Sanitizer builds swap the allocator and, under ThreadSanitizer, the job backend.
    GTEST_SKIP() << "allocation counts are only meaningful in a plain build";
#endif
    // One thread: the whole job runs here, so every allocation of the kernel would be seen.
    EXPECT_EQ(AllocationsDuringDigs(1).anyThread, 0);
    // Several threads: the same slab code runs on the pool's workers. The pool itself may allocate
    // once in a worker the first time that worker joins, so only the calling thread is held to zero.
    EXPECT_EQ(AllocationsDuringDigs(4).caller, 0);
}

}  // namespace
}  // namespace burrow
