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
//
// What the rules read and draw from is handed over once, in Bind, and reached only through what was
// bound (no world lookup, no global generator):
//   random  the generator of the logic centre's world (world.random()): every draw of the rules
//   data    the game's records: ModelManager's ModelAllData when the logic centre's Init runs
// LogicCenter::Init binds them. A scene or test that drives rules without a logic centre binds its
// own, the same way:
//
//   ShopLogicRules rules;
//   rules.Bind({.random = &world.random(), .data = ModelManager::GetModel<ModelAllData>()});
//
// A handler that needs one that is missing logs a refusal and answers nothing. (A test that scripts
// the draws swaps the world's generator with world.SetRandom before the logic centre's Init.)
#include <memory>

#include "framework/logic/logic_types.h"

namespace af {

class LogicCenter;
class ModelAllData;
class Random;

struct LogicBinding {
    LogicCenter* center = nullptr;  // the logic centre the rules answer for (null in rule tests)
    Random* random = nullptr;       // outlives the rules (the world's generator)
    ModelAllData* data = nullptr;   // outlives the rules (registered for the whole run)
};

class LogicRules {
public:
    virtual ~LogicRules() = default;

    // Called once from LogicCenter::Init, before the LogicCenterInit answer (the centre and the rules
    // both live for the whole run on the application object).
    virtual void Bind(const LogicBinding& binding) { (void)binding; }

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
