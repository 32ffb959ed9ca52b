#pragma once
// Requests to the logic centre, its answers, and the payload records both carry.
//
// Payloads are records derived from ILogicBase and travel as std::shared_ptr<ILogicBase>
// (LogicPayload): the sender creates one, the logic centre may keep it between requests and answer
// with the very same object (NpcPutDownAnt answers with the request's own payload, the offer answer
// is always the logic centre's one NpcOfferPriceClass). A record that holds an NpcData holds it as a
// shared pointer for the same reason: a customer and the logic centre look at one NpcData.
//
// Display keys: the index of a slot in ConfigShopData's display map; -1 means none, -2 means that
// no piece was available (a random customer found nothing to take).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/enums.h"
#include "data/show_ant_data.h"

namespace af {

// Answers of the logic centre. Payload of each key (the type a listener casts to):
enum class LogicType_Send : int32_t {
    LogicCenterInit = 0,        // none (null)
    ShopInit = 1,               // ShopInitDataClass
    NpcPutDownAnt = 2,          // NpcPutDownAntClass (the request's own payload, key filled in)
    RefreshComputerData = 3,    // RefreshComputerDataClass
    NpcOfferPrice = 4,          // NpcOfferPriceClass (the logic centre's own instance)
    NpcClosedTrade = 5,         // NpcClosedTradeClass
    NpcInNeed = 6,              // NpcInNeedClass
    NotMeetDemandNpc = 7,       // NpcData (nobody listens)
    MeetDemandNpc = 8,          // NpcData
    FindDemandAnt = 9,          // NpcData (new, with the found key)
    NotFindDemandAnt = 10,      // none (null)
    GetNpcPrite = 11,           // GetNpcPriteClass
    IsMeetDemandNpc = 12,       // IsMeetDemandNpcClass
    FindSelectAntCompare = 13,  // IsMeetDemandNpcClass
    RandomNPC_Up = 14,          // NpcData (the request's own payload)
};
inline constexpr int kLogicTypeSendCount = 15;

// Requests to the logic centre; Receive hands each to the rules' handler of the same name.
enum class LogicType_Receive : int32_t {
    ShopInit = 0,               // none
    NpcPutDownAnt = 1,          // NpcPutDownAntClass
    NpcCheckOut = 2,            // NpcCheckOutClass
    AcceptOfferPrice = 3,       // none
    BargainOfferPrice = 4,      // BargainOfferPriceClass
    NpcInNeed = 5,              // NpcData
    MeetDemandNpc = 6,          // none
    NotMeetDemandNpc = 7,       // none
    NpcGetNewAnt = 8,           // NpcGetNewAntClass
    NotDemandNextNpc = 9,       // none
    GetNpcPrite = 10,           // none
    IsMeetDemandNpc = 11,       // none
    FindSelectAntCompare = 12,  // FindSelectAntCompareClass
    StockSold = 13,             // StockSoldClass
    SpecialNpcCheckOut = 14,    // NpcData
    RandomNPC_Up = 15,          // NpcData
    HereyouGoMoneyPlase = 16,   // none
};
inline constexpr int kLogicTypeReceiveCount = 17;

std::string_view ToString(LogicType_Send key);
std::string_view ToString(LogicType_Receive key);

// Marker base of every payload record.
class ILogicBase {
public:
    virtual ~ILogicBase() = default;
};
using LogicPayload = std::shared_ptr<ILogicBase>;

// One customer of the current shop day.
class NpcData : public ILogicBase {
public:
    NpcType npcType = NpcType::Ordinary;
    int32_t configAntHillDataIndex = -1;  // display key held or wanted; -1 none yet, -2 nothing left
    int32_t npcID = 0;                    // position in the day's customer list, from 0
    int32_t modelID = 0;                  // which customer look to show; set after construction

    NpcData() = default;
    NpcData(NpcType npcType, int32_t configAntHillDataIndex)
        : npcType(npcType), configAntHillDataIndex(configAntHillDataIndex) {}
    NpcData(NpcType npcType, int32_t configAntHillDataIndex, int32_t npcID)
        : npcType(npcType), configAntHillDataIndex(configAntHillDataIndex), npcID(npcID) {}
};

// The customers of one shop day, in order of arrival.
class ShopInitDataClass : public ILogicBase {
public:
    std::vector<std::shared_ptr<NpcData>> npcDatas;
};

// A customer has reached the display and asks which piece to take.
class NpcPutDownAntClass : public ILogicBase {
public:
    std::shared_ptr<NpcData> npcData;
    NpcPutDownAntClass() = default;
    explicit NpcPutDownAntClass(std::shared_ptr<NpcData> npcData) : npcData(std::move(npcData)) {}
};

// The customer who has come to the counter.
class NpcCheckOutClass : public ILogicBase {
public:
    int32_t npcID = 0;
    NpcCheckOutClass() = default;
    explicit NpcCheckOutClass(int32_t npcID) : npcID(npcID) {}
};

// The piece now at the counter, for the counter computer.
class RefreshComputerDataClass : public ILogicBase {
public:
    ShowAntData npcCheckOutData;
    RefreshComputerDataClass() = default;
    explicit RefreshComputerDataClass(ShowAntData npcCheckOutData)
        : npcCheckOutData(std::move(npcCheckOutData)) {}
};

// The customer's offer.
class NpcOfferPriceClass : public ILogicBase {
public:
    // Offer bands: below half the estimate, half to the full estimate, above it.
    enum class BidRange : int32_t { Less_50 = 0, In_50_And_100 = 1, Greater_100 = 2 };

    BidRange bidRange = BidRange::Less_50;
    bool isTow = false;  // this is the customer's second offer
    int32_t npcID = 0;
    int32_t price = 0;
};

// The price the player asks instead of accepting.
class BargainOfferPriceClass : public ILogicBase {
public:
    int32_t price = 0;
    BargainOfferPriceClass() = default;
    explicit BargainOfferPriceClass(int32_t price) : price(price) {}
};

// A deal is over.
class NpcClosedTradeClass : public ILogicBase {
public:
    bool isSell = false;           // the piece was sold
    bool isCustomers = false;      // more customers are coming
    int32_t closedTradeNpcID = 0;  // whose deal it was
    bool isInNeed = false;         // it was a demand customer's deal
    bool isContinue = false;       // the customer stays interested
    bool isRandomNPC = false;      // it was a random customer
};

// What a demand customer wants.
class NpcInNeedClass : public ILogicBase {
public:
    enum class InNeedType : int32_t { Material = 0, Width = 1, Height = 2, Weight = 3 };
    enum class InNeedRange : int32_t { Greater = 0, Less = 1 };
    // The shop fills only antArtLevel; the other members stay Material, Greater, 0 and Aluminum.
    struct InNeed {
        InNeedType inNeedType = InNeedType::Material;
        InNeedRange inNeedRange = InNeedRange::Greater;
        float inNeedNum = 0.0f;
        AntArtColor antColor = AntArtColor::Aluminum;
        AntArtLevel antArtLevel{};  // 0 until the shop draws the wished rarity
    };

    std::shared_ptr<NpcData> npcData;
    InNeed inNeeds;
};

// The customer's current offer and the piece's estimate, for the price-entry panel.
class GetNpcPriteClass : public ILogicBase {
public:
    int32_t npcPrice = 0;
    int32_t estPrice = 0;
};

// Whether the piece at hand meets the demand, and if not whether another piece on display would.
class IsMeetDemandNpcClass : public ILogicBase {
public:
    bool isAllMeet = false;
    bool isDataMeet = false;
    std::shared_ptr<NpcData> npcData;
};

// The price basis when a demand customer takes a newly made piece instead.
class NpcGetNewAntClass : public ILogicBase {
public:
    int32_t moneyRandom = 0;
    NpcGetNewAntClass() = default;
    explicit NpcGetNewAntClass(int32_t moneyRandom) : moneyRandom(moneyRandom) {}
};

// The piece the player picked by hand for a demand customer.
class FindSelectAntCompareClass : public ILogicBase {
public:
    int32_t count = 0;
    ShowAntData showAntData;
    std::shared_ptr<NpcData> npcData;
};

// A display piece sold from the stock panel, and its key.
class StockSoldClass : public ILogicBase {
public:
    int32_t price = 0;
    int32_t antIndex = 0;
    StockSoldClass() = default;
    StockSoldClass(int32_t price, int32_t antIndex) : price(price), antIndex(antIndex) {}
};

}  // namespace af
