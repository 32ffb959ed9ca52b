#include "autoplay/players/panel_player.h"

namespace af {
namespace {

// Seconds to give an advertisement before taking the way without one (the stand-in may not fill).
constexpr float kAdPatience = 4.0f;

// Offers tried on one visit to the upgrades.
constexpr int kMaxBuys = 4;

bool IsCloseButton(const std::string& name) {
    return name.find("Close") != std::string::npos || name.find("Back") != std::string::npos;
}

}  // namespace

int ShownMoney(const ScreenView& screen) {
    return screen.PanelOpen("MainPanel") ? ParseAmount(screen.Label("MainPanel/MoneyArea/Text")) : -1;
}

void PanelPlayer::Reset() {
    adTriedAt_ = -1;
    upgradeTries_ = 0;
    tried_.clear();
    moneyAtUpgrades_ = -1;
}

bool PanelPlayer::PlayTaxes(BotContext& ctx) {
    if (!ctx.screen.PanelOpen("PayTaxesPanel")) {
        if (moneyBeforeTaxes_ >= 0) {
            // The taxes are what the money label lost while the panel was up.
            const int after = ShownMoney(ctx.screen);
            if (after >= 0) {
                if (after < moneyBeforeTaxes_) ctx.day.taxes += moneyBeforeTaxes_ - after;
                moneyBeforeTaxes_ = -1;
                adTriedAt_ = -1;
            }
        }
        return false;
    }
    if (moneyBeforeTaxes_ < 0) moneyBeforeTaxes_ = ShownMoney(ctx.screen);
    if (adTriedAt_ < 0 && ctx.Press("PayTaxesPanel/TaxAdButton")) {
        adTriedAt_ = ctx.now;
        return true;
    }
    if (ctx.now - adTriedAt_ < kAdPatience) return false;
    return ctx.Press("PayTaxesPanel/PayButton");
}

bool PanelPlayer::PlayUpgrades(BotContext& ctx) {
    bool open = false;
    for (const char* panel : {"UpGradePanel", "ShopManagerPanel"}) {
        if (!ctx.screen.PanelOpen(panel)) continue;
        open = true;
        if (moneyAtUpgrades_ < 0 && std::string_view(panel) == "UpGradePanel") moneyAtUpgrades_ = ctx.money;
        // Each offer on the panel is tried once per visit (a buy the money does not cover does nothing);
        // advertisement offers are left alone here.
        if (upgradeTries_ < kMaxBuys) {
            for (const std::string& name : ctx.screen.PressableButtons(panel)) {
                if (IsCloseButton(name) || name.find("AD") != std::string::npos ||
                    name.find("Ad") != std::string::npos || tried_.count(name))
                    continue;
                tried_.insert(name);
                ++upgradeTries_;
                if (!ctx.Press(std::string(panel) + "/" + name)) return false;
                ctx.pointer.Wait(75);  // a buy shows itself off before the next look, as a person waits
                return true;
            }
        }
        for (const std::string& name : ctx.screen.PressableButtons(panel))
            if (IsCloseButton(name)) return ctx.Press(std::string(panel) + "/" + name);
    }
    if (!open) CountUpgrades(ctx);
    return false;
}

void PanelPlayer::CountUpgrades(BotContext& ctx) {
    if (moneyAtUpgrades_ < 0 || ctx.money < 0 || ctx.screen.PanelOpen("UpGradePanel") ||
        ctx.screen.PanelOpen("ShopManagerPanel"))
        return;
    // Back from the upgrades: money spent in there went on upgrades.
    if (ctx.money < moneyAtUpgrades_) ++ctx.day.upgrades;
    moneyAtUpgrades_ = -1;
    upgradeTries_ = 0;
    tried_.clear();
}

bool PanelPlayer::Act(BotContext& ctx) {
    CountUpgrades(ctx);  // first: the panel that follows may end the day
    // An advertisement over everything (the window's picture of one): watched to the end, then closed.
    if (ctx.screen.Shown("AdOverlay/CloseButton")) {
        if (ctx.screen.Label("AdOverlay/CloseButton/Text") == "Close")
            return ctx.Press("AdOverlay/CloseButton");
        ctx.pointer.Wait(25);
        return true;
    }
    if (PlayTaxes(ctx)) return true;
    if (ctx.screen.PanelOpen("PayTaxesPanel")) return false;
    if (ctx.Press("GamePlayPanel/PlayButton")) return true;
    if (ctx.Press("Scene_GameWinPanel/NextButton")) return true;
    if (ctx.screen.PanelOpen("Scene_GameOverPanel")) {
        // A second chance costs an advertisement; without one, the way out.
        if (adTriedAt_ < 0 && ctx.Press("Scene_GameOverPanel/CoutinueButton")) {
            adTriedAt_ = ctx.now;
            return true;
        }
        if (ctx.now - adTriedAt_ >= kAdPatience && ctx.Press("Scene_GameOverPanel/NoThanksButton")) {
            adTriedAt_ = -1;
            return true;
        }
        return false;
    }
    if (PlayUpgrades(ctx)) return true;
    if (ctx.screen.PanelOpen("StockPanel")) return ctx.Press("StockPanel/StockCloseButton");
    return false;
}

}  // namespace af
