#pragma once
// The logic centre: views send it requests (a LogicType_Receive key and a payload record); its rules
// decide on ModelAllData and answer at once, inside the request call, through a static table of
// callbacks keyed by LogicType_Send. It is created once, on GameManager's object, and lives for the
// whole run; the answer table survives scene changes.
//
//   // a view listens for an answer (and removes the same pair in OnDestroy):
//   LogicCenter::AddSend(LogicType_Send::NpcOfferPrice, LogicCenter::Bind(this,
//   &NpcController::NpcOfferPrice));
//   // ... where NpcOfferPrice(const std::shared_ptr<NpcOfferPriceClass>& offer)
//   // a view makes a request (dropped, with a log line, before Init has run):
//   LogicCenter::Request(LogicType_Receive::NpcCheckOut, std::make_shared<NpcCheckOutClass>(npcID));
//
// Bind adapts a member taking nothing, the LogicPayload itself, or a shared_ptr to the key's record
// (cast for it; a payload of another type is logged and that listener skipped; a null payload
// reaches it as null).
#include <functional>
#include <memory>
#include <type_traits>

#include "framework/bus/callback.h"
#include "framework/logic/logic_rules.h"
#include "framework/logic/logic_types.h"
#include "platform/core/component.h"

namespace af {

class ModelAllData;

using LogicDelegate_Send = Callback<const LogicPayload&>;
using LogicDelegate_Receive = Callback<LogicType_Receive, const LogicPayload&>;

class LogicCenter : public Behaviour {
public:
    // --- the answer table (static) ---
    static void AddSend(LogicType_Send key, const LogicDelegate_Send& value);
    static void RemoveSend(LogicType_Send key, const LogicDelegate_Send& value);
    static void RemoveSend(LogicType_Send key);
    static void RemoveSend();
    // Calls every callback registered for `key` with `value`; nothing when none is registered.
    static void SendMessage(LogicType_Send key, const LogicPayload& value = nullptr);
    static bool HasSend(LogicType_Send key);
    static size_t SendCountOf(LogicType_Send key);

    // --- requests ---
    // Set by Init to this object's Receive; unset (and dead once the logic centre is destroyed)
    // before. Views test it before calling, or use Request.
    static LogicDelegate_Receive receive;
    // receive(logicType, logicData) when it is set; otherwise the request is dropped and logged.
    static void Request(LogicType_Receive logicType, const LogicPayload& logicData = nullptr);

    // The rules that Init installs; none set means rules that ignore every request.
    static void SetRulesFactory(std::function<std::unique_ptr<LogicRules>()> factory);

    // Sets `receive`, fetches allData, creates the rules, then answers LogicCenterInit at once.
    void Init();
    // Dispatches a request to the rules' handler of the same name; an out-of-range key is ignored.
    void Receive(LogicType_Receive logicType, const LogicPayload& logicData);
    // Kept for the scene contract; reads nothing.
    void ReadConfigData() {}

    ModelAllData* allData = nullptr;
    LogicRules* rules() const { return rules_.get(); }

    // --- adapters for listeners ---
    template <class C>
    static LogicDelegate_Send Bind(C* target, void (C::*member)()) {
        return LogicDelegate_Send::Make(target, member,
                                        [](C& c, void (C::*m)(), const LogicPayload&) { (c.*m)(); });
    }
    template <class C>
    static LogicDelegate_Send Bind(C* target, void (C::*member)(const LogicPayload&)) {
        return LogicDelegate_Send::Bind(target, member);
    }
    template <class C, class P>
    requires(!std::is_same_v<std::decay_t<P>, LogicPayload>) static LogicDelegate_Send
        Bind(C* target, void (C::*member)(P)) {
        using Ptr = std::decay_t<P>;
        using R = typename Ptr::element_type;
        return LogicDelegate_Send::Make(target, member, [](C& c, void (C::*m)(P), const LogicPayload& p) {
            if (!p) return (c.*m)(Ptr{});
            if (auto typed = std::dynamic_pointer_cast<R>(p)) return (c.*m)(typed);
            ReportCastFailure(typeid(R), *p);
        });
    }
    static void ReportCastFailure(const std::type_info& wanted, const ILogicBase& found);

private:
    template <class R>
    bool Dispatch(LogicType_Receive key, const LogicPayload& data,
                  void (LogicRules::*handler)(const std::shared_ptr<R>&));

    std::unique_ptr<LogicRules> rules_;
};

}  // namespace af
