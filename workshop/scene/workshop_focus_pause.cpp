/*
 * Stops game time by setting the time scale to 0 when focus goes, and restores the saved scale
 * when focus returns or the component is destroyed.
 */
#include "workshop/scene/workshop_focus_pause.h"

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/log/log.h"

namespace af {

bool WorkshopFocusPause::TouchCutOff() {
    World& world = World::Current();
    InputSystem* input = world.FindSystem<InputSystem>();
    return input && input->focusLostThisFrame();
}

void WorkshopFocusPause::Update() {
    InputSystem* input = world().FindSystem<InputSystem>();
    if (!input) return;
    // The paused_ test lets the scale be saved only once per pause. A second pass would save the 0
    // set here, and Resume would then leave the game frozen.
    if (!input->hasFocus() && !paused_) {
        paused_ = true;
        scaleBefore_ = world().time().timeScale();
        world().time().SetTimeScale(0);
        log::Get("workshop")->info("paused: the window lost focus");
    } else if (input->hasFocus() && paused_) {
        Resume();
        log::Get("workshop")->info("resumed");
    }
}

void WorkshopFocusPause::OnDestroy() {
    // Leaving the scene while paused must not leave the next scene frozen.
    if (paused_) Resume();
}

void WorkshopFocusPause::Resume() {
    paused_ = false;
    world().time().SetTimeScale(scaleBefore_);
}

}  // namespace af
