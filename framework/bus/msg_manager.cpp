/*
 * Routes messages by key to the callbacks held in one static table. Adding, removing and counting
 * go straight to that table, while firing first compares the boxed payload with the type listed
 * for the key. That comparison only writes to the log; delivery follows either way, and a listener
 * bound to a payload type does its own unboxing. The key's name, its payload kind and the expected
 * C++ type come from three separate lookups, which have to agree with the enumeration.
 */
#include "framework/bus/msg_manager.h"

#include <array>

#include "data/smelt_object_data.h"
#include "framework/bus/callback_table.h"
#include "framework/bus/type_name.h"
#include "framework/logic/logic_types.h"
#include "platform/log/log.h"
#include "platform/math/vector.h"

namespace af {
namespace {

// Indexed by the key's integer value, so the order must follow MsgManagerType exactly; a swapped
// pair would put wrong names in the log. Too many names fail to compile, but too few leave empty
// names at the end.
constexpr std::array<std::string_view, kMsgManagerTypeCount> kNames = {
    "CheckOutPanel_OfferPrice",
    "NotDemandGetNewAnt",
    "NotDemandNextNpc",
    "SelectAntArt",
    "SelectAntArtButton",
    "PouringPanelNextButton",
    "PouringPanelNext",
    "ExcavatePanelNextButton",
    "ExcavatePanelNext",
    "RinsePanelNextButton",
    "RinsePanelNext",
    "SelectSmeltItem",
    "CloseSelectSmeltItem",
    "MeasurePanelNext",
    "OpenSmeltPanel",
    "SmeltPanelPointer",
    "PouringPanelUpSlider",
    "RinsePanelUpSlider",
    "SmeltPointerUp",
    "SmeltPointerDown",
    "ShowMoney",
    "AntMove",
    "CheckOutPanel_OfferText",
    "ClosedTradeSell",
    "RinseTriggerAntTu",
    "SelectSmeltItemCount",
    "SelectAntData",
    "SelectAntDataUp",
    "SelectAntDataDown",
    "OpenStockPanel",
    "ShowStockData",
    "StockUpButton",
    "StockDownButton",
    "StockSoldButton",
    "StockCloseButton",
    "SaveData",
    "RefreshShopManagerMoney",
    "RinseAntTriggerStart",
    "RinseAntTriggerEnd",
    "RinseAntTriggerBad",
    "RinsePanelBad",
    "RinsePanelBadAd",
    "WeldingPanelShowNextButton",
    "WeldingShowNext",
    "ShowCustomerCount",
    "RedDot_UpGrade",
    "CheckOutPanelButtonScale",
    "HereyouGo",
    "ShowSaleTitle",
    "SelectAntNest",
    "ExcavateSlider",
    "ReemplazarAntBase_Next",
    "ReemplazarAntBase_Selset",
    "SceneFoodTransform",
    "SceneFoodText",
    "ScenePullText",
};

CallbackTable<MsgManagerType, const std::any&>& Table() {
    // Built on the first call, so callbacks can be registered even while other static objects are
    // still being initialised.
    static CallbackTable<MsgManagerType, const std::any&> table("MsgManager");
    return table;
}

// Null means there is no type to compare with. Types are matched exactly, without conversions: a
// box holding a double does not pass for Float.
const std::type_info* ExpectedType(MsgPayloadKind kind) {
    switch (kind) {
        case MsgPayloadKind::Int32:
            return &typeid(int32_t);
        case MsgPayloadKind::Float:
            return &typeid(float);
        case MsgPayloadKind::Bool:
            return &typeid(bool);
        case MsgPayloadKind::String:
            return &typeid(std::string);
        case MsgPayloadKind::Vector3:
            return &typeid(Vector3);
        case MsgPayloadKind::SmeltObject:
            return &typeid(SmeltObjectData);
        case MsgPayloadKind::FindSelectAntCompare:
            // The box must hold the shared_ptr itself, not the object it points to.
            return &typeid(std::shared_ptr<FindSelectAntCompareClass>);
        case MsgPayloadKind::None:
        // Foreign payloads go unchecked by InvokeBoxed, since a null result skips the comparison.
        case MsgPayloadKind::Foreign:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

std::string_view ToString(MsgManagerType key) {
    int i = static_cast<int>(key);
    // The range check keeps a value cast from an arbitrary integer from reading outside the array.
    return i >= 0 && i < kMsgManagerTypeCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

MsgPayloadKind MsgPayloadType(MsgManagerType key) {
    using K = MsgPayloadKind;
    using T = MsgManagerType;
    switch (key) {
        case T::CheckOutPanel_OfferPrice:
        case T::NotDemandGetNewAnt:
        case T::SelectSmeltItemCount:
        case T::RinseAntTriggerBad:
        case T::SceneFoodText:
        case T::ScenePullText:
            return K::Int32;
        case T::PouringPanelUpSlider:
        case T::RinsePanelUpSlider:
        case T::ExcavateSlider:
            return K::Float;
        case T::CheckOutPanel_OfferText:
        case T::CheckOutPanelButtonScale:
        case T::ShowSaleTitle:
            return K::Bool;
        case T::ClosedTradeSell:
        case T::RinsePanelBad:
        case T::SelectAntNest:
        case T::ReemplazarAntBase_Next:
            return K::String;
        case T::SceneFoodTransform:
            return K::Vector3;
        case T::SelectSmeltItem:
            return K::SmeltObject;
        case T::SelectAntData:
            return K::FindSelectAntCompare;
        case T::ShowStockData:
        case T::SaveData:
            return K::Foreign;
        // Keys not listed above count as carrying nothing, so a new key with a payload needs a
        // case here or each firing with a value logs a warning.
        default:
            return K::None;
    }
}

void MsgManager::Add(MsgManagerType key, const MsgCallback& value) {
    // The table ignores an empty callback, so adding one does not make Contains true.
    Table().Add(key, value);
}

void MsgManager::Remove(MsgManagerType key, const MsgCallback& value) {
    Table().Remove(key, value);
}

void MsgManager::Remove(MsgManagerType key) {
    Table().Remove(key);
}

void MsgManager::Remove() {
    Table().Clear();
}

bool MsgManager::Contains(MsgManagerType key) {
    return Table().Contains(key);
}

size_t MsgManager::CountOf(MsgManagerType key) {
    // Duplicates count separately, and callbacks of destroyed objects still count until a firing
    // of the key drops them.
    return Table().CountOf(key);
}

void MsgManager::InvokeBoxed(MsgManagerType key, const std::any& obj) {
    MsgPayloadKind kind = MsgPayloadType(key);
    if (kind == MsgPayloadKind::None) {
        if (obj.has_value())
            log::Get("bus")->warn("{} carries no payload but was fired with a {}", ToString(key),
                                  ReadableTypeName(obj.type()));
    } else if (const std::type_info* want = ExpectedType(kind); want && obj.type() != *want) {
        // Example: RinsePanelUpSlider fired with 1.0 boxes a double, its kind is Float, and double
        // differs from float, so this logs. An empty box has type void and is reported here too.
        log::Get("bus")->error("{} carries a {} but was fired with a {}", ToString(key),
                               ReadableTypeName(*want),
                               obj.has_value() ? ReadableTypeName(obj.type()) : std::string("empty box"));
    }
    // Runs even after a mismatch: listeners taking nothing or the raw box are still called, while
    // one bound to a different payload type logs through ReportUnboxFailure and is skipped.
    Table().Invoke(key, obj);
}

void MsgManager::ReportUnboxFailure(const std::type_info& wanted, const std::type_info& found) {
    log::Get("bus")->error("a bus listener expected a {} but the payload is a {}", ReadableTypeName(wanted),
                           found == typeid(void) ? std::string("empty box") : ReadableTypeName(found));
}

}  // namespace af
