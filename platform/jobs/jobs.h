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

// Work that a frame spreads over several frames by a time budget (the digging engine's asynchronous
// modifications) is done whole in its first frame while this is set, so headless games and replays
// step the same way however loaded the machine is. SetUpGame sets it for headless games.
void SetFixedTimeBudgets(bool fixed);
bool FixedTimeBudgets();

// Creates the worker threads now (they are otherwise started by the first parallel call), so the
// first split job of a scene, such as the first dig, does not pay for starting them. Call it while
// a scene loads.
void WarmUp();

// Runs body(begin, end) for each batch [begin, end) of `batch` consecutive indices in [0, count).
void ParallelForBatches(int count, int batch, const std::function<void(int begin, int end)>& body);

// Work this small is not split: waking a worker and joining it costs more than a second core saves.
// Measured on the dig site's machine: a chunk dig of 10 us took 13 us on two threads, three mesh
// levels of one small dig 37 us against 48 us; a 1.9 ms chunk smooth took 1.2 ms.
constexpr double kMinParallelMicroseconds = 50.0;

// The same batches as ParallelForBatches, run in order on the calling thread when the caller's
// estimate of the whole call on one thread is below kMinParallelMicroseconds.
void ParallelForBatches(int count, int batch, double estimatedMicroseconds,
                        const std::function<void(int begin, int end)>& body);

// A task handed to a worker while the caller goes on, joined by Wait (or the destructor):
//
//   TaskGroup cooks;
//   cooks.Run(&CookCollider, &chunkData);   // the caller carries on with other work
//   cooks.Wait();                           // chunkData is complete and the caller's again
//
// With one thread the task runs at once on the caller. Waiting may run a task nobody has picked up
// yet on the caller. A task writes only what nothing else touches until Wait returns; its context
// must live until then. No allocation of ours per task. One thread uses a group at a time.
class TaskGroup {
public:
    using TaskFn = void (*)(void* context);
    TaskGroup();
    ~TaskGroup();
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    void Run(TaskFn task, void* context);
    void Wait();
    // A task was run and not waited for yet.
    bool pending() const { return pending_; }

private:
    struct Impl;
    Impl* impl_ = nullptr;  // made on the first task handed to a worker
    bool pending_ = false;
};

template <class F>
void ParallelFor(int count, int batch, double estimatedMicroseconds, F&& body) {
    ParallelForBatches(count, batch, estimatedMicroseconds, [&body](int begin, int end) {
        for (int i = begin; i < end; ++i)
            body(i);
    });
}

template <class F>
void ParallelFor(int count, int batch, F&& body) {
    ParallelForBatches(count, batch, [&body](int begin, int end) {
        for (int i = begin; i < end; ++i)
            body(i);
    });
}

}  // namespace af::jobs
