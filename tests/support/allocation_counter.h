#pragma once
// Counts heap allocations (every form of operator new) while a counter is alive. A test binary that
// uses it links the `af_allocation_counter` object library, which replaces the global operator
// new/delete pair with a counting malloc/free; outside a counting scope the hook costs one relaxed load.
//
//   aftest::AllocationCounter counted;     // counting starts at zero
//   system.DoTheHotThing();
//   EXPECT_EQ(counted.anyThread(), 0);
//
// The hook still counts in sanitizer builds, but there the sanitizer runtime sits under the allocator
// and ThreadSanitizer builds run jobs on a plain thread pool that allocates per parallel loop; a test
// whose zero depends on those checks `aftest::kSanitizerBuild`. Only one counter may be alive at a time.

namespace aftest {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations made on any thread since the counter was made.
    long anyThread() const;
    // Allocations made on the thread that made the counter.
    long thisThread() const;
};

// Built with AddressSanitizer or ThreadSanitizer (gcc's macros or clang's feature test).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
#else
inline constexpr bool kSanitizerBuild = false;
#endif

}  // namespace aftest
