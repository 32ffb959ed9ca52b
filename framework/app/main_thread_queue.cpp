/*
 * Posts append to a mutex-guarded list that Drain empties and runs.
 */
#include "framework/app/main_thread_queue.h"

namespace af {

MainThreadQueue::MainThreadQueue() : shared_(std::make_shared<Poster::Shared>()) {}

void MainThreadQueue::Poster::Post(std::function<void()> fn) const {
    auto s = shared_.lock();
    if (!s || !fn) return;
    std::lock_guard lock(s->mutex);
    s->items.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> items;
    {
        std::lock_guard lock(shared_->mutex);
        // Swapping the list out lets functions run without the lock, so one may post again; that
        // work waits for the next Drain.
        items.swap(shared_->items);
    }
    for (auto& fn : items)
        fn();
}

}  // namespace af
