#pragma once
// The workshop visit: whichever of its steps is on screen, played the way its panel shows: shelf
// objects tapped into the furnace and a finger held on the gauge's hint, an ant hill picked by its
// floating button, the crucible tipped and the ground dug by holding where the hint is drawn, the jet
// swept over the cast, broken parts dragged back on, and each step's Next pressed. The one-screen
// stand-in makes its piece with one press.
#include <string_view>

#include "autoplay/bot_context.h"

namespace af {

class WorkshopPlayer final : public ScenePlayer {
public:
    bool Act(BotContext& ctx) override;
    void Reset() override;

private:
    bool PlaySmelt(BotContext& ctx);
    bool PlayRinse(BotContext& ctx);
    bool PlayWeld(BotContext& ctx);
    int picks_ = 0;            // shelf objects tapped this visit
    float adTriedAt_ = -1000;  // the weld advertisement
    int sweeps_ = 0;
    int digRounds_ = 0;
};

// The step of the workshop a panel stands for ("choose", "smelt", "pour", "dig", "rinse", "weld",
// "measure"), or "" for a panel that is no step.
const char* WorkshopStep(std::string_view panel);

}  // namespace af
