#pragma once
// The workshop visit: whichever of its steps is on screen, played through its buttons and gestures.
// The one-screen stand-in makes its piece with one press.
#include "autoplay/bot_context.h"

namespace af {

class WorkshopPlayer final : public ScenePlayer {
public:
    bool Act(BotContext& ctx) override;
};

// The step of the workshop a panel stands for ("choose", "smelt", "pour", "dig", "rinse", "weld",
// "measure"), or "" for a panel that is no step.
const char* WorkshopStep(std::string_view panel);

}  // namespace af
