/*
 * Keeps a copy of the piece being traded and shows its estimate, then recolours that estimate when
 * an offer arrives. RefreshComputerData must come before CheckOutPanel_OfferPrice, which compares
 * the offer with the stored copy and reuses priceString. The screen is hidden at start, shown by
 * each refresh and hidden again when a regular customer's trade closes.
 */
#include "shop/scene/computer_controller.h"

#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "shop/day/piece_names.h"

namespace af {

void ComputerController::Awake() {
    Subscribe(true);
    if (showBase) showBase->SetActive(false);
}

void ComputerController::OnDestroy() {
    Subscribe(false);
}

void ComputerController::Subscribe(bool on) {
    // Makes repeated calls harmless: no handler is added twice or removed without having been
    // added.
    if (on == subscribed_) return;
    subscribed_ = on;
    auto answer = [on](LogicType_Send key, const LogicDelegate_Send& cb) {
        on ? LogicCenter::AddSend(key, cb) : LogicCenter::RemoveSend(key, cb);
    };
    answer(LogicType_Send::RefreshComputerData,
           LogicCenter::Bind(this, &ComputerController::RefreshComputerData));
    answer(LogicType_Send::NpcClosedTrade, LogicCenter::Bind(this, &ComputerController::NpcClosedTrade));
    answer(LogicType_Send::IsMeetDemandNpc, LogicCenter::Bind(this, &ComputerController::IsMeetDemandNpc));
    auto cb = MsgManager::Bind(this, &ComputerController::CheckOutPanel_OfferPrice);
    on ? MsgManager::Add(MsgManagerType::CheckOutPanel_OfferPrice, cb)
       : MsgManager::Remove(MsgManagerType::CheckOutPanel_OfferPrice, cb);
}

void ComputerController::RefreshComputerData(const std::shared_ptr<RefreshComputerDataClass>& data) {
    if (!data) return;
    if (showBase) showBase->SetActive(true);
    npcCheckOutData = data->npcCheckOutData;
    const ConfigAntHillData& hill = npcCheckOutData.antHillData;
    priceString = std::to_string(hill.price);
    // Levels count from 1 and badges from 0, so level 3 takes badge 2. A level without a badge,
    // such as 0, leaves the previous picture.
    const int badge = static_cast<int>(hill.antArtLevel) - 1;
    if (titreSpriteRenderer && badge >= 0 && badge < static_cast<int>(titreSprite.size()))
        titreSpriteRenderer->SetSprite(titreSprite[static_cast<size_t>(badge)]);
    if (quality) quality->SetText(std::string(ConditionName(hill.condition)));
    if (price) price->SetText("<color=yellow>$ " + priceString + "</color>");
}

void ComputerController::CheckOutPanel_OfferPrice(int32_t offer) {
    // The comparison is strict: for an estimate of 500, an offer of 500 is red and 501 is green.
    const bool beatsEstimate = npcCheckOutData.antHillData.price < offer;
    if (price)
        price->SetText(std::string(beatsEstimate ? "<color=green>" : "<color=red>") + "$ " + priceString +
                       "</color>");
    MsgManager::Invoke(MsgManagerType::CheckOutPanelButtonScale, beatsEstimate);
}

void ComputerController::NpcClosedTrade(const std::shared_ptr<NpcClosedTradeClass>& data) {
    // A random visitor's trade leaves the screen as it is.
    if (data && !data->isRandomNPC && showBase) showBase->SetActive(false);
}

void ComputerController::IsMeetDemandNpc(const std::shared_ptr<IsMeetDemandNpcClass>&) {}

}  // namespace af
