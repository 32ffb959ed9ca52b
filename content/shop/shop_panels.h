#pragma once
// Layouts of the shop's panels, registered under "UI/Panel/<name>" (replacing the framework's empty
// shells): MainPanel, GamePlayPanel, CheckOutPanel, InputPricePanel, SaleTitlePanel,
// SelectAntBasePanel, PayTaxesPanel. Buttons are named so a player script (or a test) finds them:
// "AcceptButton", "BargainButton", "HereyouGoButton", "PlayButton", "SelectButton", "PayButton" ...
// It also registers the warehouse (stock_panels.h) and the demand and special-visitor panels
// (demand_panels.h).
namespace af {

class World;

void RegisterShopPanels(World& world);

}  // namespace af
