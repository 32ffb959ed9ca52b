/*
 * Routes requests from views to the trading rules and carries the answers back through a callback
 * table. Init has to run first: it points the static receive at this object, then creates and
 * binds the rules. From then on Request calls receive, Receive picks a handler by key, and
 * Dispatch casts the payload for handlers that take one. The callback table and the rules factory
 * are static and outlive a LogicCenter, while the rules belong to the instance.
 */
#include "framework/logic/logic_center.h"

#include <typeinfo>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/bus/callback_table.h"
#include "framework/bus/type_name.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {
namespace {

CallbackTable<LogicType_Send, const LogicPayload&>& SendTable() {
    static CallbackTable<LogicType_Send, const LogicPayload&> table("LogicCenter");
    return table;
}

// Created on first use, so a factory can be installed before any LogicCenter exists. An empty
// function means that none was set.
std::function<std::unique_ptr<LogicRules>()>& RulesFactory() {
    static std::function<std::unique_ptr<LogicRules>()> factory;
    return factory;
}

}  // namespace

LogicDelegate_Receive LogicCenter::receive;

void LogicCenter::AddSend(LogicType_Send key, const LogicDelegate_Send& value) {
    SendTable().Add(key, value);
}

void LogicCenter::RemoveSend(LogicType_Send key, const LogicDelegate_Send& value) {
    SendTable().Remove(key, value);
}

void LogicCenter::RemoveSend(LogicType_Send key) {
    SendTable().Remove(key);
}

void LogicCenter::RemoveSend() {
    SendTable().Clear();
}

void LogicCenter::SendMessage(LogicType_Send key, const LogicPayload& value) {
    SendTable().Invoke(key, value);
}

bool LogicCenter::HasSend(LogicType_Send key) {
    return SendTable().Contains(key);
}

size_t LogicCenter::SendCountOf(LogicType_Send key) {
    return SendTable().CountOf(key);
}

void LogicCenter::Request(LogicType_Receive logicType, const LogicPayload& logicData) {
    if (!receive.alive()) {
        log::Get("logic")->warn("request {} dropped: the logic centre is not initialised",
                                ToString(logicType));
        return;
    }
    receive(logicType, logicData);
}

// Read only by an Init that finds no rules yet; a factory set later does not replace rules already
// created.
void LogicCenter::SetRulesFactory(std::function<std::unique_ptr<LogicRules>()> factory) {
    RulesFactory() = std::move(factory);
}

// A repeated Init keeps the existing rules and their binding, but fetches allData again and sends
// LogicCenterInit once more.
void LogicCenter::Init() {
    receive = LogicDelegate_Receive::Bind(this, &LogicCenter::Receive);
    allData = ModelManager::GetModel<ModelAllData>();
    if (!rules_) {
        if (RulesFactory()) rules_ = RulesFactory()();
        // Covers both a missing factory and one that returned null. The base LogicRules has empty
        // handlers, so requests still pass through Receive harmlessly.
        if (!rules_) {
            log::Get("logic")->info("no trading rules installed; requests are accepted and ignored");
            rules_ = std::make_unique<LogicRules>();
        }
        if (!allData)
            log::Get("logic")->error("no game records are registered; the rules will refuse requests");
        rules_->Bind({.center = this, .random = &world().random(), .data = allData});
    }
    // Sent last, so a listener that makes a request from inside this answer finds receive set and
    // the rules bound.
    SendMessage(LogicType_Send::LogicCenterInit, nullptr);
}

// R is deduced from the handler's parameter, so the handler's signature alone decides which record
// a key must carry. Returns false when the handler was not called.
template <class R>
bool LogicCenter::Dispatch(LogicType_Receive key, const LogicPayload& data,
                           void (LogicRules::*handler)(const std::shared_ptr<R>&)) {
    // Casting a null pointer gives null, so a missing payload and one of the wrong type take the
    // same path below.
    auto typed = std::dynamic_pointer_cast<R>(data);
    if (!typed) {
        const ILogicBase* got = data.get();
        // ILogicBase is polymorphic, so typeid(*got) names the actual record. The null test comes
        // first because typeid on a dereferenced null pointer throws.
        log::Get("logic")->error("request {} needs a {} payload, got {}; dropped", ToString(key),
                                 ReadableTypeName(typeid(R)), got ? ReadableTypeName(typeid(*got)) : "none");
        return false;
    }
    (rules_.get()->*handler)(typed);
    return true;
}

void LogicCenter::Receive(LogicType_Receive logicType, const LogicPayload& logicData) {
    // Init sets receive before it creates the rules, so a request made while the factory runs ends
    // here.
    if (!rules_) return;
    LogicRules& r = *rules_;
    using K = LogicType_Receive;
    // Handlers without a parameter are called directly and any payload sent with their key is
    // ignored; the others go through Dispatch.
    switch (logicType) {
        case K::ShopInit:
            r.ShopInit();
            break;
        case K::NpcPutDownAnt:
            Dispatch(logicType, logicData, &LogicRules::NpcPutDownAnt);
            break;
        case K::NpcCheckOut:
            Dispatch(logicType, logicData, &LogicRules::NpcCheckOut);
            break;
        case K::AcceptOfferPrice:
            r.AcceptOfferPrice();
            break;
        case K::BargainOfferPrice:
            Dispatch(logicType, logicData, &LogicRules::BargainOfferPrice);
            break;
        case K::NpcInNeed:
            Dispatch(logicType, logicData, &LogicRules::NpcInNeed);
            break;
        case K::MeetDemandNpc:
            r.MeetDemandNpc();
            break;
        case K::NotMeetDemandNpc:
            r.NotMeetDemandNpc();
            break;
        case K::NpcGetNewAnt:
            Dispatch(logicType, logicData, &LogicRules::NpcGetNewAnt);
            break;
        case K::NotDemandNextNpc:
            r.NotDemandNextNpc();
            break;
        case K::GetNpcPrite:
            r.GetNpcPrite();
            break;
        case K::IsMeetDemandNpc:
            r.IsMeetDemandNpc();
            break;
        case K::FindSelectAntCompare:
            Dispatch(logicType, logicData, &LogicRules::FindSelectAntCompare);
            break;
        case K::StockSold:
            Dispatch(logicType, logicData, &LogicRules::StockSold);
            break;
        case K::SpecialNpcCheckOut:
            Dispatch(logicType, logicData, &LogicRules::SpecialNpcCheckOut);
            break;
        case K::RandomNPC_Up:
            Dispatch(logicType, logicData, &LogicRules::RandomNPC_Up);
            break;
        case K::HereyouGoMoneyPlase:
            r.HereyouGoMoneyPlase();
            break;
        default:
            break;  // not a request this game knows: ignored
    }
}

void LogicCenter::ReportCastFailure(const std::type_info& wanted, const ILogicBase& found) {
    log::Get("logic")->error("an answer listener expected a {} but the payload is a {}",
                             ReadableTypeName(wanted), ReadableTypeName(typeid(found)));
}

}  // namespace af
