#include "platform/core/routine.h"

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {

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
