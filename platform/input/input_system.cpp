/*
 * Turns queued events into touch, key and focus state for one frame. ApplyFrame polls the sources,
 * clears what lasted a single frame, then hands the queue to Apply event by event; the accessors
 * read the touches and key bits that result. Apply returns false when an event would hide a change
 * made earlier in the same frame, and that event and those behind it then wait, which keeps their
 * order.
 */
#include "platform/input/input_system.h"

#include <algorithm>

namespace af {
namespace {
// Bits of one entry in keys_. A key holds kHeld | kDownNow = 3 in the frame it goes down, 1 while
// it stays down, 4 in the frame it goes up and 0 after that.
constexpr uint8_t kHeld = 1, kDownNow = 2, kUpNow = 4;
}

void InputSystem::AddSource(std::shared_ptr<InputSource> source) {
    if (source) sources_.push_back(std::move(source));
}

void InputSystem::RemoveSource(const InputSource* source) {
    std::erase_if(sources_, [source](const auto& s) { return s.get() == source; });
}

Touch* InputSystem::FindTouch(int id) {
    for (auto& t : touches_)
        if (t.pointerId == id) return &t;
    return nullptr;
}

void InputSystem::ApplyFrame(World& world) {
    const int64_t frame = world.time().frameCount();
    if (appliedFrame_ == frame) return;
    // Marked before the sources are polled, so a source that calls ApplyFrame from its Poll
    // returns above instead of recursing.
    appliedFrame_ = frame;
    frame_ = frame;

    // Copy: a source may add or remove sources while polling.
    auto sources = sources_;
    for (auto& s : sources)
        s->Poll(*this, frame);
    // Sources are asked only after being polled, so the last events of a finished one are already
    // in the queue when it is dropped.
    std::erase_if(sources_, [](const auto& s) { return s->finished(); });

    // Last frame's endings are gone; what stays is stationary until it moves.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (auto& k : keys_)
        k &= kHeld;
    focusLost_ = false;

    if (recording_ && recordStart_ < 0) recordStart_ = frame;
    std::vector<InputEvent> pending;
    pending.swap(queue_);
    size_t i = 0;
    for (; i < pending.size(); ++i) {
        // A down, an up and another down of one pointer queued together take three frames: the up
        // waits while the touch is Began, the second down while it is Ended.
        if (!Apply(pending[i])) break;
        // Stores the frame an event took effect, not the one it was queued in: with a start at
        // frame 100, an event applied in frame 103 is stored as 3.
        if (recording_) record_.entries.push_back({frame - recordStart_, pending[i]});
    }
    // The rest waits for the next frame, ahead of anything queued meanwhile.
    queue_.insert(queue_.begin(), pending.begin() + static_cast<long>(i), pending.end());
}

bool InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown: {
            Touch* t = FindTouch(e.pointerId);
            if (t && t->phase == TouchPhase::Ended) return false;  // down again after an up: next frame
            if (t) {                                               // already down: a move
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // A touch that is still Began keeps that phase when it moves; otherwise
                // pointerDown would miss the press.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            } else {
                touches_.push_back({e.pointerId, e.position, {}, TouchPhase::Began, frame_});
            }
            lastPosition_ = e.position;
            return true;
        }
        case T::PointerMove: {
            // Without a touch this is a hover, which changes lastPosition_ and nothing else.
            if (Touch* t = FindTouch(e.pointerId)) {
                if (t->phase == TouchPhase::Ended) return false;
                // Moves within a frame add up: from x 10 to 14 and then to 20 gives a delta of 4 +
                // 6 = 10.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            }
            lastPosition_ = e.position;
            return true;
        }
        case T::PointerUp: {
            Touch* t = FindTouch(e.pointerId);
            if (!t) return true;  // an up without a down (focus came back mid-press): ignore
            if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            lastPosition_ = e.position;
            return true;
        }
        case T::KeyDown: {
            auto idx = static_cast<size_t>(e.key);
            // Keys without a slot are dropped by returning true. False would put the event back at
            // the head of the queue each frame and block everything behind it.
            if (idx == 0 || idx >= std::size(keys_)) return true;
            uint8_t& k = keys_[idx];
            if (k & kUpNow) return false;
            // A repeated down of a held key changes nothing, so keyboard auto-repeat does not
            // raise kDownNow again.
            if (!(k & kHeld)) k |= kHeld | kDownNow;
            return true;
        }
        case T::KeyUp: {
            auto idx = static_cast<size_t>(e.key);
            if (idx == 0 || idx >= std::size(keys_)) return true;
            uint8_t& k = keys_[idx];
            if (k & kDownNow) return false;
            if (k & kHeld) k = kUpNow;
            return true;
        }
        case T::FocusLost:
            if (hasFocus_) {
                hasFocus_ = false;
                focusLost_ = true;
                EndAllTouches();
            }
            return true;
        case T::FocusGained:
            hasFocus_ = true;
            return true;
    }
    return true;
}

// Does not wait a frame as Apply does for a normal release: a touch that began this frame turns
// Ended at once, and a key at 3 becomes 4, so its down is not seen.
void InputSystem::EndAllTouches() {
    for (auto& t : touches_)
        t.phase = TouchPhase::Ended;
    for (auto& k : keys_)
        if (k & kHeld) k = kUpNow;
}

// An ended touch stays listed for its last frame, so a second finger already down becomes primary
// one frame after the first lifts, without a new pointerDown. For touches begun in the same frame
// the one listed first wins.
const Touch* InputSystem::primary() const {
    const Touch* best = nullptr;
    for (auto& t : touches_)
        if (!best || t.beganFrame < best->beganFrame) best = &t;
    return best;
}

bool InputSystem::pointerDown() const {
    const Touch* t = primary();
    return t && t->phase == TouchPhase::Began;
}

bool InputSystem::pointerHeld() const {
    const Touch* t = primary();
    return t && t->phase != TouchPhase::Ended;
}

bool InputSystem::pointerUp() const {
    const Touch* t = primary();
    return t && t->phase == TouchPhase::Ended;
}

Vector2 InputSystem::pointerPosition() const {
    const Touch* t = primary();
    return t ? t->position : lastPosition_;
}

Vector2 InputSystem::pointerDelta() const {
    const Touch* t = primary();
    return t ? t->deltaPosition : Vector2{};
}

// The result points into touches_, which ApplyFrame changes, so it must not be kept for the next
// frame.
const Touch* InputSystem::GetTouch(int index) const {
    return index >= 0 && index < touchCount() ? &touches_[static_cast<size_t>(index)] : nullptr;
}

bool InputSystem::GetKey(KeyCode key) const {
    auto i = static_cast<size_t>(key);
    return i < std::size(keys_) && (keys_[i] & kHeld);
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    auto i = static_cast<size_t>(key);
    return i < std::size(keys_) && (keys_[i] & kDownNow);
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    auto i = static_cast<size_t>(key);
    return i < std::size(keys_) && (keys_[i] & kUpNow);
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(std::begin(keys_), std::end(keys_), [](uint8_t k) { return (k & kDownNow) != 0; });
}

void InputSystem::StartRecording() {
    recording_ = true;
    record_ = {};
    recordStart_ = -1;  // the next frame applied is frame 0 of the recording
}

InputRecording InputSystem::StopRecording() {
    recording_ = false;
    return std::move(record_);
}

}  // namespace af
