#include "platform/jobs/jobs.h"

#ifndef AF_JOBS_STD_THREADS
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>
#endif

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef AF_JOBS_STD_THREADS
#include "platform/jobs/thread_pool.h"
#endif

namespace af::jobs {
namespace {
#ifdef AF_JOBS_STD_THREADS
// Sanitizer builds: oneTBB is not instrumented, so ThreadSanitizer cannot see its synchronisation and
// reports its internals. The same batches on our own pool keep the callers' code checkable.
using Arena = ThreadPool;
#else
using Arena = tbb::task_arena;
#endif
std::mutex g_mutex;
int g_threads = 0;
std::shared_ptr<Arena> g_arena;

// Shared, so a SetThreadCount on another thread cannot destroy the arena under a running job: the job
// keeps its arena to the end and the next one gets the new size.
std::shared_ptr<Arena> GetArena() {
    std::lock_guard lock(g_mutex);
    if (!g_arena) {
        int n =
            g_threads > 0 ? g_threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        g_arena = std::make_shared<Arena>(n);
    }
    return g_arena;
}
}  // namespace

void SetThreadCount(int threads) {
    std::lock_guard lock(g_mutex);
    g_threads = threads < 0 ? 0 : threads;
    g_arena.reset();
}

int ThreadCount() {
    std::lock_guard lock(g_mutex);
    return g_threads > 0 ? g_threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

namespace {
std::atomic<bool> g_fixedBudgets{false};
}  // namespace

void SetFixedTimeBudgets(bool fixed) {
    g_fixedBudgets = fixed;
}

bool FixedTimeBudgets() {
    return g_fixedBudgets;
}

void WarmUp() {
    const int threads = ThreadCount();
    if (threads <= 1) return;
    // One batch per thread, each waiting a moment for the others so that every worker takes one;
    // at most 2 ms, so a busy machine cannot hold a scene load here.
    std::atomic<int> arrived{0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    ParallelForBatches(threads, 1, [&](int, int) {
        arrived.fetch_add(1);
        while (arrived.load() < threads && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    });
}

void ParallelForBatches(int count, int batch, const std::function<void(int, int)>& body) {
    if (count <= 0) return;
    if (batch <= 0) batch = count;
    const int batches = (count + batch - 1) / batch;
    auto runBatch = [&](int b) {
        int begin = b * batch;
        int end = begin + batch < count ? begin + batch : count;
        body(begin, end);
    };
    if (batches == 1 || ThreadCount() == 1) {
        for (int b = 0; b < batches; ++b)
            runBatch(b);
        return;
    }
#ifdef AF_JOBS_STD_THREADS
    GetArena()->Run(batches, runBatch);
#else
    // A grain size does not give exact batches, so iterate over batch indices instead.
    std::shared_ptr<Arena> arena = GetArena();
    arena->execute([&] {
        tbb::parallel_for(
            tbb::blocked_range<int>(0, batches, 1),
            [&](const tbb::blocked_range<int>& r) {
                for (int b = r.begin(); b != r.end(); ++b)
                    runBatch(b);
            },
            tbb::simple_partitioner());
    });
#endif
}

void ParallelForBatches(int count, int batch, double estimatedMicroseconds,
                        const std::function<void(int, int)>& body) {
    if (estimatedMicroseconds >= kMinParallelMicroseconds) {
        ParallelForBatches(count, batch, body);
        return;
    }
    if (count <= 0) return;
    if (batch <= 0) batch = count;
    for (int begin = 0; begin < count; begin += batch)
        body(begin, begin + batch < count ? begin + batch : count);
}

#ifdef AF_JOBS_STD_THREADS
// Sanitizer builds: each task gets a thread of its own, so ThreadSanitizer sees it run beside the
// caller as it would on a worker.
struct TaskGroup::Impl {
    std::vector<std::thread> threads;
};
#else
struct TaskGroup::Impl {
    std::shared_ptr<Arena> arena;  // the arena the pending tasks run in
    tbb::task_group group;
};
#endif

TaskGroup::TaskGroup() = default;

TaskGroup::~TaskGroup() {
    Wait();
    delete impl_;
}

void TaskGroup::Run(TaskFn task, void* context) {
    if (ThreadCount() == 1) {
        task(context);
        return;
    }
    if (!impl_) impl_ = new Impl;
#ifdef AF_JOBS_STD_THREADS
    impl_->threads.emplace_back(task, context);
#else
    std::shared_ptr<Arena> arena = GetArena();
    // A new thread count since the last task: the pending ones finish in their own arena first.
    if (pending_ && impl_->arena != arena) Wait();
    impl_->arena = std::move(arena);
    // Enqueued rather than spawned: a worker is woken for it at once, where a spawned task would wait
    // in the caller's own pool, which the caller leaves, until a worker came looking for work.
    impl_->arena->enqueue(impl_->group.defer([task, context] { task(context); }));
#endif
    pending_ = true;
}

void TaskGroup::Wait() {
    if (!pending_) return;
#ifdef AF_JOBS_STD_THREADS
    for (std::thread& t : impl_->threads)
        t.join();
    impl_->threads.clear();
#else
    impl_->arena->execute([&] { impl_->group.wait(); });
#endif
    pending_ = false;
}

}  // namespace af::jobs
