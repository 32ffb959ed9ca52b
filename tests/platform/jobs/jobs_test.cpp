#include "platform/jobs/jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

namespace af {
namespace {

class JobsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { jobs::SetThreadCount(GetParam()); }
    void TearDown() override { jobs::SetThreadCount(0); }
};

TEST_P(JobsTest, BatchesAreExactAndCoverEveryIndexOnce) {
    const int count = 1000, batch = 64;
    std::mutex m;
    std::set<std::pair<int, int>> batches;
    std::vector<std::atomic<int>> hits(count);
    jobs::ParallelForBatches(count, batch, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            hits[i].fetch_add(1);
        std::lock_guard lock(m);
        batches.emplace(begin, end);
    });
    ASSERT_EQ(batches.size(), 16u);  // ceil(1000 / 64)
    int expectBegin = 0;
    for (auto [b, e] : batches) {
        EXPECT_EQ(b, expectBegin);
        EXPECT_EQ(e, std::min(b + batch, count));
        expectBegin = e;
    }
    for (auto& h : hits)
        EXPECT_EQ(h.load(), 1);
}

TEST_P(JobsTest, SumOverAMillionIndicesWithAtomicCounter) {
    const int count = 1'000'000;
    std::atomic<int64_t> sum{0};
    jobs::ParallelForBatches(count, 4096, [&](int begin, int end) {
        int64_t local = 0;
        for (int i = begin; i < end; ++i)
            local += i;
        sum.fetch_add(local);
    });
    EXPECT_EQ(sum.load(), int64_t(count) * (count - 1) / 2);
}

TEST_P(JobsTest, EmptyAndDegenerateRanges) {
    int calls = 0;
    jobs::ParallelFor(0, 16, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
    std::atomic<int> n{0};
    jobs::ParallelFor(5, 0, [&](int) { n++; });  // batch 0 means one batch
    EXPECT_EQ(n.load(), 5);
}

// Work estimated below the threshold keeps its exact batches but runs them in order on the caller.
TEST_P(JobsTest, SmallWorkRunsOnTheCallerInOrder) {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::pair<int, int>> batches;  // no lock: only the caller may append
    bool elsewhere = false;
    jobs::ParallelForBatches(100, 16, jobs::kMinParallelMicroseconds / 2, [&](int begin, int end) {
        elsewhere |= std::this_thread::get_id() != caller;
        batches.emplace_back(begin, end);
    });
    EXPECT_FALSE(elsewhere);
    ASSERT_EQ(batches.size(), 7u);
    for (size_t i = 0; i < batches.size(); ++i)
        EXPECT_EQ(batches[i], std::make_pair(int(i) * 16, std::min(int(i) * 16 + 16, 100)));

    std::vector<std::atomic<int>> hits(1000);
    jobs::ParallelFor(1000, 10, jobs::kMinParallelMicroseconds * 2, [&](int i) { hits[size_t(i)]++; });
    for (auto& h : hits)
        EXPECT_EQ(h.load(), 1);
}

// The caller goes on while the task runs; Wait hands the task's results back. The task waits for a
// go-ahead the caller gives only after its own work, so with workers it really runs beside the caller
// (or inside Wait, when no worker took it), and with one thread at once inside Run.
TEST_P(JobsTest, ATaskRunsBesideTheCallerUntilWaitJoinsIt) {
    struct Work {
        std::atomic<bool> goAhead{false};
        int result = 0;  // written by the task only
    } work;
    jobs::TaskGroup group;
    const bool oneThread = GetParam() == 1;
    work.goAhead = oneThread;  // run at once: there is nobody to wait for the caller
    group.Run(
        [](void* c) {
            Work& w = *static_cast<Work*>(c);
            while (!w.goAhead.load())
                std::this_thread::yield();
            w.result = 42;
        },
        &work);
    EXPECT_EQ(group.pending(), !oneThread);
    if (oneThread) {
        EXPECT_EQ(work.result, 42);
    }
    work.goAhead = true;
    group.Wait();
    EXPECT_FALSE(group.pending());
    EXPECT_EQ(work.result, 42);
    // A group going out of scope joins what it still runs.
    int late = 0;
    {
        jobs::TaskGroup scoped;
        scoped.Run([](void* c) { *static_cast<int*>(c) = 7; }, &late);
    }
    EXPECT_EQ(late, 7);
}

INSTANTIATE_TEST_SUITE_P(Threads, JobsTest, ::testing::Values(1, 2, 8));

TEST(Jobs, ChangingTheThreadCountDuringAJobLetsItFinish) {
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        for (int i = 0; !stop.load(); ++i)
            jobs::SetThreadCount(2 + i % 3);
    });
    const int count = 4096;
    for (int round = 0; round < 200; ++round) {
        std::atomic<int64_t> sum{0};
        jobs::ParallelFor(count, 64, [&](int i) { sum.fetch_add(i); });
        ASSERT_EQ(sum.load(), int64_t(count) * (count - 1) / 2) << "round " << round;
    }
    stop = true;
    changer.join();
    jobs::SetThreadCount(0);
}

}  // namespace
}  // namespace af
