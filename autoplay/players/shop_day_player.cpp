#include "autoplay/players/shop_day_player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "autoplay/players/panel_player.h"

namespace af {
namespace {

// An asked price lies between these multiples of the estimate.
constexpr float kAskLow = 0.85f, kAskHigh = 1.3f;
// The keypad takes at most this many digits.
constexpr int kMaxAsk = 99999;
// Seconds an answered offer may stay on screen before the bot answers it again.
constexpr float kAnswerPatience = 3.0f;
// Seconds between two looks at the upgrades.
constexpr float kUpgradeInterval = 20.0f;
// Seconds a requested advertisement may take before the bot takes the other way.
constexpr float kAdPatience = 8.0f;

}  // namespace

void ShopDayPlayer::Reset() {
    estimate_ = agreed_ = ask_ = 0;
    refusalCounted_ = false;
    answeredAt_ = -1;
    orderAskedAt_ = -1;
}

bool ShopDayPlayer::PlayOffer(BotContext& ctx) {
    ScreenView& s = ctx.screen;
    if (!s.PressablePoint("CheckOutPanel/AcceptButton")) {
        answeredAt_ = -1;
        return false;
    }
    // Answered already: give the answer time to land before answering again.
    if (answeredAt_ >= 0 && ctx.now - answeredAt_ < kAnswerPatience) return false;
    const bool second = s.Shown("CheckOutPanel/MoneyText_2");
    const int offer =
        ParseAmount(s.Label(second ? "CheckOutPanel/MoneyText_2" : "CheckOutPanel/MoneyText_1"));
    const int estimate = ParseAmount(s.Label("ShowBase/Price"));
    if (estimate > 0) estimate_ = estimate;
    if (offer < 0) return false;  // the bubble is still filling in
    if (estimate_ <= 0 || offer >= estimate_) {
        agreed_ = offer;
        answeredAt_ = ctx.now;
        ctx.Press("CheckOutPanel/AcceptButton");
        ctx.Note("accepted " + std::to_string(offer) + " (estimate " + std::to_string(estimate_) + ")");
        return true;
    }
    ask_ = std::clamp(static_cast<int>(std::lround(estimate_ * ctx.random.Range(kAskLow, kAskHigh))), 1,
                      kMaxAsk);
    answeredAt_ = ctx.now;
    ctx.Press("CheckOutPanel/BargainButton");
    ctx.Note("bargained against " + std::to_string(offer) + ", will ask " + std::to_string(ask_));
    return true;
}

bool ShopDayPlayer::TypeAsk(BotContext& ctx) {
    if (ask_ <= 0 || ctx.screen.Label("Npc").empty()) return false;
    const std::string digits = std::to_string(ask_);
    std::vector<std::string> keys;
    for (char d : digits)
        keys.emplace_back(1, d);
    keys.emplace_back("yes");
    for (const std::string& key : keys) {
        auto at = ctx.screen.ObjectOnScreen("InputPriceObject/" + key);
        if (!at) return false;  // the keypad is not in view yet
        ctx.pointer.Tap(*at);
        ctx.pointer.Wait(8);  // the key dips and comes back before it acts
    }
    ctx.Note("asked " + digits + " on the keypad");
    agreed_ = ask_;
    ask_ = 0;
    return true;
}

bool ShopDayPlayer::PlayMainScreen(BotContext& ctx) {
    ScreenView& s = ctx.screen;
    // The manager's income, when there is some to collect.
    const int managerMoney = ParseAmount(s.Label("ShopManagerButton/ShopManagerText"));
    if (managerMoney > 0 && ctx.Press("MainPanel/ShopManagerButton")) {
        ctx.day.managerPayouts += managerMoney;
        ++ctx.day.managerCollects;
        return true;
    }
    if (ctx.now - lastUpgradeLook_ >= kUpgradeInterval && s.Shown("UpgradeButton/RedDot") &&
        ctx.Press("MainPanel/UpgradeButton")) {
        lastUpgradeLook_ = ctx.now;
        return true;
    }
    return false;
}

bool ShopDayPlayer::Act(BotContext& ctx) {
    ScreenView& s = ctx.screen;
    if (ctx.Press("CheckOutPanel/HereyouGoButton")) {
        if (estimate_ > 0) {
            ctx.day.ratioSum += static_cast<double>(agreed_) / estimate_;
            ++ctx.day.haggled;
        }
        return true;
    }
    if (!refusalCounted_ && s.Label("CheckOutPanel/EndText") == "I don't want it!") {
        ++ctx.day.refused;
        refusalCounted_ = true;
    }
    if (TypeAsk(ctx) || PlayOffer(ctx)) return true;
    if (s.PanelOpen("SelectAntBasePanel")) {
        refusalCounted_ = false;
        estimate_ = 0;
        if (ctx.Press("SelectAntBasePanel/SelectButton")) return true;
        // A locked stand: unlock it with an advertisement now and then, otherwise look at the next one.
        if (ctx.random.Value() < 0.3f && ctx.Press("SelectAntBasePanel/SelectADButton")) return true;
        return ctx.Press("SelectAntBasePanel/RightButton");
    }
    if (PlayDemand(ctx) || PlayOrder(ctx)) return true;
    return PlayMainScreen(ctx);
}

bool ShopDayPlayer::PlayDemand(BotContext& ctx) {
    // A wish: the picked piece if it fits, else a look through the display for one that does, else
    // the customer goes (the bot does not conjure pieces).
    if (ctx.Press("AntDemandPanel/YesButton") || ctx.Press("AntDemandPanel/NoButton")) return true;
    if (ctx.Press("AntDemandPanel/SelectAntArtButton")) return true;
    if (ctx.screen.Shown("AntDemandPanel/SelectAntArtButton"))
        return ctx.Press("AntDemandPanel/SelectDownButton");
    return ctx.Press("AntDemandPanel/SendAwayButton");
}

bool ShopDayPlayer::PlayOrder(BotContext& ctx) {
    // A special visitor's order: taken through an advertisement; declined when none comes.
    if (!ctx.screen.PanelOpen("SpecialNpcPanel")) {
        orderAskedAt_ = -1;
        return false;
    }
    if (orderAskedAt_ < 0) {
        if (!ctx.Press("SpecialNpcPanel/AcceptOrderButton")) return false;
        orderAskedAt_ = ctx.now;
        return true;
    }
    if (ctx.now - orderAskedAt_ < kAdPatience) return false;
    return ctx.Press("SpecialNpcPanel/DeclineButton");
}

}  // namespace af
