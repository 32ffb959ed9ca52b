/*
 * Maps the logic keys to names for log lines. Each table is indexed by the key's number, so its
 * order must follow the enumeration in the header.
 */
#include "framework/logic/logic_types.h"

#include <array>

namespace af {

std::string_view ToString(LogicType_Send key) {
    static constexpr std::array<std::string_view, kLogicTypeSendCount> kNames = {
        "LogicCenterInit",  "ShopInit",    "NpcPutDownAnt",    "RefreshComputerData",  "NpcOfferPrice",
        "NpcClosedTrade",   "NpcInNeed",   "NotMeetDemandNpc", "MeetDemandNpc",        "FindDemandAnt",
        "NotFindDemandAnt", "GetNpcPrite", "IsMeetDemandNpc",  "FindSelectAntCompare", "RandomNPC_Up",
    };
    int i = static_cast<int>(key);
    // The range check comes before the index, so a value cast from a bad number gives "?".
    // FindDemandAnt is 9 and reads the tenth entry.
    return i >= 0 && i < kLogicTypeSendCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

std::string_view ToString(LogicType_Receive key) {
    // The array size catches an extra name at compile time, but a forgotten one only leaves an
    // empty string at the end.
    static constexpr std::array<std::string_view, kLogicTypeReceiveCount> kNames = {
        "ShopInit",
        "NpcPutDownAnt",
        "NpcCheckOut",
        "AcceptOfferPrice",
        "BargainOfferPrice",
        "NpcInNeed",
        "MeetDemandNpc",
        "NotMeetDemandNpc",
        "NpcGetNewAnt",
        "NotDemandNextNpc",
        "GetNpcPrite",
        "IsMeetDemandNpc",
        "FindSelectAntCompare",
        "StockSold",
        "SpecialNpcCheckOut",
        "RandomNPC_Up",
        "HereyouGoMoneyPlase",
    };
    int i = static_cast<int>(key);
    return i >= 0 && i < kLogicTypeReceiveCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

}  // namespace af
