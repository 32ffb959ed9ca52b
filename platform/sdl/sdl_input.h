#pragma once
// SDL events to the platform's input events.
//
// The mouse is pointer 0 (the left button is the touch); fingers are pointers 1, 2, ... in the order
// they went down, their slots reused after they lift. Mouse events SDL synthesises from a real touch
// (which == SDL_TOUCH_MOUSEID) are skipped so one touch is not seen twice. A press over the
// letterbox bars is not a touch; moves and releases always pass so a drag that leaves the view still
// ends. Key repeats are skipped: the input system reports held keys itself.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/key_code.h"
#include "platform/sdl/screen_mapping.h"

namespace af::sdl {

KeyCode MapKey(SDL_Keycode key);

class InputTranslator {
public:
    // Appends the events `e` stands for (often none) to `out`.
    void Translate(const SDL_Event& e, const ScreenMapping& mapping, std::vector<InputEvent>& out);
    // Forget fingers and the held button (after focus loss, the input system ends every touch).
    void Reset();

private:
    int FingerSlot(SDL_FingerID id, bool create);

    static constexpr int kMaxFingers = 10;
    SDL_FingerID fingers_[kMaxFingers] = {};
    bool fingerUsed_[kMaxFingers] = {};
    bool mouseDown_ = false;
};

}  // namespace af::sdl
