#include "autoplay/players/panel_player.h"

namespace af {
namespace {

// Seconds to give an advertisement before taking the way without one (the stand-in may not fill).
constexpr float kAdPatience = 4.0f;

// Buy buttons of the upgrade and manager panels, in the order the bot tries them.
constexpr const char* kBuyButtons[] = {"FurnitureButton", "DecoButton", "BuyButton", "UpGradeButton",
                                       "HireButton"};
constexpr const char* kCloseButtons[] = {"CloseButton", "BackButton", "StockCloseButton"};

}  // namespace

int ShownMoney(const ScreenView& screen) {
    return screen.PanelOpen("MainPanel") ? ParseAmount(screen.Label("MainPanel/MoneyArea/Text")) : -1;
}

void PanelPlayer::Reset() {
    adTriedAt_ = -1;
    upgradeTries_ = 0;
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
    for (const char* panel : {"UpGradePanel", "ShopManagerPanel"}) {
        if (!ctx.screen.PanelOpen(panel)) continue;
        if (upgradeTries_ < 4) {
            for (const char* buy : kBuyButtons)
                if (ctx.Press(std::string(panel) + "/" + buy)) {
                    ++upgradeTries_;
                    if (std::string_view(panel) == "UpGradePanel") ++ctx.day.upgrades;
                    return true;
                }
        }
        for (const char* close : kCloseButtons)
            if (ctx.Press(std::string(panel) + "/" + close)) {
                upgradeTries_ = 0;
                return true;
            }
    }
    return false;
}

bool PanelPlayer::Act(BotContext& ctx) {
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
