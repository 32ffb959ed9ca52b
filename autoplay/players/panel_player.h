#pragma once
// The panels that come up over any scene: the taxes at the end of a day, the start-of-day panel, the
// mini-games' win and loss panels, the upgrades, the manager's hire panel and the stock view.
#include <set>
#include <string>

#include "autoplay/bot_context.h"

namespace af {

class PanelPlayer final : public ScenePlayer {
public:
    bool Act(BotContext& ctx) override;
    void Reset() override;

private:
    bool PlayTaxes(BotContext& ctx);
    bool PlayUpgrades(BotContext& ctx);
    void CountUpgrades(BotContext& ctx);
    int moneyBeforeTaxes_ = -1;
    float adTriedAt_ = -1;  // when an advertisement was asked for on the panel now open
    int upgradeTries_ = 0;
    std::set<std::string> tried_;  // offers pressed on this visit to the upgrades
    int moneyAtUpgrades_ = -1;     // the money when the upgrades opened
};

// The money the main screen shows, or -1 when it is not on screen.
int ShownMoney(const ScreenView& screen);

}  // namespace af
