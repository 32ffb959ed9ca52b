#pragma once
// The bot's finger: pointer gestures turned into input events, one frame at a time, posted to the
// platform's input queue and nowhere else.
//
//   driver.Tap(at);                           // down, then up two frames later
//   driver.Hold(at, 50);                      // down for 50 frames, then up
//   driver.Drag({a, b}, 30);                  // down at a, moved to b over 30 frames, up
//   while (driver.busy()) driver.Emit(input); // one frame's events per call
#include <deque>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/math/vector.h"

namespace af {

class InputSystem;

class PointerDriver {
public:
    void Tap(Vector2 at);
    void Hold(Vector2 at, int frames);
    // Down at the first point, along the polyline at an even pace, up at the last point.
    void Drag(const std::vector<Vector2>& path, int frames);
    // Puts the finger down (or moves it when already down) and leaves it there.
    void PressAndKeep(Vector2 at);
    void Release();
    void Wait(int frames);

    bool busy() const { return !frames_.empty(); }
    bool held() const { return held_; }
    Vector2 position() const { return position_; }
    // Posts this frame's events (if any) and moves on to the next frame.
    void Emit(InputSystem& input);

private:
    std::vector<InputEvent>& NextFrame();
    std::deque<std::vector<InputEvent>> frames_;
    bool held_ = false;  // as of the last queued frame
    Vector2 position_;
};

}  // namespace af
