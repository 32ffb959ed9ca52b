#pragma once
// Hands work from other threads to the main thread: a worker posts a function, the world runs it at
// the start of its next frame (before any behaviour's Start or Update), in posting order.
//
//   auto poster = world.System<MainThreadQueue>().poster();   // on the main thread
//   std::thread([poster] { ...; poster.Post([] { /* main thread */ }); });
//
// A poster may outlive the world: posts after the world is gone are dropped.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/world.h"

namespace af {

class MainThreadQueue : public WorldSystem {
public:
    class Poster {
    public:
        Poster() = default;
        // Thread-safe.
        void Post(std::function<void()> fn) const;

    private:
        friend class MainThreadQueue;
        struct Shared;
        explicit Poster(std::weak_ptr<Shared> s) : shared_(std::move(s)) {}
        std::weak_ptr<Shared> shared_;
    };

    MainThreadQueue();
    Poster poster() const { return Poster(shared_); }
    void Post(std::function<void()> fn) const { poster().Post(std::move(fn)); }

    // Runs everything posted so far (also called by the frame loop).
    void Drain();
    void BeginFrame(World&) override { Drain(); }

private:
    std::shared_ptr<Poster::Shared> shared_;
};

struct MainThreadQueue::Poster::Shared {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
};

}  // namespace af
