#pragma once
// Pointer, touch and keyboard state for one frame, reached as world.System<InputSystem>() (or through
// the Input:: helpers in platform/input/input.h).
//
// Events are queued at any time (by the window backend, a ScriptedInput, a replay) and applied at the
// start of the next frame, in BeginFrame, so every behaviour sees the same state for the whole frame.
// Each pointer phase gets a frame of its own: if a pointer goes down and up between two frames, the
// down is seen this frame and the up (with everything queued after it) the next. The same holds for a
// key pressed and released between two frames.
//
// The primary pointer is the touch that went down first among those still listed this frame (the mouse
// is pointer 0). "Held" is true from the frame it goes down up to, not including, the frame it goes up.
// Losing focus ends every touch and releases every key, so nothing stays stuck while in the background.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input_event.h"
#include "platform/input/input_recording.h"

namespace af {

class InputSystem;

// Something that feeds events once per frame, before they are applied.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Queue this frame's events on `input`. `frame` is the world's frame count.
    virtual void Poll(InputSystem& input, int64_t frame) = 0;
    // A finished source is dropped.
    virtual bool finished() const { return false; }
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int pointerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // movement during this frame
    TouchPhase phase = TouchPhase::Began;
    int64_t beganFrame = 0;
};

class InputSystem final : public WorldSystem {
public:
    void Queue(const InputEvent& e) { queue_.push_back(e); }
    void QueuePointerDown(Vector2 p, int id = 0) { Queue(InputEvent::Down(p, id)); }
    void QueuePointerMove(Vector2 p, int id = 0) { Queue(InputEvent::Move(p, id)); }
    void QueuePointerUp(Vector2 p, int id = 0) { Queue(InputEvent::Up(p, id)); }
    void QueueKey(KeyCode key, bool down) {
        Queue(down ? InputEvent::KeyPressed(key) : InputEvent::KeyReleased(key));
    }
    void QueueFocus(bool focused) { Queue(InputEvent::Focus(focused)); }

    void AddSource(std::shared_ptr<InputSource> source);
    void RemoveSource(const InputSource* source);

    void BeginFrame(World& world) override { ApplyFrame(world); }
    // Applies the queued events for the current frame; does nothing if this frame's were applied. Other
    // systems that read input in their BeginFrame call it first, whatever the system order.
    void ApplyFrame(World& world);

    // --- the primary pointer ---
    bool pointerDown() const;  // went down this frame
    bool pointerHeld() const;  // down now
    bool pointerUp() const;    // went up this frame
    // Where the primary pointer is, or where the pointer was last seen when nothing touches.
    Vector2 pointerPosition() const;
    Vector2 pointerDelta() const;
    const Touch* primary() const;

    // --- touches ---
    // Touches this frame, including the ones that ended this frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* GetTouch(int index) const;

    // --- keys ---
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKeyDown() const;

    // --- focus ---
    bool hasFocus() const { return hasFocus_; }
    bool focusLostThisFrame() const { return focusLost_; }

    // --- record / replay ---
    // Records every event as it is applied, with its frame relative to the start of the recording.
    void StartRecording();
    InputRecording StopRecording();
    bool recording() const { return recording_; }
    // Events waiting for a later frame.
    size_t queuedCount() const { return queue_.size(); }

private:
    Touch* FindTouch(int id);
    bool Apply(const InputEvent& e);  // false: defer this event (and all after it) to the next frame
    void EndAllTouches();

    std::vector<InputEvent> queue_;
    std::vector<std::shared_ptr<InputSource>> sources_;
    std::vector<Touch> touches_;
    uint8_t keys_[static_cast<size_t>(KeyCode::Count)] = {};  // bit 0 held, bit 1 down now, bit 2 up now
    Vector2 lastPosition_;
    bool hasFocus_ = true;
    bool focusLost_ = false;
    int64_t appliedFrame_ = -1;
    int64_t frame_ = 0;
    bool recording_ = false;
    int64_t recordStart_ = 0;
    InputRecording record_;
};

}  // namespace af
