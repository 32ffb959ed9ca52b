#pragma once
// A headless player for the shop: finds buttons and keypad keys by name and presses them where they
// are drawn, through scripted pointer input, the way a person with a mouse would. It never calls a
// panel's methods. The model for the autoplay bot.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/scripted_input.h"
#include "platform/math/vector.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace aftest {

class ShopPlayer {
public:
    explicit ShopPlayer(af::World& world) : world_(world), script_(af::ScriptedInput::Attach(world)) {}

    // Steps frames until `done` holds; false after `maxSeconds` of game time.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);
    void RunFor(float seconds);

    // The button named `name` that a press at its centre would reach now, or null: active,
    // interactable, visible (not scaled away, not faded out) and on top at that point.
    af::Button* PressableButton(const std::string& name) const;
    // The same for the first pressable button whose object `match` accepts.
    af::Button* PressableButtonWhere(const std::function<bool(af::SceneObject&)>& match) const;
    // A pressable button whose own label reads `label` ("-100", "Next"), whatever its object's name.
    af::Button* PressableButtonLabelled(const std::string& label) const;
    // Waits until the button can be pressed, then taps its centre and lets the click land.
    bool Press(const std::string& name, float maxSeconds = 30);
    bool PressLabelled(const std::string& label, float maxSeconds = 30);
    // Press, tapped twice in quick succession (four frames: a double tap).
    bool DoubleTap(const std::string& name, float maxSeconds = 30);

    // A keypad key (a 3D object on the counter) by name, tapped where the camera shows it.
    bool PressKey(const std::string& name);
    // Types a number on the keypad and confirms it.
    bool TypePrice(int price);

    // The screen centre of the active interface object named `name` (a picture, a label, a plain
    // rectangle), or nothing when none is active.
    std::optional<af::Vector2> DrawnCenter(const std::string& name) const;
    // A finger held on the screen: PutDown presses at `at` (one frame runs), Lift takes it off.
    void PutDown(af::Vector2 at);
    void Lift();
    // Pointer gestures on the scene (not on a button), each played out before it returns: a press held
    // in place for `seconds`, and a press that follows `path` over `frames` frames and lets go.
    void Hold(af::Vector2 at, float seconds);
    // The same press, stepped at `frameSeconds` a frame; `eachFrame` (if given) runs after every
    // frame while the finger is down.
    void Hold(af::Vector2 at, float seconds, float frameSeconds, const std::function<void()>& eachFrame = {});
    void Drag(const std::vector<af::Vector2>& path, int frames);
    // Where the camera that draws the scene (the main one, else the first enabled) shows `world`;
    // false when no camera sees it in front.
    bool ScreenPointOf(af::Vector3 world, af::Vector2& out) const;
    // The window goes to the background (every touch is cut off) and comes back, one frame each.
    void LoseFocus();
    void GainFocus();

    // An active label's plain text ("" when there is none).
    std::string LabelText(const std::string& name) const;
    bool IsActive(const std::string& name) const;
    std::string ActiveScene() { return world_.scenes().activeScene().name(); }

private:
    void Tap(af::Vector2 at);
    af::World& world_;
    af::ScriptedInput& script_;
};

// "$ 1,234" or "$1234" -> 1234; -1 when there are no digits.
int ParseMoney(const std::string& text);

}  // namespace aftest
