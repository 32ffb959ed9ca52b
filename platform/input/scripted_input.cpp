/*
 * Feeds an InputSystem from a script built in code or from a recording. The script is a list of
 * frames, each holding a list of events; the builder calls append to it and return the script so
 * that they chain, and a Poll queues one frame's events. A remembered position per pointer lets a
 * release or a move start where the pointer was left.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>

namespace af {

ScriptedInput& ScriptedInput::Attach(World& world) {
    auto s = std::make_shared<ScriptedInput>();
    // Taken before the shared pointer is moved into the input system. Callers must not use the
    // reference once that source has been dropped there.
    ScriptedInput& ref = *s;
    world.System<InputSystem>().AddSource(std::move(s));
    return ref;
}

// A pointer not seen before gets a default position. The reference points into a vector, so a call
// with another new id may invalidate it.
Vector2& ScriptedInput::Cursor(int pointerId) {
    for (auto& [id, p] : cursors_)
        if (id == pointerId) return p;
    cursors_.emplace_back(pointerId, Vector2{});
    return cursors_.back().second;
}

ScriptedInput& ScriptedInput::Press(Vector2 at, int pointerId) {
    Cursor(pointerId) = at;
    frames_.push_back({InputEvent::Down(at, pointerId)});
    return *this;
}

ScriptedInput& ScriptedInput::Release(int pointerId) {
    frames_.push_back({InputEvent::Up(Cursor(pointerId), pointerId)});
    return *this;
}

ScriptedInput& ScriptedInput::ReleaseAt(Vector2 at, int pointerId) {
    Cursor(pointerId) = at;
    return Release(pointerId);
}

ScriptedInput& ScriptedInput::Tap(Vector2 at, int pointerId) {
    return Press(at, pointerId).Release(pointerId);
}

// Spreads the moves evenly along the path's length, not per point. For (0,0), (10,0), (10,30) in 4
// frames the total is 40, so the steps lie at 10, 20, 30 and 40: (10,0), (10,10), (10,20),
// (10,30). It adds moves only; the press and the release are separate calls.
ScriptedInput& ScriptedInput::Drag(const std::vector<Vector2>& path, int frames, int pointerId) {
    if (path.empty() || frames < 1) return *this;
    std::vector<float> length(path.size(), 0.0f);  // arc length up to each point
    for (size_t i = 1; i < path.size(); ++i)
        length[i] = length[i - 1] + Vector2::Distance(path[i - 1], path[i]);
    const float total = length.back();
    for (int k = 1; k <= frames; ++k) {
        Vector2 p = path.back();
        // The last frame takes the end point itself, free of rounding. A total above 0 also means
        // at least two points, which the clamp below needs for its upper bound.
        if (k < frames && total > 0) {
            float s = total * static_cast<float>(k) / static_cast<float>(frames);
            size_t seg =
                static_cast<size_t>(std::upper_bound(length.begin(), length.end(), s) - length.begin());
            seg = std::clamp<size_t>(seg, 1, path.size() - 1);
            float span = length[seg] - length[seg - 1];
            float f = span > 0 ? (s - length[seg - 1]) / span : 1.0f;
            p = Vector2::Lerp(path[seg - 1], path[seg], f);
        }
        frames_.push_back({InputEvent::Move(p, pointerId)});
    }
    Cursor(pointerId) = path.back();
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(Vector2 to, int frames, int pointerId) {
    return Drag({Cursor(pointerId), to}, frames, pointerId);
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    // An empty frame still uses up one Poll, which is what makes the script wait.
    for (int i = 0; i < frames; ++i)
        frames_.emplace_back();
    return *this;
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
    frames_.push_back({InputEvent::KeyPressed(key)});
    return *this;
}

ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
    frames_.push_back({InputEvent::KeyReleased(key)});
    return *this;
}

ScriptedInput& ScriptedInput::KeyPress(KeyCode key) {
    return KeyDown(key).KeyUp(key);
}

ScriptedInput& ScriptedInput::LoseFocus() {
    frames_.push_back({InputEvent::Focus(false)});
    return *this;
}

ScriptedInput& ScriptedInput::GainFocus() {
    frames_.push_back({InputEvent::Focus(true)});
    return *this;
}

ScriptedInput& ScriptedInput::Frame(std::vector<InputEvent> events) {
    // Keeps the remembered positions in step with hand-written events, so a later Release or
    // MoveTo starts from the right place. It has to run before the events are moved away.
    for (auto& e : events)
        if (e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
            e.type == InputEvent::Type::PointerUp)
            Cursor(e.pointerId) = e.position;
    frames_.push_back(std::move(events));
    return *this;
}

void ScriptedInput::Poll(InputSystem& input, int64_t) {
    // Progress counts polls and ignores the world's frame number, so a script attached mid-game
    // still starts at its first frame.
    if (next_ >= frames_.size()) return;
    for (auto& e : frames_[next_])
        input.Queue(e);
    ++next_;
}

ReplayInput& ReplayInput::Attach(World& world, InputRecording recording) {
    auto r = std::make_shared<ReplayInput>(std::move(recording));
    ReplayInput& ref = *r;
    world.System<InputSystem>().AddSource(std::move(r));
    return ref;
}

void ReplayInput::Poll(InputSystem& input, int64_t frame) {
    // The first poll becomes frame 0 of the recording: if it comes at world frame 50, an entry for
    // frame 3 is queued at 53.
    if (firstFrame_ < 0) firstFrame_ = frame;
    const int64_t rel = frame - firstFrame_;
    // With <= rather than ==, entries whose frame was passed without a poll are queued late
    // instead of blocking the rest.
    while (next_ < recording_.entries.size() && recording_.entries[next_].frame <= rel)
        input.Queue(recording_.entries[next_++].event);
}

}  // namespace af
