#pragma once
// The shop day: takes each customer's piece to a stand, reads the offer from the bubble and the
// estimate from the counter's computer, accepts an offer at or above the estimate and otherwise asks
// a price drawn around the estimate on the keypad; hands the piece over, collects the manager's
// income and opens the upgrades when the main screen marks one affordable. A demand customer gets
// its picked piece when it fits, else a fitting piece from the display, else is sent away; a
// special visitor's order is taken (through an advertisement) or, when no advertisement comes,
// declined.
#include "autoplay/bot_context.h"

namespace af {

class ShopDayPlayer final : public ScenePlayer {
public:
    bool Act(BotContext& ctx) override;
    void Reset() override;

private:
    bool PlayOffer(BotContext& ctx);
    bool TypeAsk(BotContext& ctx);
    bool PlayMainScreen(BotContext& ctx);
    bool PlayDemand(BotContext& ctx);
    bool PlayOrder(BotContext& ctx);

    int estimate_ = 0;  // of the piece at the counter, read from the computer
    int agreed_ = 0;    // the price the current trade closes at, if it closes
    int ask_ = 0;       // the price to type on the keypad, 0 when not bargaining
    bool refusalCounted_ = false;
    // When the offer on screen was answered; the bubble stays pressable while it animates away.
    float answeredAt_ = -1;
    float lastUpgradeLook_ = -1000;
    float orderAskedAt_ = -1;  // when the special visitor's order was accepted, -1 before
};

}  // namespace af
