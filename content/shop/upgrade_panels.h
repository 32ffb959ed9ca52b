#pragma once
// Layouts of the shop-upgrade panels, registered under "UI/Panel/<name>": UpGradePanel (the two
// upgrade tracks; buttons "FurnitureButton", "DecoButton", "BackButton") and ShopManagerPanel
// (hiring the manager; "HireButton", "CloseButton"). Register after RegisterShopPanels.
namespace af {

class World;

void RegisterUpgradePanels(World& world);

}  // namespace af
