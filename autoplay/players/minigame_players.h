#pragma once
// The three mini-games, played as a person would: pull the pin by tapping pin knobs, the food game by
// holding a finger on the pile, the crowd run by holding and steering sideways.
#include "autoplay/bot_context.h"

namespace af {

class PullPinPlayer final : public ScenePlayer {
public:
    bool Act(BotContext& ctx) override;
};

class StepOnAntPlayer final : public ScenePlayer {
public:
    bool Act(BotContext& ctx) override;
};

// Steers by what is on screen: away from a trap coming up in the crowd's lane, otherwise towards the
// nearest idle ants ahead (they join the crowd, and a big crowd beats the boss).
class CrowdRunPlayer final : public ScenePlayer {
public:
    bool Act(BotContext& ctx) override;
    void Reset() override;

private:
    float fingerX_ = -1;     // where the finger is, -1 before it went down
    float direction_ = 1;    // how the crowd follows the finger on screen: +1 the same way, -1 mirrored
    float lastCrowdX_ = -1;  // where the crowd was at the last look
    float lastMove_ = 0;     // the finger's last sideways move
};

}  // namespace af
