#pragma once
// Layout of the warehouse view ("UI/Panel/StockPanel"). Buttons by name: "StockUpButton" (next
// piece), "StockDownButton" (previous), "QuickSellButton", "BonusButton" (the doubled sale after an
// advertisement), "StockCloseButton"; labels "StockCount", "StockListCount", "QuickSellText", ...
namespace af {

class World;

void RegisterStockPanels(World& world);

}  // namespace af
