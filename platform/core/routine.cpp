#include "platform/core/routine.h"

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // AddressSanitizer is to see every frame's own life
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif

// Routines still alive when their thread ends (a world kept in a static) are freed after the cache is
// gone; a trivially destructible flag outlives it and sends them to the plain allocator.
thread_local bool t_framesGone = false;

// Freed routine frames by size class (64-byte steps up to 2 KiB), a few of each, for reuse on this
// thread. Frames are plain operator new memory, so one freed on another thread is simply kept there.
class FrameCache {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 32;
    static constexpr int kPerClass = 8;

    ~FrameCache() {
        t_framesGone = true;
        for (auto& c : free_)
            for (int i = 0; i < c.count; ++i)
                ::operator delete(c.frames[i]);
    }
    static std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

    void* Take(std::size_t size) {
        const std::size_t k = ClassOf(size);
        if (k < kClasses && free_[k].count > 0) return free_[k].frames[--free_[k].count];
        return ::operator new(k < kClasses ? (k + 1) * kStep : size);
    }
    void Give(void* frame, std::size_t size) {
        const std::size_t k = ClassOf(size);
        if (k < kClasses && free_[k].count < kPerClass) {
            free_[k].frames[free_[k].count++] = frame;
            return;
        }
        ::operator delete(frame);
    }

private:
    struct Class {
        void* frames[kPerClass];
        int count = 0;
    };
    Class free_[kClasses];
};

thread_local FrameCache t_frames;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (!kPoolFrames || t_framesGone) return ::operator new(size);
    return t_frames.Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!kPoolFrames || t_framesGone) {
        ::operator delete(frame);
        return;
    }
    t_frames.Give(frame, size);
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        log::Get("routine")->error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        log::Get("routine")->error("routine stopped by an unknown exception");
    }
}

namespace detail {
int64_t CurrentFrame() {
    World* w = World::CurrentOrNull();
    return w ? w->time().frameCount() : 0;
}
}  // namespace detail

bool Routine::Begin() {
    if (!h_) return true;
    if (!h_.done()) h_.resume();
    return h_.done();
}

bool Routine::Tick(int64_t frame, float dt, float udt) {
    if (!h_) return true;
    return TickHandle(h_, frame, dt, udt);
}

bool Routine::TickHandle(Handle h, int64_t frame, float dt, float udt) {
    if (h.done()) return true;
    auto& p = h.promise();
    if (p.wait != Wait::Child && p.setFrame == frame) return false;  // set this frame: wait for the next
    bool ready = false;
    switch (p.wait) {
        case Wait::None:
        case Wait::Frame:
            ready = true;
            break;
        case Wait::Seconds:
            p.remaining -= dt;
            ready = p.remaining <= 1e-6;
            break;
        case Wait::RealSeconds:
            p.remaining -= udt;
            ready = p.remaining <= 1e-6;
            break;
        case Wait::Until:
            ready = !p.condition || p.condition();
            break;
        case Wait::While:
            ready = !p.condition || !p.condition();
            break;
        case Wait::Child:
            ready = TickHandle(p.child, frame, dt, udt);
            break;
    }
    if (!ready) return false;
    p.wait = Wait::None;
    p.condition = nullptr;
    p.child = {};
    h.resume();
    return h.done();
}

}  // namespace af
