#pragma once
// A plain worker pool running numbered batches; the calling thread joins in and the call returns when
// every batch ran. Used instead of oneTBB in sanitizer builds (see jobs.cpp). One job holds the
// workers at a time; a job started meanwhile (another thread, or a batch) runs on its own caller.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace af::jobs {

class ThreadPool {
public:
    explicit ThreadPool(int threads);
    ~ThreadPool();
    // A plain function and context pointer rather than std::function: no allocation per job.
    using BatchFn = void (*)(void* context, int batch);
    void Run(int batches, BatchFn fn, void* context);
    template <class F>
    void Run(int batches, F& f) {
        Run(
            batches, [](void* c, int b) { (*static_cast<F*>(c))(b); }, &f);
    }

private:
    void Worker();
    int Drain(BatchFn fn, void* context, int batches);

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::vector<std::thread> workers_;
    BatchFn fn_ = nullptr;
    void* context_ = nullptr;
    int batches_ = 0;
    std::atomic<int> next_{0};
    int done_ = 0;
    int active_ = 0;  // workers inside the current job; Run returns only when none is left
    int generation_ = 0;
    bool quit_ = false;
    std::atomic<bool> busy_{false};  // a job holds the workers; later ones run inline
};

}  // namespace af::jobs
