#pragma once
// Data-parallel jobs on worker threads (oneTBB).
//
// Usage: jobs::ParallelFor(count, batch, [&](int i) { out[i] = f(in[i]); });
// The call blocks until every index ran. Work is handed out in batches of exactly `batch` indices
// (the last batch may be shorter); each batch runs on one thread, in index order. Workers must write
// only their own elements; shared counters use std::atomic. The thread cap comes from
// jobs::SetThreadCount (the --threads flag); 1 runs everything inline on the calling thread.
#include <functional>

namespace af::jobs {

// 0 = one thread per hardware core. Takes effect for the next ParallelFor.
void SetThreadCount(int threads);
int ThreadCount();

// Runs body(begin, end) for each batch [begin, end) of `batch` consecutive indices in [0, count).
void ParallelForBatches(int count, int batch, const std::function<void(int begin, int end)>& body);

template <class F>
void ParallelFor(int count, int batch, F&& body) {
    ParallelForBatches(count, batch, [&body](int begin, int end) {
        for (int i = begin; i < end; ++i)
            body(i);
    });
}

}  // namespace af::jobs
