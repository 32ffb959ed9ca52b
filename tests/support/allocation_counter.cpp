/*
 * Sends the replaced operator new and delete forms to malloc and free, and tallies allocations on
 * the way. Each new form passes through Count, which returns at once until a counter's constructor
 * raises the shared flag; one allocation on the marked thread then raises both totals. Deletes are
 * not counted. The flag and totals belong to the whole process, so overlapping counters would
 * reset and stop each other.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};        // on any thread
std::atomic<long> g_callerAllocations{0};  // on the counting thread
thread_local bool t_isCaller = false;

void Count() {
    if (!g_counting.load(std::memory_order_relaxed)) return;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (t_isCaller) g_callerAllocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t n) {
    // Counted before the memory is requested, so a failed allocation counts as well.
    Count();
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t align) {
    Count();
    // The size is rounded up to a multiple of a: 40 bytes at alignment 32 become (40 + 31) / 32 *
    // 32 = 64.
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

// The replacements pair malloc with free on purpose; GCC cannot see that once it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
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
// Memory from aligned_alloc is released by plain free, so the alignment can be ignored.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace aftest {

AllocationCounter::AllocationCounter() {
    t_isCaller = true;
    g_allocations = 0;
    g_callerAllocations = 0;
    // Raised after the totals are cleared, so an allocation on another thread cannot be counted
    // and then wiped.
    g_counting = true;
}

// Must run on the thread that ran the constructor, because t_isCaller is thread_local and would
// otherwise stay set there.
AllocationCounter::~AllocationCounter() {
    g_counting = false;
    t_isCaller = false;
}

long AllocationCounter::anyThread() const {
    return g_allocations.load();
}

long AllocationCounter::thisThread() const {
    return g_callerAllocations.load();
}

}  // namespace aftest
