#pragma once
// Layouts of the shop-upgrade panels, registered under "UI/Panel/<name>": UpGradePanel (the two
// upgrade tracks; buttons "FurnitureButton", "DecoButton", "UpGradeBackButton") and ShopManagerPanel
// (hiring the manager; "HireButton", "NoThanksButton"). Register after RegisterShopPanels.
namespace af {

class World;

void RegisterUpgradePanels(World& world);

}  // namespace af
