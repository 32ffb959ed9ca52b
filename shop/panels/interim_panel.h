#pragma once
// Stand-ins for the shop panels that come with the shop extras (stock, demand and special
// customers), so that opening one never leaves the player stuck: each says what is coming and offers
// the one way on that keeps the day going.
//   StockPanel        back: the stock view closes (StockCloseButton) and the camera returns
//   AntDemandPanel    send the customer away (NotDemandNextNpc): the deal ends unsold
//   SpecialNpcPanel   decline the commission: the shop day ends (tax panel on a tax day, else the
//                     workshop), as declining a real commission does
#include "framework/ui/ui_base.h"
#include "platform/ui/button.h"

namespace af {

class InterimPanel : public UIBase {
public:
    PanelName panel = PanelName::StockPanel;  // which panel this stands in for (set by the layout)
    Ref<Button> actionButton;

    void Init() override;
    void Action();

private:
    void EndShopDayDeclining();
};

}  // namespace af
