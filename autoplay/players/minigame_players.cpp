#include "autoplay/players/minigame_players.h"

#include <algorithm>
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

bool CrowdRunPlayer::Act(BotContext& ctx) {
    const Vector2 size = ctx.screen.ScreenSize();
    offset_ = std::clamp(offset_ + ctx.random.Range(-0.04f, 0.04f), -0.2f, 0.2f);
    ctx.pointer.PressAndKeep({size.x * (0.5f + offset_), size.y * 0.3f});
    ctx.pointer.Wait(5);
    ctx.Note("steering the crowd");
    return true;
}

}  // namespace af
