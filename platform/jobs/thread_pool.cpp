#include "platform/jobs/thread_pool.h"

namespace af::jobs {

ThreadPool::ThreadPool(int threads) {
    for (int i = 1; i < threads; ++i)
        workers_.emplace_back([this] { Worker(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_)
        t.join();
}

int ThreadPool::Drain(const std::function<void(int)>& job, int batches) {
    int ran = 0;
    for (int b; (b = next_.fetch_add(1)) < batches;) {
        job(b);
        ++ran;
    }
    return ran;
}

void ThreadPool::Worker() {
    int seen = 0;
    for (;;) {
        const std::function<void(int)>* job;
        int batches;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || (generation_ != seen && job_); });
            if (quit_) return;
            seen = generation_;
            job = job_;
            batches = batches_;
            ++active_;
        }
        int ran = Drain(*job, batches);
        std::lock_guard lock(mutex_);
        done_ += ran;
        --active_;
        if (done_ == batches_ && active_ == 0) finished_.notify_all();
    }
}

void ThreadPool::Run(int batches, const std::function<void(int)>& batch) {
    {
        std::lock_guard lock(mutex_);
        job_ = &batch;
        batches_ = batches;
        next_.store(0);
        done_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    int ran = Drain(batch, batches);
    std::unique_lock lock(mutex_);
    done_ += ran;
    finished_.wait(lock, [&] { return done_ == batches_ && active_ == 0; });
    job_ = nullptr;
}

}  // namespace af::jobs
