#pragma once
// The warehouse view, opened from the main screen's trophy while the camera shows the display: one
// piece at a time with its metals, rarity, condition and estimate. The shown piece can be sold at
// once below its estimate (a fresh quick-sale price of 80-96 % is drawn each time a piece is shown),
// or at twice that after a rewarded advertisement ("Warehouse").
//
// The shop scene owns the browsing (StockUpButton / StockDownButton / StockSoldButton /
// StockCloseButton on the bus) and answers each with ShowStockData; the logic centre credits a sale
// (StockSold). A sale is taken once: a double tap sells one piece, and a late reward sells only the
// piece it was asked for, while it is still the one shown.
//
// No fading group: the scene fades every other panel out while the warehouse is open.
#include <cstdint>
#include <memory>

#include "framework/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/panels/rewarded_offer.h"
#include "shop/scene/shop_scene_main_script.h"

namespace af {

class StockPanel : public UIBase {
public:
    static constexpr float kQuickSaleLow = 0.8f;
    static constexpr float kQuickSaleHigh = 0.96f;
    // After a sale the next piece shows at once; presses this soon after still belong to the sale
    // (unless the player has stepped to another piece in between).
    static constexpr double kSaleLockSeconds = 0.35;

    // --- layout ---
    Ref<Button> upButton, downButton, quickSellButton, bonusButton, closeButton;
    Ref<Text> quickSellFlagText;  // the quick-sale caption
    Ref<Text> quickSellText;      // the quick-sale price
    Ref<Text> countText, listCountText, materlalText, sizeText, condltlonText, estValueText;
    // --- state ---
    std::shared_ptr<ShopSceneMainScript::ShowStockData> stockData;  // as last received
    int32_t showPrice = 0;                                          // quick-sale price of the shown piece

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void ShowStockData(const std::shared_ptr<ShopSceneMainScript::ShowStockData>& d);
    void UpButton();
    void DownButton();
    void QuickSellButton();
    void BonusButton();
    void CloseButton();

private:
    bool PieceShown() const;
    // Takes the shown piece off the display for `price` (once per frame).
    void Sell(int32_t price, int32_t key);
    void SetSaleLook(bool enabled);

    RewardedOffer doubleSale_;
    double soldAt_ = -1;
    bool subscribed_ = false;
};

}  // namespace af
