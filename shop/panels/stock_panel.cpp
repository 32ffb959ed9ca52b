/*
 * Shows one stored piece at a time and turns a button press into a sale. Browsing presses go out
 * on the bus, and the scene's reply comes back through ShowStockData, which fills the labels and
 * draws a new quick-sale price. Both sale buttons end in Sell, which first has the scene drop the
 * model and then asks the logic centre to book the sale. The scene sends the same data object each
 * time and changes it in place, so values needed later must be copied out first.
 */
#include "shop/panels/stock_panel.h"

#include <string>

#include "framework/ads/game_analytics.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "framework/sound/sound_controller.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "shop/day/piece_names.h"

namespace af {
namespace {

void Pulse() {
    haptics::Haptic(haptics::HapticTypes::MediumImpact);
}

void SetOpacity(Text* text, float alpha) {
    if (!text) return;
    Color c = text->color;
    c.a = alpha;
    text->color = c;
}

void SetLabel(Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void StockPanel::Init() {
    UIBase::Init();
    if (upButton) upButton->onClick.AddListener([this] { UpButton(); });
    if (downButton) downButton->onClick.AddListener([this] { DownButton(); });
    if (quickSellButton) quickSellButton->onClick.AddListener([this] { QuickSellButton(); });
    if (bonusButton) bonusButton->onClick.AddListener([this] { BonusButton(); });
    if (closeButton) closeButton->onClick.AddListener([this] { CloseButton(); });
    MsgManager::Add(MsgManagerType::ShowStockData, MsgManager::Bind(this, &StockPanel::ShowStockData));
    subscribed_ = true;
}

void StockPanel::OnDestroy() {
    // Remove is given the same object and method as Add in Init, and only if Init ran.
    if (subscribed_)
        MsgManager::Remove(MsgManagerType::ShowStockData, MsgManager::Bind(this, &StockPanel::ShowStockData));
}

void StockPanel::Show() {
    UIBase::Show();
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->button_pop);
}

void StockPanel::Hide() {
    // A reward that arrives after the warehouse closed sells nothing.
    doubleSale_.Forget();
    UIBase::Hide();
}

bool StockPanel::PieceShown() const {
    // A count of -1 is the scene's mark for an empty display.
    return stockData && stockData->count != -1;
}

void StockPanel::SetSaleLook(bool enabled) {
    if (quickSellButton) quickSellButton->interactable = enabled;
    if (bonusButton) bonusButton->interactable = enabled;
    SetOpacity(quickSellFlagText.get(), enabled ? 1.0f : 0.5f);
    SetOpacity(quickSellText.get(), enabled ? 1.0f : 0.5f);
}

void StockPanel::ShowStockData(const std::shared_ptr<ShopSceneMainScript::ShowStockData>& d) {
    stockData = d;
    // Null data leaves the labels alone, but PieceShown now answers false, so no sale or step can
    // start.
    if (!d) return;
    if (d->count == -1) {
        SetLabel(quickSellText.get(), "$ 0");
        SetLabel(countText.get(), "0");
        SetLabel(listCountText.get(), "/0");
        for (Text* t : {materlalText.get(), sizeText.get(), condltlonText.get(), estValueText.get()})
            SetLabel(t, "");
        // The old price is cleared along with the labels, so that nothing of the last sold piece
        // remains.
        showPrice = 0;
        SetSaleLook(false);
        return;
    }
    SetSaleLook(true);
    const ConfigAntHillData& hill = d->antData.antHillData;
    const float r = world().random().Range(kQuickSaleLow, kQuickSaleHigh);
    // The cast drops the fraction: a price of 333 with r at 0.9 gives 299.7, shown and sold as
    // 299.
    showPrice = static_cast<int32_t>(r * static_cast<float>(hill.price));
    SetLabel(quickSellText.get(), "$ " + std::to_string(showPrice));
    SetLabel(countText.get(), std::to_string(d->count));
    SetLabel(listCountText.get(), std::string("/").append(std::to_string(d->listCount)));
    // An empty rarity label leaves the text of the piece shown before.
    if (std::string rarity = RarityLabel(hill.antArtLevel); !rarity.empty()) SetLabel(sizeText.get(), rarity);
    SetLabel(condltlonText.get(), std::string(ConditionName(hill.condition)));
    SetLabel(estValueText.get(), std::to_string(hill.price));
    SetLabel(materlalText.get(), MetalList(d->antData.antColor));
}

void StockPanel::UpButton() {
    soldAt_ = -1;  // choosing another piece is deliberate: its sale is a sale of its own
    if (PieceShown()) MsgManager::Invoke(MsgManagerType::StockUpButton);
    ButtonFeedback();
}

void StockPanel::DownButton() {
    soldAt_ = -1;
    if (PieceShown()) MsgManager::Invoke(MsgManagerType::StockDownButton);
    ButtonFeedback();
}

void StockPanel::Sell(int32_t price, int32_t key) {
    // A quick double tap sells one piece, not the one shown next.
    const double now = world().time().unscaledTime();
    // With a sale at 10.00 s, a press at 10.20 s is dropped and one at 10.40 s sells. A negative
    // soldAt_ means no sale holds the lock. Unscaled time keeps the window the same length when
    // the game is slowed or paused.
    if (soldAt_ >= 0 && now - soldAt_ < kSaleLockSeconds) return;
    soldAt_ = now;
    // The scene answers the sold message by showing the next piece (and a new price is drawn for
    // it), so the request carries the values taken before it.
    MsgManager::Invoke(MsgManagerType::StockSoldButton);
    LogicCenter::Request(LogicType_Receive::StockSold, std::make_shared<StockSoldClass>(price, key));
}

void StockPanel::QuickSellButton() {
    if (PieceShown()) Sell(showPrice, stockData->listKey);
    ButtonFeedback();
    // Counts the press, whether or not a piece was sold.
    analytics::Design("Warehouse_discountSale");
}

void StockPanel::BonusButton() {
    ButtonFeedback();
    if (PieceShown()) {
        const int32_t key = stockData->listKey;
        // Doubling is capped: 1073741823 still doubles to 2147483646, while anything larger would
        // overflow and becomes INT32_MAX.
        const int32_t doubled = showPrice > INT32_MAX / 2 ? INT32_MAX : 2 * showPrice;
        Ref<StockPanel> self = this;
        // The key and the doubled price are captured by value, since a step to another piece
        // during the advertisement rewrites stockData and showPrice.
        doubleSale_.Ask("Warehouse", [self, key, doubled] {
            // Only the piece the advertisement was watched for, and only while it is still shown.
            if (!self || !self->PieceShown() || self->stockData->listKey != key) {
                log::Get("shop")->warn(
                    "warehouse: the piece of the double sale is no longer shown; nothing sold");
                return;
            }
            self->Sell(doubled, key);
        });
    }
    analytics::Design("Warehouse_doubleSale");
}

void StockPanel::CloseButton() {
    Pulse();
    // Dropped before the scene is told to close, so no reward can sell while the view is being
    // taken down.
    doubleSale_.Forget();
    MsgManager::Invoke(MsgManagerType::StockCloseButton);
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->back_button);
}

}  // namespace af
