#pragma once
// Input from a script, one step per frame: tests and the bot drive the game through it exactly as a
// player would, through the same InputSystem.
//
//   auto& script = ScriptedInput::Attach(world);
//   script.Press({540, 300}).Drag({{540, 300}, {540, 900}}, 30).Release();   // 32 frames
//   world.RunFrames(32);
//
// Each call appends frames: Press, Release, KeyDown, KeyUp and the focus calls take one frame each;
// Tap is a press and a release (two frames); Drag and MoveTo take `frames` frames and reach the end of
// the path on the last one; Wait adds empty frames. The script starts on the next frame it is polled.
// The input system owns the script for the world's lifetime.
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input_recording.h"
#include "platform/input/input_system.h"

namespace af {

class ScriptedInput final : public InputSource {
public:
    // Creates a script and adds it to the world's input system.
    static ScriptedInput& Attach(World& world);

    ScriptedInput& Press(Vector2 at, int pointerId = 0);
    ScriptedInput& Release(int pointerId = 0);
    ScriptedInput& ReleaseAt(Vector2 at, int pointerId = 0);
    ScriptedInput& Tap(Vector2 at, int pointerId = 0);
    // Moves along a polyline at an even speed; frame k of n is at arc length k/n of the path.
    ScriptedInput& Drag(const std::vector<Vector2>& path, int frames, int pointerId = 0);
    ScriptedInput& MoveTo(Vector2 to, int frames = 1, int pointerId = 0);
    ScriptedInput& Wait(int frames = 1);
    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    ScriptedInput& KeyPress(KeyCode key);  // down, then up on the next frame
    ScriptedInput& LoseFocus();
    ScriptedInput& GainFocus();
    // Several events on one frame (e.g. two fingers going down together).
    ScriptedInput& Frame(std::vector<InputEvent> events);

    void Poll(InputSystem& input, int64_t frame) override;
    // A script stays attached when it runs out (so the reference from Attach stays valid and more steps
    // can be added later); done() tells whether it has anything left.
    bool done() const { return next_ >= frames_.size(); }
    int remainingFrames() const { return static_cast<int>(frames_.size() - next_); }

private:
    Vector2& Cursor(int pointerId);
    std::vector<std::vector<InputEvent>> frames_;
    size_t next_ = 0;
    std::vector<std::pair<int, Vector2>> cursors_;  // last scripted position per pointer
};

// Plays a recording back: entry frame 0 is applied on the first frame after Attach.
class ReplayInput final : public InputSource {
public:
    static ReplayInput& Attach(World& world, InputRecording recording);
    explicit ReplayInput(InputRecording recording) : recording_(std::move(recording)) {}

    void Poll(InputSystem& input, int64_t frame) override;
    bool finished() const override { return next_ >= recording_.entries.size(); }

private:
    InputRecording recording_;
    size_t next_ = 0;
    int64_t firstFrame_ = -1;
};

}  // namespace af
