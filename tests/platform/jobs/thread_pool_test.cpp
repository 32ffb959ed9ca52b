// The plain worker pool behind ParallelFor in sanitizer builds: jobs started from two threads at once,
// or from inside a running batch, still run every batch of every job exactly once.
#include "platform/jobs/thread_pool.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace af::jobs {
namespace {

constexpr int kBatches = 32;

// Runs `rounds` jobs of kBatches batches, each batch counting itself.
void RunRounds(ThreadPool& pool, int rounds, std::array<std::atomic<int>, kBatches>& hits) {
    for (int r = 0; r < rounds; ++r) {
        auto body = [&hits](int b) { hits[b].fetch_add(1); };
        pool.Run(kBatches, body);
    }
}

TEST(ThreadPool, JobsFromTwoThreadsAtOnceEachRunEveryBatchOnce) {
    ThreadPool pool(4);
    const int rounds = 300;
    std::array<std::atomic<int>, kBatches> a{}, b{};
    std::thread other([&] { RunRounds(pool, rounds, b); });
    RunRounds(pool, rounds, a);
    other.join();
    for (int i = 0; i < kBatches; ++i) {
        EXPECT_EQ(a[i].load(), rounds) << "batch " << i;
        EXPECT_EQ(b[i].load(), rounds) << "batch " << i;
    }
}

TEST(ThreadPool, AJobStartedInsideABatchRunsToTheEnd) {
    ThreadPool pool(4);
    std::array<std::atomic<int>, kBatches> outer{}, inner{};
    auto body = [&](int b) {
        outer[b].fetch_add(1);
        if (b == 0) {
            auto nested = [&inner](int i) { inner[i].fetch_add(1); };
            pool.Run(kBatches, nested);
        }
    };
    pool.Run(kBatches, body);
    for (int i = 0; i < kBatches; ++i) {
        EXPECT_EQ(outer[i].load(), 1) << "batch " << i;
        EXPECT_EQ(inner[i].load(), 1) << "batch " << i;
    }
}

}  // namespace
}  // namespace af::jobs
