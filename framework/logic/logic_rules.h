#pragma once
// The trading rules behind the logic centre's requests. The shop module derives from LogicRules and
// installs a factory before the logic centre is created:
//
//   LogicCenter::SetRulesFactory([] { return std::make_unique<ShopLogicRules>(); });
//
// Receive hands every request to the handler of the same name, with the payload already cast to the
// key's record type (a request whose payload is missing or of another type is logged and dropped
// before it reaches a handler). Handlers answer synchronously through LogicCenter::SendMessage.
// Every handler does nothing by default, so a build without the shop still starts.
#include <memory>

#include "framework/logic/logic_types.h"

namespace af {

class LogicCenter;

class LogicRules {
public:
    virtual ~LogicRules() = default;

    // Called once from LogicCenter::Init, before the LogicCenterInit answer; `center` outlives the
    // rules (both live for the whole run on the application object).
    virtual void Bind(LogicCenter& center) { (void)center; }

    virtual void ShopInit() {}
    virtual void NpcPutDownAnt(const std::shared_ptr<NpcPutDownAntClass>& data) { (void)data; }
    virtual void NpcCheckOut(const std::shared_ptr<NpcCheckOutClass>& data) { (void)data; }
    virtual void AcceptOfferPrice() {}
    virtual void BargainOfferPrice(const std::shared_ptr<BargainOfferPriceClass>& data) { (void)data; }
    virtual void NpcInNeed(const std::shared_ptr<NpcData>& data) { (void)data; }
    virtual void MeetDemandNpc() {}
    virtual void NotMeetDemandNpc() {}
    virtual void NpcGetNewAnt(const std::shared_ptr<NpcGetNewAntClass>& data) { (void)data; }
    virtual void NotDemandNextNpc() {}
    virtual void GetNpcPrite() {}
    virtual void IsMeetDemandNpc() {}
    virtual void FindSelectAntCompare(const std::shared_ptr<FindSelectAntCompareClass>& data) { (void)data; }
    virtual void StockSold(const std::shared_ptr<StockSoldClass>& data) { (void)data; }
    virtual void SpecialNpcCheckOut(const std::shared_ptr<NpcData>& data) { (void)data; }
    virtual void RandomNPC_Up(const std::shared_ptr<NpcData>& data) { (void)data; }
    virtual void HereyouGoMoneyPlase() {}
};

}  // namespace af
