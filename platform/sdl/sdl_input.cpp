/*
 * Turns each SDL event into at most one input event, appended to the caller's list. Translate does
 * the routing: positions go through the ScreenMapping, FingerSlot supplies the number behind a
 * finger's pointer id, and MapKey supplies the key. Between calls it remembers which fingers hold
 * slots and whether the left button is down. A press sets that state and the matching release or
 * Reset clears it, so events must be passed in the order they happened.
 */
#include "platform/sdl/sdl_input.h"

namespace af::sdl {

// The range tests work by offset and need KeyCode to list letters, digits, F1-F12 and keypad 1-9
// in unbroken runs, as SDL does: SDLK_c is SDLK_a + 2, so it becomes KeyCode::A + 2. Keys with no
// match give None, which Translate drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        // SDL numbers keypad 0 after keypad 9, so the keypad range above cannot cover it.
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back button
        default:
            return KeyCode::None;
    }
}

// Clears only the flags. Old ids may stay in fingers_, because FingerSlot ignores an id whose slot
// is not marked used.
void InputTranslator::Reset() {
    for (bool& u : fingerUsed_)
        u = false;
    mouseDown_ = false;
}

// Looks for the finger's existing slot first, so one id never holds two. Otherwise, if `create` is
// set, it claims the lowest free slot: with slots 0 and 1 taken and 0 lifted, the next finger gets
// slot 0 and is pointer 1 again.
int InputTranslator::FingerSlot(SDL_FingerID id, bool create) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed_[i] && fingers_[i] == id) return i;
    // A motion or release must not claim a slot, or a finger that went down outside the view would
    // become a touch halfway through.
    if (!create) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = id;
            return i;
        }
    return -1;  // more fingers than we track: ignored
}

void InputTranslator::Translate(const SDL_Event& e, const ScreenMapping& m, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const Vector2 p =
                m.WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // mouseDown_ stays false for a press that is turned away here, so its release is
                // dropped below too.
                if (!m.InsideView(p) || mouseDown_) return;
                mouseDown_ = true;
                out.push_back(InputEvent::Down(p, 0));
            } else {
                // Also drops the late release of a button that Reset has already forgotten.
                if (!mouseDown_) return;
                mouseDown_ = false;
                out.push_back(InputEvent::Up(p, 0));
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vector2 p =
                m.WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            // Sent whether or not the button is held, so pointer 0 also reports hovering.
            out.push_back(InputEvent::Move(p, 0));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 p = m.NormalizedWindowToScreen({e.tfinger.x, e.tfinger.y});
            const bool down = e.type == SDL_FINGERDOWN;
            // Tested before FingerSlot, so a rejected finger uses up no slot.
            if (down && !m.InsideView(p)) return;
            const int slot = FingerSlot(e.tfinger.fingerId, down);
            if (slot < 0) return;
            // Slot 0 becomes pointer 1, since pointer 0 is the mouse.
            const int id = slot + 1;
            if (down) {
                out.push_back(InputEvent::Down(p, id));
            } else if (e.type == SDL_FINGERMOTION) {
                out.push_back(InputEvent::Move(p, id));
            } else {
                // Frees the slot for the next finger; `id` was worked out beforehand and is still
                // right for the Up event.
                fingerUsed_[slot] = false;
                out.push_back(InputEvent::Up(p, id));
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            const KeyCode k = MapKey(e.key.keysym.sym);
            if (k == KeyCode::None) return;
            out.push_back(e.type == SDL_KEYDOWN ? InputEvent::KeyPressed(k) : InputEvent::KeyReleased(k));
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // State goes before the focus event is added. Losing focus and being minimised can
                // both arrive for one action, so Focus(false) may be sent twice.
                Reset();
                out.push_back(InputEvent::Focus(false));
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.push_back(InputEvent::Focus(true));
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            Reset();
            out.push_back(InputEvent::Focus(false));
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(InputEvent::Focus(true));
            return;
        default:
            return;
    }
}

}  // namespace af::sdl
