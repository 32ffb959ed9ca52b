#pragma once
// Static-style access to the current world's input, for behaviours:
//
//   if (Input::PointerDown() && !ui.IsPointerOverUI()) StartDigging(Input::PointerPosition());
//   if (Input::GetKeyDown(KeyCode::Escape)) ...
//
// Everything reads world.System<InputSystem>() of World::Current(); see platform/input/input_system.h
// for the frame rules.
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace af::Input {

inline InputSystem& System() {
    return World::Current().System<InputSystem>();
}
inline bool PointerDown() {
    return System().pointerDown();
}
inline bool PointerHeld() {
    return System().pointerHeld();
}
inline bool PointerUp() {
    return System().pointerUp();
}
inline Vector2 PointerPosition() {
    return System().pointerPosition();
}
inline int TouchCount() {
    return System().touchCount();
}
inline bool GetKey(KeyCode k) {
    return System().GetKey(k);
}
inline bool GetKeyDown(KeyCode k) {
    return System().GetKeyDown(k);
}
inline bool GetKeyUp(KeyCode k) {
    return System().GetKeyUp(k);
}
inline bool HasFocus() {
    return System().hasFocus();
}

}  // namespace af::Input
