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

int ThreadPool::Drain(BatchFn fn, void* context, int batches) {
    int ran = 0;
    for (int b; (b = next_.fetch_add(1)) < batches;) {
        fn(context, b);
        ++ran;
    }
    return ran;
}

void ThreadPool::Worker() {
    int seen = 0;
    for (;;) {
        BatchFn fn;
        void* context;
        int batches;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || (generation_ != seen && fn_); });
            if (quit_) return;
            seen = generation_;
            fn = fn_;
            context = context_;
            batches = batches_;
            ++active_;
        }
        int ran = Drain(fn, context, batches);
        std::lock_guard lock(mutex_);
        done_ += ran;
        --active_;
        if (done_ == batches_ && active_ == 0) finished_.notify_all();
    }
}

void ThreadPool::Run(int batches, BatchFn fn, void* context) {
    // The workers serve one job at a time. A job that arrives while another runs (from a second
    // thread, or from inside one of its batches) runs its batches on the calling thread instead of
    // taking over the shared slots mid-job, which would lose batches or leave a caller waiting forever.
    if (busy_.exchange(true, std::memory_order_acquire)) {
        for (int b = 0; b < batches; ++b)
            fn(context, b);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        fn_ = fn;
        context_ = context;
        batches_ = batches;
        next_.store(0);
        done_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    int ran = Drain(fn, context, batches);
    std::unique_lock lock(mutex_);
    done_ += ran;
    finished_.wait(lock, [&] { return done_ == batches_ && active_ == 0; });
    fn_ = nullptr;
    context_ = nullptr;
    busy_.store(false, std::memory_order_release);
}

}  // namespace af::jobs
