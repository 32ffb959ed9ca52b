#pragma once
// What a scene player works with: the screen to read, the finger to act with, the bot's own seeded
// generator for its choices (never the game's), and the tally of the day in progress.
#include <string>
#include <string_view>

#include "autoplay/day_record.h"
#include "autoplay/pointer_driver.h"
#include "autoplay/screen_view.h"
#include "platform/random/random.h"

namespace af {

struct BotContext {
    ScreenView& screen;
    PointerDriver& pointer;
    Random& random;
    DayRecord& day;
    float now = 0;   // seconds of game time since the bot started
    int money = -1;  // the money the main screen showed last
    std::string lastAction;
    std::string lastPressed;
    float lastPressedAt = -1000;
    static constexpr float kPressPatience = 1.5f;

    // Taps the button at `path` where it is drawn; false (and nothing done) when it cannot be pressed.
    // A button pressed a moment ago is given time to act (panels animate before they answer): the
    // bot waits instead of pressing it again.
    bool Press(std::string_view path) {
        auto at = screen.PressablePoint(path);
        if (!at) return false;
        if (path == lastPressed && now - lastPressedAt < kPressPatience) {
            pointer.Wait(5);
            return true;
        }
        pointer.Tap(*at);
        lastAction = "pressed " + std::string(path);
        lastPressed = path;
        lastPressedAt = now;
        return true;
    }
    void Note(std::string action) { lastAction = std::move(action); }
};

// Plays one kind of screen. Act looks at the screen and either queues a gesture (or a wait) on the
// pointer and returns true, or returns false when the screen is not one it plays.
class ScenePlayer {
public:
    virtual ~ScenePlayer() = default;
    virtual bool Act(BotContext& ctx) = 0;
    // Called when the active scene changes, so a player forgets a half-played round.
    virtual void Reset() {}
};

}  // namespace af
