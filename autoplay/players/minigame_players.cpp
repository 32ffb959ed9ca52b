/*
 * Plays three mini-games by reading the screen and queueing gestures on the bot's pointer. An Act
 * call that finds something to do queues its gesture, leaves a note and returns true; the pin
 * player alone returns false, when it sees no knob. The crowd steering also carries its finger,
 * crowd and direction readings from one call to the next, until Reset clears them.
 */
#include "autoplay/players/minigame_players.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace af {
namespace {

constexpr const char* kPins[] = {"Pin A", "Pin B", "Pin C", "Pin D", "Pin E"};

}  // namespace

bool PullPinPlayer::Act(BotContext& ctx) {
    // A knob still on screen, drawn at random: a person tries pins until the ants are through.
    std::vector<std::pair<std::string, Vector2>> knobs;
    for (const char* pin : kPins)
        if (auto at = ctx.screen.ObjectOnScreen(std::string(pin) + "/Knob")) knobs.emplace_back(pin, *at);
    if (knobs.empty()) return false;
    const auto& [pin, at] = knobs[static_cast<size_t>(ctx.random.Range(0, static_cast<int>(knobs.size())))];
    ctx.pointer.Tap(at);
    ctx.pointer.Wait(100);  // the pin slides out and the ants move before the next look
    ctx.Note("pulled " + pin);
    return true;
}

bool StepOnAntPlayer::Act(BotContext& ctx) {
    const Vector2 size = ctx.screen.ScreenSize();
    ctx.pointer.Hold({size.x * 0.5f, size.y * 0.47f}, 100);
    ctx.Note("held a finger on the pile");
    return true;
}

void CrowdRunPlayer::Reset() {
    fingerX_ = lastCrowdX_ = -1;
    direction_ = 1;
    lastMove_ = 0;
}

bool CrowdRunPlayer::Act(BotContext& ctx) {
    const Vector2 size = ctx.screen.ScreenSize();
    const float fingerY = size.y * 0.3f;
    // A lifted finger has no position to steer from, so the press starts again at mid-screen.
    if (fingerX_ < 0 || !ctx.pointer.held()) fingerX_ = size.x * 0.5f;
    float target = size.x * 0.5f;
    const auto crowd = ctx.screen.ObjectOnScreen("Crowd");
    if (crowd) {
        // Learn which way the crowd answers the finger from the last move.
        if (lastCrowdX_ >= 0 && std::abs(lastMove_) > 2) {
            const float moved = crowd->x - lastCrowdX_;
            // A finger move of +10 answered by a crowd shift of -5 sets -1; a shift of one unit or
            // less keeps the earlier reading.
            if (std::abs(moved) > 1) direction_ = (moved > 0) == (lastMove_ > 0) ? 1.0f : -1.0f;
        }
        lastCrowdX_ = crowd->x;
        const float lane = size.x * 0.12f, ahead = size.y * 0.35f;
        // The nearest trap ahead in the crowd's lane decides; else the nearest idle ants ahead.
        float nearestTrap = ahead;
        std::vector<Vector2> dangers = ctx.screen.ObjectsOnScreen("Trap");
        for (const Vector2& enemy : ctx.screen.ObjectsOnScreen("EnemyAnt"))
            dangers.push_back(enemy);
        for (const Vector2& trap : dangers) {
            const float dy = trap.y - crowd->y;
            if (dy <= 0 || dy >= nearestTrap || std::abs(trap.x - crowd->x) > lane * 2) continue;
            nearestTrap = dy;
            // On a screen 1000 wide a lane is 120, so a trap at x 600 puts the target at 300 and
            // one at 400 puts it at 700, towards the roomier side.
            target = trap.x + (trap.x > size.x * 0.5f ? -lane * 2.5f : lane * 2.5f);
        }
        // Still at its starting value means no danger qualified, so idle ants are followed only
        // then.
        if (nearestTrap >= ahead) {
            float nearest = ahead;
            for (const Vector2& ant : ctx.screen.ObjectsOnScreen("IdleAnt")) {
                const float dy = ant.y - crowd->y;
                if (dy <= 0 || dy >= nearest) continue;
                nearest = dy;
                target = ant.x;
            }
        }
        const float want = std::clamp((target - crowd->x) * 0.5f * direction_, -30.0f, 30.0f);
        // Keeps the move left after the screen margins: a finger stuck at the edge records 0, and
        // the next look learns no direction from it.
        lastMove_ = std::clamp(fingerX_ + want, size.x * 0.05f, size.x * 0.95f) - fingerX_;
    } else {
        lastMove_ = ctx.random.Range(-20.0f, 20.0f);
    }
    fingerX_ = std::clamp(fingerX_ + lastMove_, size.x * 0.05f, size.x * 0.95f);
    ctx.pointer.PressAndKeep({fingerX_, fingerY});
    ctx.pointer.Wait(4);
    ctx.Note("steering the crowd");
    return true;
}

}  // namespace af
