#pragma once
// One raw input event, as the window backend, a script or a replay delivers it.
#include <cstdint>

#include "platform/input/key_code.h"
#include "platform/math/vector.h"

namespace af {

struct InputEvent {
    enum class Type : uint8_t {
        PointerDown,  // a finger touches / the left button goes down, at `position`
        PointerMove,  // the pointer moved to `position` (with or without contact)
        PointerUp,    // the finger lifts / the button goes up, at `position`
        KeyDown,
        KeyUp,
        FocusLost,  // the window or app went to the background
        FocusGained,
    };
    Type type = Type::PointerMove;
    int pointerId = 0;  // 0 for the mouse; a finger's id for touches
    Vector2 position;   // pixels, origin at the bottom-left of the screen
    KeyCode key = KeyCode::None;

    static InputEvent Down(Vector2 p, int id = 0) { return {Type::PointerDown, id, p, KeyCode::None}; }
    static InputEvent Move(Vector2 p, int id = 0) { return {Type::PointerMove, id, p, KeyCode::None}; }
    static InputEvent Up(Vector2 p, int id = 0) { return {Type::PointerUp, id, p, KeyCode::None}; }
    static InputEvent KeyPressed(KeyCode k) { return {Type::KeyDown, 0, {}, k}; }
    static InputEvent KeyReleased(KeyCode k) { return {Type::KeyUp, 0, {}, k}; }
    static InputEvent Focus(bool gained) {
        return {gained ? Type::FocusGained : Type::FocusLost, 0, {}, KeyCode::None};
    }

    bool operator==(const InputEvent& o) const {
        return type == o.type && pointerId == o.pointerId && position == o.position && key == o.key;
    }
};

}  // namespace af
