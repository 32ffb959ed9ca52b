/*
 * Listens for ShowSaleTitle between Init and OnDestroy and sets the two banner objects to opposite
 * states, skipping one that is not set.
 */
#include "shop/panels/sale_title_panel.h"

#include "framework/bus/msg_manager.h"

namespace af {

void SaleTitlePanel::Init() {
    UIBase::Init();
    MsgManager::Add(MsgManagerType::ShowSaleTitle, MsgManager::Bind(this, &SaleTitlePanel::ShowSaleTitle));
    subscribed_ = true;
}

void SaleTitlePanel::OnDestroy() {
    // If Init never ran, there is no handler to remove.
    if (subscribed_)
        MsgManager::Remove(MsgManagerType::ShowSaleTitle,
                           MsgManager::Bind(this, &SaleTitlePanel::ShowSaleTitle));
}

void SaleTitlePanel::ShowSaleTitle(bool higherPrice) {
    if (SPECIAL_OFFER) SPECIAL_OFFER->SetActive(!higherPrice);
    if (SALE_AS_HIGHER_PRICE) SALE_AS_HIGHER_PRICE->SetActive(higherPrice);
}

}  // namespace af
