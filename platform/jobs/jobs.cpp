#include "platform/jobs/jobs.h"

#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <memory>
#include <mutex>
#include <thread>

namespace af::jobs {
namespace {
std::mutex g_mutex;
int g_threads = 0;
std::unique_ptr<tbb::task_arena> g_arena;

tbb::task_arena& Arena() {
    std::lock_guard lock(g_mutex);
    if (!g_arena) {
        int n =
            g_threads > 0 ? g_threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        g_arena = std::make_unique<tbb::task_arena>(n);
    }
    return *g_arena;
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
    // A grain size does not give exact batches, so iterate over batch indices instead.
    Arena().execute([&] {
        tbb::parallel_for(
            tbb::blocked_range<int>(0, batches, 1),
            [&](const tbb::blocked_range<int>& r) {
                for (int b = r.begin(); b != r.end(); ++b)
                    runBatch(b);
            },
            tbb::simple_partitioner());
    });
}

}  // namespace af::jobs
