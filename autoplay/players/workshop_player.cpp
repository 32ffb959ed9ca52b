#include "autoplay/players/workshop_player.h"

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
    "MakeAPieceButton",     "ExcavatePanelNextButton",    "PouringPanelNextButton",
    "RinsePanelNextButton", "WeldingPanelShowNextButton", "NextButton",
};

}  // namespace

const char* WorkshopStep(std::string_view panel) {
    for (const StepPanel& s : kSteps)
        if (panel == s.panel) return s.step;
    return "";
}

bool WorkshopPlayer::Act(BotContext& ctx) {
    for (const char* button : kOnwards)
        if (ctx.Press(button)) return true;
    return false;
}

}  // namespace af
