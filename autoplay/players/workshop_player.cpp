#include "autoplay/players/workshop_player.h"

#include <cmath>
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

// Buttons that move a visit on, pressed as soon as one is up.
constexpr const char* kOnwards[] = {
    "PouringPanel/NextButton", "ExcavatePanel/NextButton", "RinseNextButton",
    "BadNextButton",           "WeldingNextButton",        "MeasurePanel/NextButton",
};

// The shelf's objects, by the names their buttons carry, in the shelf's order.
constexpr const char* kShelf[] = {"YiLaGuan", "Globe", "PingDiGuo", "MieHuoQi",
                                  "FuTou",    "NS",    "DianXian",  "JiangBei"};

// The rings under "Quan": only the chosen hill's is shown while digging.
constexpr const char* kHillRings[] = {"Quan/Q_AntPosition (1)", "Quan/Q_AntPosition (2)",
                                      "Quan/Q_AntPosition (3)"};

constexpr int kMeltFrames = 200;  // a finger held on the gauge long enough for a full swing
constexpr int kPourFrames = 160;  // two seconds of metal after the crucible has tipped
constexpr int kStrokeFrames = 110;

std::vector<Vector2> Circle(Vector2 centre, float radius) {
    std::vector<Vector2> path;
    for (int i = 0; i <= 12; ++i) {
        const float t = 6.2831853f * static_cast<float>(i) / 12;
        path.push_back(centre + Vector2{radius * std::cos(t), radius * std::sin(t)});
    }
    return path;
}

}  // namespace

const char* WorkshopStep(std::string_view panel) {
    for (const StepPanel& s : kSteps)
        if (panel == s.panel) return s.step;
    return "";
}

bool WorkshopPlayer::Act(BotContext& ctx) {
    for (const char* button : kOnwards)
        if (ctx.Press(button)) return true;
    ScreenView& screen = ctx.screen;
    const Vector2 size = screen.ScreenSize();
    const float unit = size.x / 1080.0f;
    if (screen.PanelOpen("SmeltPanel")) {
        if (auto hint = screen.DrawnCenter("SmeltPanel/Hint")) {
            ctx.pointer.Hold(*hint, kMeltFrames);
            ctx.Note("held the melting gauge");
            return true;
        }
        for (const char* object : kShelf)
            if (ctx.Press(std::string("SmeltPanel/") + object)) return true;
        return false;
    }
    if (screen.PanelOpen("SelectAntPanel")) return ctx.Press("SelectAntPanel/Button");
    if (screen.PanelOpen("PouringPanel")) {
        if (auto hint = screen.DrawnCenter("PouringPanel/HideImage")) {
            ctx.pointer.Hold(*hint, kPourFrames);
            ctx.Note("poured");
            return true;
        }
        return false;
    }
    if (screen.PanelOpen("ExcavatePanel")) {
        // The chosen hill wears its ring while it is dug; dig round it, wider each time.
        for (const char* ring : kHillRings)
            if (auto hill = screen.ObjectOnScreen(ring)) {
                digRound_ = (digRound_ + 1) % 4;
                ctx.pointer.Drag(Circle(*hill, (60.0f + 30.0f * static_cast<float>(digRound_)) * unit),
                                 kStrokeFrames);
                ctx.Note("dug");
                return true;
            }
        return false;
    }
    if (screen.PanelOpen("RinsePanel")) {
        // Strokes across the cast, each shorter than a resting jet needs to break a part.
        std::vector<Vector2> path;
        Vector2 at{540, 500 + 250.0f * static_cast<float>(rinseRound_ % 2) * 2};
        path.push_back(at * unit);
        for (int row = 0; row < 2; ++row) {
            for (float dx : {150.0f, -300.0f, 150.0f}) {
                at.x += dx;
                path.push_back(at * unit);
            }
            at.y += 250;
            path.push_back(at * unit);
        }
        ++rinseRound_;
        ctx.pointer.Drag(path, kStrokeFrames);
        ctx.Note("rinsed");
        return true;
    }
    return false;
}

void WorkshopPlayer::Reset() {
    digRound_ = 0;
    rinseRound_ = 0;
}

}  // namespace af
