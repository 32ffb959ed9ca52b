#include "autoplay/players/workshop_player.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace af {
namespace {

struct StepPanel {
    const char* panel;
    const char* step;
};
constexpr StepPanel kSteps[] = {
    {"SelectAntPanel", "choose"}, {"SmeltPanel", "smelt"}, {"PouringPanel", "pour"},
    {"ExcavatePanel", "dig"},     {"RinsePanel", "rinse"}, {"WeldingPanel", "weld"},
    {"MeasurePanel", "measure"},
};

// Buttons that move a visit on, in the order the bot presses them when several are up.
constexpr const char* kOnwards[] = {
    "MakeAPieceButton", "ExcavatePanelNextButton", "PouringPanelNextButton",     "RinsePanelNextButton",
    "RinseNextButton",  "WeldingNextButton",       "WeldingPanelShowNextButton", "NextButton",
};

// Seconds to give the weld advertisement before carrying on with the piece as it is.
constexpr float kAdPatience = 4.0f;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::optional<Vector2> First(const std::vector<Vector2>& points) {
    if (points.empty()) return std::nullopt;
    return points.front();
}

}  // namespace

const char* WorkshopStep(std::string_view panel) {
    for (const StepPanel& s : kSteps)
        if (panel == s.panel) return s.step;
    return "";
}

void WorkshopPlayer::Reset() {
    picks_ = 0;
    adTriedAt_ = -1000;
    sweeps_ = 0;
    digRounds_ = 0;
}

bool WorkshopPlayer::PlaySmelt(BotContext& ctx) {
    if (!ctx.screen.PanelOpen("SmeltPanel")) return false;
    // Three objects from the shelf, any that are open (a locked one wants an advertisement, and a
    // press on it may put nothing in): the shelf's own count says how many went in.
    const std::string count = ctx.screen.Label("SmeltPanel/ObjectCount");
    const int inFurnace = count.empty() ? picks_ : ParseAmount(count.substr(0, count.find('/')));
    if (inFurnace < 3 && !ctx.screen.DrawnCenter("Hint")) {
        std::vector<std::string> shelf;
        for (const std::string& name : ctx.screen.PressableButtons("SmeltPanel"))
            if (!Contains(name, "AD") && !Contains(name, "Ad") && !Contains(name, "Next") &&
                !Contains(name, "Close"))
                shelf.push_back(name);
        if (!shelf.empty()) {
            const std::string& pick =
                shelf[static_cast<size_t>(ctx.random.Range(0, static_cast<int>(shelf.size())))];
            ctx.pointer.Tap(*ctx.screen.PressablePoint("SmeltPanel/" + pick));
            ctx.pointer.Wait(20);
            ctx.Note("put " + pick + " into the furnace");
            ++picks_;
            return true;
        }
    }
    if (auto hint = ctx.screen.DrawnCenter("Hint")) {
        ctx.pointer.Hold(*hint, 200);
        ctx.Note("held the melt");
        return true;
    }
    return false;
}

bool WorkshopPlayer::PlayRinse(BotContext& ctx) {
    if (!ctx.screen.PanelOpen("RinsePanel")) return false;
    // A broken piece: mend it after the advertisement, or carry on with it as it is.
    if (ctx.now - adTriedAt_ > kAdPatience && ctx.Press("WeldAntButton")) {
        adTriedAt_ = ctx.now;
        return true;
    }
    if (ctx.now - adTriedAt_ > kAdPatience && ctx.Press("BadNextButton")) return true;
    // Sweep the jet across the cast, row by row, in strokes short enough for the fragile parts.
    const Vector2 size = ctx.screen.ScreenSize();
    Vector2 at{size.x * 0.5f, size.y * (0.26f + 0.13f * static_cast<float>(sweeps_ % 2))};
    std::vector<Vector2> path{at};
    for (int row = 0; row < 2; ++row) {
        for (float dx : {0.14f, -0.28f, 0.14f}) {
            at.x += dx * size.x;
            path.push_back(at);
        }
        at.y += size.y * 0.13f;
        path.push_back(at);
    }
    ctx.pointer.Drag(path, 110);
    ++sweeps_;
    ctx.Note("swept the jet over the cast");
    return true;
}

bool WorkshopPlayer::PlayWeld(BotContext& ctx) {
    if (!ctx.screen.PanelOpen("WeldingPanel")) return false;
    const std::vector<Vector2> parts = ctx.screen.ChildrenOnScreen("Body/Parts", true);
    auto body = ctx.screen.ObjectOnScreen("Body");
    if (parts.empty() || !body) return false;
    const Vector2 size = ctx.screen.ScreenSize();
    const Vector2 part = parts[static_cast<size_t>(ctx.random.Range(0, static_cast<int>(parts.size())))];
    ctx.pointer.Drag({part, {body->x, body->y + size.y * 0.08f}}, 25);
    ctx.pointer.Wait(30);
    ctx.Note("dragged a broken part back on");
    return true;
}

bool WorkshopPlayer::Act(BotContext& ctx) {
    for (const char* button : kOnwards)
        if (ctx.Press(button)) return true;
    if (PlaySmelt(ctx) || PlayRinse(ctx) || PlayWeld(ctx)) return true;
    // The ant-hill choice: one of the floating buttons over the hills, at random.
    const std::vector<std::string> buttons = ctx.screen.PressableButtons();
    int hills = 0;
    for (const std::string& b : buttons)
        hills += b == "Button";
    if (hills > 0 && ctx.Press("Button")) return true;
    // Digging: over the cast's place in the chosen hill, where the ground hides it, each round a little
    // further round it (right over the entry hole there may be no ground left to dig).
    if (ctx.screen.PanelOpen("ExcavatePanel"))
        if (auto cast = First(ctx.screen.ChildrenOnScreen("AntRotate/AntPosition"))) {
            const float r = ctx.screen.ScreenSize().x * 0.025f * static_cast<float>(digRounds_ % 8);
            const float a = static_cast<float>(digRounds_) * 2.4f;
            const Vector2 at{cast->x + r * std::cos(a), cast->y + r * std::sin(a)};
            ++digRounds_;
            ctx.pointer.Hold(at, 120);
            ctx.Note("dug over the cast");
            return true;
        }
    // Tipping the crucible: hold where the panel's hint is drawn.
    if (auto hint = ctx.screen.DrawnCenter("HideImage")) {
        ctx.pointer.Hold(*hint, 160);
        ctx.Note("held where the hint shows");
        return true;
    }
    return false;
}

}  // namespace af
