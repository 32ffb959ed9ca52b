#pragma once
// The message-bus keys. The numbers are part of the game's contract (logs and tools name keys by
// number), so members are never renumbered. Each key's payload type is listed by MsgPayloadType.
#include <cstdint>
#include <string_view>
#include <typeinfo>

namespace af {

enum class MsgManagerType : int32_t {
    CheckOutPanel_OfferPrice = 0,
    NotDemandGetNewAnt = 1,
    NotDemandNextNpc = 2,
    SelectAntArt = 3,
    SelectAntArtButton = 4,
    PouringPanelNextButton = 5,
    PouringPanelNext = 6,
    ExcavatePanelNextButton = 7,
    ExcavatePanelNext = 8,
    RinsePanelNextButton = 9,
    RinsePanelNext = 10,
    SelectSmeltItem = 11,
    CloseSelectSmeltItem = 12,
    MeasurePanelNext = 13,
    OpenSmeltPanel = 14,
    SmeltPanelPointer = 15,
    PouringPanelUpSlider = 16,
    RinsePanelUpSlider = 17,
    SmeltPointerUp = 18,
    SmeltPointerDown = 19,
    ShowMoney = 20,
    AntMove = 21,
    CheckOutPanel_OfferText = 22,
    ClosedTradeSell = 23,
    RinseTriggerAntTu = 24,
    SelectSmeltItemCount = 25,
    SelectAntData = 26,
    SelectAntDataUp = 27,
    SelectAntDataDown = 28,
    OpenStockPanel = 29,
    ShowStockData = 30,
    StockUpButton = 31,
    StockDownButton = 32,
    StockSoldButton = 33,
    StockCloseButton = 34,
    SaveData = 35,
    RefreshShopManagerMoney = 36,
    RinseAntTriggerStart = 37,
    RinseAntTriggerEnd = 38,
    RinseAntTriggerBad = 39,
    RinsePanelBad = 40,
    RinsePanelBadAd = 41,
    WeldingPanelShowNextButton = 42,
    WeldingShowNext = 43,
    ShowCustomerCount = 44,
    RedDot_UpGrade = 45,
    CheckOutPanelButtonScale = 46,
    HereyouGo = 47,
    ShowSaleTitle = 48,
    SelectAntNest = 49,
    ExcavateSlider = 50,
    ReemplazarAntBase_Next = 51,
    ReemplazarAntBase_Selset = 52,
    SceneFoodTransform = 53,
    SceneFoodText = 54,
    ScenePullText = 55,
};

inline constexpr int kMsgManagerTypeCount = 56;

// "ShowMoney" for MsgManagerType::ShowMoney; "?" for a value outside the enumeration.
std::string_view ToString(MsgManagerType key);

// What a key carries, as the receivers unbox it.
enum class MsgPayloadKind : uint8_t {
    None,                  // nothing (an empty box)
    Int32,                 // int32_t
    Float,                 // float
    Bool,                  // bool
    String,                // std::string
    Vector3,               // af::Vector3
    SmeltObject,           // af::SmeltObjectData (a copy of the record)
    FindSelectAntCompare,  // std::shared_ptr<af::FindSelectAntCompareClass>
    Foreign,  // a record defined by the module that fires it (the shop's stock view); not checked here
};
MsgPayloadKind MsgPayloadType(MsgManagerType key);

}  // namespace af
