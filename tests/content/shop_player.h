#pragma once
// A headless player for the shop: finds buttons and keypad keys by name and presses them where they
// are drawn, through scripted pointer input, the way a person with a mouse would. It never calls a
// panel's methods. The model for the autoplay bot.
#include <functional>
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
    // Waits until the button can be pressed, then taps its centre and lets the click land.
    bool Press(const std::string& name, float maxSeconds = 30);
    // The same, tapped twice in quick succession (four frames: a double tap).
    bool DoubleTap(const std::string& name, float maxSeconds = 30);

    // A keypad key (a 3D object on the counter) by name, tapped where the camera shows it.
    bool PressKey(const std::string& name);
    // Types a number on the keypad and confirms it.
    bool TypePrice(int price);

    // Pointer gestures on the scene (not on a button), each played out before it returns: a press held
    // in place for `seconds`, and a press that follows `path` over `frames` frames and lets go.
    void Hold(af::Vector2 at, float seconds);
    void Drag(const std::vector<af::Vector2>& path, int frames);
    // Where the camera that draws the scene (the main one, else the first enabled) shows `world`;
    // false when no camera sees it in front.
    bool ScreenPointOf(af::Vector3 world, af::Vector2& out) const;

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
