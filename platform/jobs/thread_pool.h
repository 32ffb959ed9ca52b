#pragma once
// A plain worker pool running numbered batches; the calling thread joins in and the call returns when
// every batch ran. Used instead of oneTBB in sanitizer builds (see jobs.cpp).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace af::jobs {

class ThreadPool {
public:
    explicit ThreadPool(int threads);
    ~ThreadPool();
    void Run(int batches, const std::function<void(int)>& batch);

private:
    void Worker();
    int Drain(const std::function<void(int)>& job, int batches);

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::vector<std::thread> workers_;
    const std::function<void(int)>* job_ = nullptr;
    int batches_ = 0;
    std::atomic<int> next_{0};
    int done_ = 0;
    int active_ = 0;  // workers inside the current job; Run returns only when none is left
    int generation_ = 0;
    bool quit_ = false;
};

}  // namespace af::jobs
