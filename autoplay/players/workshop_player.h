#pragma once
// The workshop visit: whichever of its steps is on screen, played through its buttons and gestures,
// as a person would: three objects from the shelf and a finger held on the gauge's hint, a hill's
// button, a finger held on the pour's hint, circles drawn over the chosen hill to dig, strokes over
// the cast to rinse it, and each step's Next. A piece broken while rinsing carries on as it is.
#include "autoplay/bot_context.h"

namespace af {

class WorkshopPlayer final : public ScenePlayer {
public:
    bool Act(BotContext& ctx) override;
    void Reset() override;

private:
    int digRound_ = 0;
    int rinseRound_ = 0;
};

// The step of the workshop a panel stands for ("choose", "smelt", "pour", "dig", "rinse", "weld",
// "measure"), or "" for a panel that is no step.
const char* WorkshopStep(std::string_view panel);

}  // namespace af
