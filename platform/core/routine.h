#pragma once
// Stepwise routines on C++20 coroutines, advanced once per frame after the behaviours' Update.
//
//   Routine Loading() {            // a member function of a Behaviour
//       co_await NextFrame{};       // resume on the next frame
//       co_await WaitSeconds{0.5f}; // scaled time
//       co_await WaitUntil{[this] { return ready_; }};
//       co_await Step();            // a nested routine; resumes when it finishes
//   }
//   StartRoutine(Loading());
//
// A routine runs at once until its first wait (so it may finish inside StartRoutine). A wait set
// during a frame is first checked on the next frame. Routines stop when their behaviour is destroyed
// or its object deactivated. Write routines as member or free functions taking parameters by value;
// never as a capturing lambda (the closure dies before the routine resumes).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace af {

class Routine {
public:
    enum class Wait { None, Frame, Seconds, RealSeconds, Until, While, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double remaining = 0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;
        int64_t setFrame = -1;
        bool failed = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames come from a small per-thread cache of freed frames: a routine started every
        // frame (a dig held down) then allocates nothing once its first frames were made.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }

    // Runs until the first wait (used by StartRoutine). Returns true when finished.
    bool Begin();
    // One frame's check: resumes if the wait is over. Returns true when finished.
    bool Tick(int64_t frame, float deltaTime, float unscaledDeltaTime);

    // Awaiting a routine runs it as a nested step.
    auto operator co_await() && noexcept;

private:
    static bool TickHandle(Handle h, int64_t frame, float dt, float udt);
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
int64_t CurrentFrame();
template <class F>
struct SetWait {
    F apply;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        apply(p);
        p.setFrame = CurrentFrame();
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::Wait::Frame;
        h.promise().setFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame by which `seconds` of scaled time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::Wait::Seconds;
        h.promise().remaining = seconds;
        h.promise().setFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Unscaled time (keeps running while the time scale is 0).
struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::Wait::RealSeconds;
        h.promise().remaining = seconds;
        h.promise().setFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Checked once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::Wait::Until;
        h.promise().condition = std::move(condition);
        h.promise().setFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::Wait::While;
        h.promise().condition = std::move(condition);
        h.promise().setFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

inline auto Routine::operator co_await() && noexcept {
    struct Awaiter {
        Routine child;
        bool await_ready() { return child.Begin(); }
        void await_suspend(Handle parent) {
            parent.promise().wait = Wait::Child;
            parent.promise().child = child.h_;
            parent.promise().setFrame = -1;  // the child's own wait decides
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{std::move(*this)};
}

// Identifies a started routine; reads as not running once it finished or was stopped.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace af
