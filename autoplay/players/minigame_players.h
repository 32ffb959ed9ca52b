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

class CrowdRunPlayer final : public ScenePlayer {
public:
    bool Act(BotContext& ctx) override;
    void Reset() override { offset_ = 0; }

private:
    float offset_ = 0;  // where the finger is steering, as a part of the screen width from the centre
};

}  // namespace af
