/*
 * Turns gestures into a queue of frames, each a list of input events that may be empty. Gestures
 * append at the back; Emit posts and removes the front frame, one per call. The held flag and
 * position describe the finger at the end of the queue, which may be ahead of what was emitted.
 */
#include "autoplay/pointer_driver.h"

#include <cmath>

#include "platform/input/input_system.h"

namespace af {

std::vector<InputEvent>& PointerDriver::NextFrame() {
    frames_.emplace_back();
    return frames_.back();
}

void PointerDriver::Tap(Vector2 at) {
    // A kept press is lifted first, in a frame of its own, so the tap's down never follows another
    // down.
    if (held_) Release();
    NextFrame().push_back(InputEvent::Down(at));
    NextFrame();  // held one whole frame, as a quick finger is
    NextFrame().push_back(InputEvent::Up(at));
    position_ = at;
}

void PointerDriver::Hold(Vector2 at, int frames) {
    PressAndKeep(at);
    // The press already fills one frame: 50 gives the down frame, 49 empty ones, then the up.
    Wait(frames > 1 ? frames - 1 : 0);
    Release();
}

void PointerDriver::PressAndKeep(Vector2 at) {
    NextFrame().push_back(held_ ? InputEvent::Move(at) : InputEvent::Down(at));
    held_ = true;
    position_ = at;
}

void PointerDriver::Release() {
    if (!held_) return;
    NextFrame().push_back(InputEvent::Up(position_));
    held_ = false;
}

void PointerDriver::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        NextFrame();
}

void PointerDriver::Drag(const std::vector<Vector2>& path, int frames) {
    if (path.empty()) return;
    PressAndKeep(path.front());
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i)
        length += (path[i] - path[i - 1]).magnitude();
    const int steps = frames > 0 ? frames : 1;
    for (int k = 1; k <= steps; ++k) {
        // Walk the polyline to arc length k/steps of the whole.
        float want = length * static_cast<float>(k) / static_cast<float>(steps);
        // Stays at the last point when rounding carries the distance past the final segment, or
        // when the path has no length.
        Vector2 at = path.back();
        for (size_t i = 1; i < path.size(); ++i) {
            const float seg = (path[i] - path[i - 1]).magnitude();
            if (want <= seg && seg > 0) {
                at = path[i - 1] + (path[i] - path[i - 1]) * (want / seg);
                break;
            }
            want -= seg;
        }
        NextFrame().push_back(InputEvent::Move(at));
        position_ = at;
    }
    Release();
}

void PointerDriver::Emit(InputSystem& input) {
    if (frames_.empty()) return;
    for (const InputEvent& e : frames_.front())
        input.Queue(e);
    // An empty frame is removed too, which is how a wait passes.
    frames_.pop_front();
}

}  // namespace af
