/*
 * Runs a shop day as a series of requests. ShopInit fills shopInitData with the day's customers,
 * and shopNpcID marks whose turn it is. Handlers pick a piece, draw or judge an offer and answer
 * through LogicCenter messages; ClosedTrade ends a deal, moves the turn on and reports the result.
 * A sale only makes the hand-over due, and HereyouGoMoneyPlase credits acceptPrice later, so
 * selling handlers set that price before closing. Bind must come before the requests. In
 * configAntHillDataIndex, -1 means no piece and -2 a random customer who takes nothing.
 */
#include "shop/logic/shop_logic_rules.h"

#include <algorithm>
#include <limits>

#include "data/model_all_data.h"
#include "data/money.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "platform/log/log.h"
#include "shop/logic/demand_rules.h"
#include "shop/logic/offer_rules.h"
#include "shop/logic/shop_day_rules.h"

namespace af {
namespace {

auto Log() {
    return log::Get("shop");
}

// Multiplies in 64 bits and clamps, since signed 32-bit overflow is undefined: 5 x 500000000 gives
// 2147483647.
int32_t SaturatingTimes(int32_t factor, int32_t value) {
    int64_t product = static_cast<int64_t>(factor) * value;
    return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

ShopLogicRules::ShopLogicRules()
    : npcModelId(kInitialNpcModelId), npcOfferPrice(std::make_shared<NpcOfferPriceClass>()) {}

// The records are held by plain pointer, so they must stay alive for as long as requests can
// arrive.
void ShopLogicRules::Bind(const LogicBinding& binding) {
    center_ = binding.center;
    random_ = binding.random;
    data_ = binding.data;
}

// First of three nested guards: Ready needs the binding, DayOpen also needs a customer list, and
// CustomerAtCounter also needs a customer at shopNpcID. Each logs and returns false when its
// condition fails. Handlers that use Data() or Rng() without a null test depend on having passed
// one of them.
bool ShopLogicRules::Ready(const char* request) const {
    if (!data_ || !random_) {
        Log()->error("{} refused: the rules are not bound to {}", request,
                     !data_ ? "the game's records" : "the world's generator");
        return false;
    }
    return true;
}

bool ShopLogicRules::DayOpen(const char* request) const {
    if (!Ready(request)) return false;
    if (!shopInitData) {
        Log()->warn("{} before any shop day; ignored", request);
        return false;
    }
    return true;
}

bool ShopLogicRules::CustomerAtCounter(const char* request) const {
    if (!DayOpen(request)) return false;
    // Fails once shopNpcID has passed the last customer: with two customers, an accept or bargain
    // request arriving at shopNpcID 2 is ignored instead of closing another deal.
    if (!CustomerAt(shopNpcID)) {
        Log()->warn("{}: no customer is at the counter; ignored", request);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// A shop day

void ShopLogicRules::ShopInit() {
    if (!Ready("ShopInit")) return;
    ModelAllData* all = Data();
    ConfigMainData& main = all->MainData();
    ConfigShopData& shop = all->ShopData();
    ConfigExcavateData& excavate = all->ExcavateData();

    isInNeed = false;
    if (main.isFirstTime) {
        // The very first start goes to the workshop before any customer comes.
        main.isFirstTime = false;
        // Stored as well as opened, so a further ShopInit takes the LoadScene branch below until
        // something sets the scene to ShopScene.
        main.sceneName = "ExcavateScene";
        OpenGamePlayPanel();
        return;
    }
    // Only ShopScene goes on to build a day. Any other stored scene is loaded instead, with
    // roleCount and the current turn left as they were.
    if (main.sceneName != "ShopScene") {
        LoadScene(main.sceneName);
        return;
    }
    shopNpcID = 0;
    if (shop.ShowAntDataListCount() == 0) {
        // Nothing to sell: no customers, back to the workshop.
        main.sceneName = "ExcavateScene";
        OpenGamePlayPanel();
        return;
    }

    shopInitData = std::make_shared<ShopInitDataClass>();
    auto& npcs = shopInitData->npcDatas;
    // The arguments are the kind, the key of the piece held (-1, none yet) and the customer's ID.
    // The ID equals the position in npcDatas, which lets CustomerAt find a customer by npcID.
    npcs.push_back(std::make_shared<NpcData>(FirstCustomerType(main, excavate, Rng()), -1, 0));

    // Counted before the extra customer is chosen, so a day that raises roleCount from 3 to 4
    // already brings the special visitor. Days with an empty display returned above and do not
    // count.
    shop.roleCount = SaturatingAdd(shop.roleCount, 1);
    if (auto extra = AppendedCustomerType(shop.roleCount, excavate._isEspeciaisScene))
        npcs.push_back(std::make_shared<NpcData>(*extra, -1, static_cast<int32_t>(npcs.size())));

    // The shuffle must come before the looks are handed out, because NpcLook reads the reordered
    // table. The message goes last, when every customer has its model.
    RandomNpcModel();
    for (size_t i = 0; i < npcs.size(); ++i)
        npcs[i]->modelID = NpcLook(npcs[i]->npcType, static_cast<int32_t>(i), npcModelId);
    LogicCenter::SendMessage(LogicType_Send::ShopInit, shopInitData);
}

void ShopLogicRules::RandomNpcModel() {
    if (!Ready("RandomNpcModel")) return;
    ShuffleNpcModels(npcModelId, Rng());
}

// ---------------------------------------------------------------------------------------------
// Ordinary and random customers

void ShopLogicRules::NpcPutDownAnt(const std::shared_ptr<NpcPutDownAntClass>& data) {
    if (!DayOpen("NpcPutDownAnt")) return;
    if (!data->npcData) {
        Log()->error("NpcPutDownAnt without a customer; ignored");
        return;
    }
    NpcData& npc = *data->npcData;
    if (npc.npcID != shopNpcID) return;  // not this customer's turn
    ModelAllData* all = Data();
    // A random customer already carries the piece it chose; everyone else goes for the featured one.
    if (npc.npcType != NpcType::RandomNPC)
        npc.configAntHillDataIndex = all->ShopData().RandomShowAntDataListIndex(false, Rng());
    // A key of -1 skips the lookup, yet the message still goes out; NpcCheckOut later ends that
    // deal unsold.
    if (npc.configAntHillDataIndex != -1) {
        if (const ShowAntData* piece = PieceAt(npc.configAntHillDataIndex)) {
            // A copy, so Estimate can still read the price after the piece has left the display.
            npcCheckOutData = *piece;
            SendRefreshComputerData(*npcCheckOutData);
        } else {
            Log()->warn("NpcPutDownAnt: customer {} holds key {}, which is not on display", npc.npcID,
                        npc.configAntHillDataIndex);
        }
    }
    LogicCenter::SendMessage(LogicType_Send::NpcPutDownAnt, data);
}

void ShopLogicRules::NpcCheckOut(const std::shared_ptr<NpcCheckOutClass>& data) {
    if (!DayOpen("NpcCheckOut")) return;
    std::shared_ptr<NpcData> npc = CustomerAt(data->npcID);
    if (!npc) {
        Log()->error("NpcCheckOut: no customer {} today; ignored", data->npcID);
        return;
    }
    ModelAllData* all = Data();
    int32_t key = npc->configAntHillDataIndex;
    // An empty-handed customer and a vanished piece end the same way, but only the vanished piece
    // is logged.
    const ShowAntData* piece = key == -1 ? nullptr : PieceAt(key);
    if (!piece) {
        // Holding nothing (or a piece that has left the display): the deal ends unsold.
        if (key != -1)
            Log()->warn("NpcCheckOut: customer {} holds key {}, which is not on display", npc->npcID, key);
        acceptPrice = 0;
        ClosedTrade(false, false, true);
        return;
    }
    npcCheckOutIndex = key;
    npcCheckOutData = *piece;
    Offer offer = DrawFirstOffer(npcCheckOutData->antHillData.price, all->ExcavateData().count, Rng());
    // The same npcOfferPrice object serves deal after deal. AcceptOfferPrice, BargainOfferPrice
    // and GetNpcPrite read the current offer from it, so it must be filled before they are called.
    // isTow starts false and turns true once bargaining goes past the current offer.
    npcOfferPrice->bidRange = offer.bidRange;
    npcOfferPrice->price = offer.price;
    npcOfferPrice->npcID = shopNpcID;
    npcOfferPrice->isTow = false;
    SendOffer();
}

// Sells at the offer as it stands, which after a bargain may be the second one.
void ShopLogicRules::AcceptOfferPrice() {
    if (!CustomerAtCounter("AcceptOfferPrice")) return;
    acceptPrice = npcOfferPrice->price;
    ClosedTrade(true, false, false);
}

// Takes the price the player names and either closes the deal or sends a new offer. For example,
// with estimate 100 and a low-band offer of 40, asking 60 leads to a second offer. If that draws
// the middle band at 75 %, the price becomes the midpoint, 50. Asking 60 again then sells at 60,
// since 2 x 50 covers it.
void ShopLogicRules::BargainOfferPrice(const std::shared_ptr<BargainOfferPriceClass>& data) {
    if (!CustomerAtCounter("BargainOfferPrice")) return;
    int32_t asked = data->price;
    if (asked < 0) {
        Log()->error("BargainOfferPrice: asked price {} is negative; taken as 0", asked);
        asked = 0;
    }
    // Stored before the outcome is known. It is paid only after a sale has made the hand-over due,
    // and accepting a second offer overwrites it.
    acceptPrice = asked;
    Offer current{npcOfferPrice->bidRange, npcOfferPrice->price};
    // The customer pays the asked price, not the higher offer: an offer of 80 against an ask of 70
    // brings in 70.
    if (current.price >= asked) {
        ClosedTrade(true, false, false);
        return;
    }
    npcOfferPrice->isTow = true;
    BargainAnswer answer = JudgeBargain(current, asked, isSecondQuotation);
    // The low band offers again at most once per deal. Cleared before a closing, which re-arms it for
    // the next deal.
    if (current.bidRange == BidRange::Less_50) isSecondQuotation = false;
    switch (answer) {
        case BargainAnswer::Sold:
            ClosedTrade(true, false, false);
            return;
        case BargainAnswer::NotSold:
            ClosedTrade(false, false, false);
            return;
        case BargainAnswer::SecondOffer:
            break;
    }
    Offer second = DrawSecondOffer(Estimate(), current.price, asked, Rng());
    npcOfferPrice->bidRange = second.bidRange;
    npcOfferPrice->price = second.price;
    SendOffer();
}

// Ends the deal of the customer at shopNpcID. A sale takes that customer's piece off the display,
// except with isAD, where the display stays as it is. The removal and the reported ID must both
// come before the turn moves on, or they would refer to the next customer.
void ShopLogicRules::ClosedTrade(bool isSellOut, bool isAD, bool isContinue) {
    ModelAllData* all = Data();
    if (isSellOut && !isAD && all) {
        if (std::shared_ptr<NpcData> current = CustomerAt(shopNpcID)) {
            npcCheckOutIndex = current->configAntHillDataIndex;
            all->ShopData().RemoveShowAntDataList(npcCheckOutIndex);
        }
    }
    auto closed = std::make_shared<NpcClosedTradeClass>();
    closed->isSell = isSellOut;
    closed->closedTradeNpcID = shopNpcID;

    // Re-armed here so that the next low-band customer may make a second offer too.
    isSecondQuotation = true;
    // With customers 0 and 1, closing 0 moves the turn to 1. If customer 1 is a random one marked
    // -2, the turn moves on to 2 and isCustomers becomes false.
    ++shopNpcID;
    // A random customer who found nothing to take has already left.
    if (std::shared_ptr<NpcData> next = CustomerAt(shopNpcID);
        next && next->npcType == NpcType::RandomNPC && next->configAntHillDataIndex == -2)
        ++shopNpcID;

    closed->isCustomers = shopNpcID < CustomerCount();
    closed->isContinue = isContinue;
    closed->isInNeed = isInNeed;
    closed->isRandomNPC = false;
    // Set before the message goes out, so a receiver that asks for the hand-over at once finds it
    // due.
    if (isSellOut) isHandOverDue = true;
    LogicCenter::SendMessage(LogicType_Send::NpcClosedTrade, closed);
}

// Reports a random customer who leaves without buying. The turn moves on only if it was this
// customer's. One who leaves earlier does not disturb the deal at the counter, and the other
// overload skips its -2 entry later. Stock, acceptPrice and the hand-over flag stay untouched.
void ShopLogicRules::ClosedTrade(bool isRandomNPC, const NpcData& data) {
    auto closed = std::make_shared<NpcClosedTradeClass>();
    closed->isRandomNPC = isRandomNPC;
    closed->closedTradeNpcID = data.npcID;
    if (shopNpcID == data.npcID) ++shopNpcID;
    closed->isCustomers = shopNpcID < CustomerCount();
    LogicCenter::SendMessage(LogicType_Send::NpcClosedTrade, closed);
}

void ShopLogicRules::HereyouGoMoneyPlase() {
    if (!DayOpen("HereyouGoMoneyPlase")) return;
    if (!isHandOverDue) {
        Log()->warn("HereyouGoMoneyPlase: no sale is waiting for its hand-over; nothing credited");
        return;
    }
    // Cleared before crediting, so a sale pays once and a repeated request stops at the check
    // above.
    isHandOverDue = false;
    AddToMoney(acceptPrice);
    // Comes after the money is added, so listeners that read the total see the new one.
    MsgManager::Invoke(MsgManagerType::ShowMoney);
}

void ShopLogicRules::SpecialNpcCheckOut(const std::shared_ptr<NpcData>& data) {
    if (!DayOpen("SpecialNpcCheckOut")) return;
    std::shared_ptr<NpcData> npc = CustomerAt(data->npcID);
    if (!npc) {
        Log()->error("SpecialNpcCheckOut: no customer {} today; ignored", data->npcID);
        return;
    }
    // The key comes from the day's own customer entry, found by ID, and not from the object passed
    // in.
    const ShowAntData* piece = PieceAt(npc->configAntHillDataIndex);
    if (!piece) {
        Log()->error("SpecialNpcCheckOut: customer {} holds key {}, which is not on display; no sale",
                     npc->npcID, npc->configAntHillDataIndex);
        acceptPrice = 0;
        ClosedTrade(false, false, true);
        return;
    }
    npcCheckOutIndex = npc->configAntHillDataIndex;
    npcCheckOutData = *piece;
    // A commission is paid without haggling.
    acceptPrice = SaturatingTimes(5, npcCheckOutData->antHillData.price);
    ClosedTrade(true, false, false);
}

void ShopLogicRules::RandomNPC_Up(const std::shared_ptr<NpcData>& data) {
    if (!DayOpen("RandomNPC_Up")) return;
    if (data->configAntHillDataIndex == -2) {  // decided to take nothing
        ClosedTrade(true, *data);
        return;
    }
    ModelAllData* all = Data();
    // The chosen key is stored in the customer, and NpcPutDownAnt later uses it for a random
    // customer without drawing again.
    data->configAntHillDataIndex = all->ShopData().RandomShowAntDataListIndex(true, Rng());
    if (data->configAntHillDataIndex == -2) {  // nothing but the featured piece left
        ClosedTrade(true, *data);
        return;
    }
    LogicCenter::SendMessage(LogicType_Send::RandomNPC_Up, data);
}

// ---------------------------------------------------------------------------------------------
// Demand customers

void ShopLogicRules::NpcInNeed(const std::shared_ptr<NpcData>& data) {
    if (!DayOpen("NpcInNeed")) return;
    // Stays true until the next ShopInit, so closings later in the day that report isInNeed carry
    // it too.
    isInNeed = true;
    if (data->npcID != shopNpcID) return;
    ModelAllData* all = Data();
    if (all->ShopData().ShowAntDataListCount() == 0) {
        ClosedTrade(false, false, true);
        CloseAntDemandPanel();
        return;
    }
    // Each wish gets a new object, but it shares the customer with the caller, so a key changed
    // through npcInNeed->npcData shows there as well.
    npcInNeed = std::make_shared<NpcInNeedClass>();
    npcInNeed->npcData = data;
    npcInNeed->inNeeds = DrawInNeed(Rng());
    LogicCenter::SendMessage(LogicType_Send::NpcInNeed, npcInNeed);
}

// Tests the wish against the piece the wisher holds, and only if that fails against the others on
// display. A held Common piece, a wish for Rare and another Rare piece on display give isAllMeet
// false and isDataMeet true. Without records or a wish, the result comes back early with
// isDataMeet false.
std::shared_ptr<IsMeetDemandNpcClass> ShopLogicRules::DemandMatch() const {
    auto match = std::make_shared<IsMeetDemandNpcClass>();
    match->npcData = CustomerAt(shopNpcID);
    match->isDataMeet = false;
    ModelAllData* all = Data();
    if (!all || !npcInNeed) return match;
    const ConfigShopData& shop = all->ShopData();
    AntArtLevel wish = npcInNeed->inNeeds.antArtLevel;
    int32_t wisherKey = npcInNeed->npcData ? npcInNeed->npcData->configAntHillDataIndex : -1;
    match->isAllMeet = PieceHasRarity(shop, wisherKey, wish);
    if (!match->isAllMeet)
        match->isDataMeet = FindPieceWithRarity(shop, wish, CurrentCustomerKey()).has_value();
    return match;
}

void ShopLogicRules::IsMeetDemandNpc() {
    if (!DayOpen("IsMeetDemandNpc")) return;
    if (!npcInNeed) {
        Log()->error("IsMeetDemandNpc: no demand customer has a wish; ignored");
        return;
    }
    LogicCenter::SendMessage(LogicType_Send::IsMeetDemandNpc, DemandMatch());
}

void ShopLogicRules::MeetDemandNpc() {
    if (!DayOpen("MeetDemandNpc")) return;
    if (!npcInNeed || !npcInNeed->npcData) {
        Log()->error("MeetDemandNpc: no demand customer has a wish; ignored");
        return;
    }
    std::shared_ptr<NpcData> wisher = npcInNeed->npcData;
    const ShowAntData* piece = PieceAt(wisher->configAntHillDataIndex);
    if (!piece) {
        Log()->error("MeetDemandNpc: the piece at key {} is no longer on display; no sale",
                     wisher->configAntHillDataIndex);
        ClosedTrade(false, false, true);
        return;
    }
    // Neither answer closes the deal: the wisher is sent on under one message or the other, and
    // the turn stays where it is.
    bool fits = piece->antHillData.antArtLevel == npcInNeed->inNeeds.antArtLevel;
    LogicCenter::SendMessage(fits ? LogicType_Send::MeetDemandNpc : LogicType_Send::NotMeetDemandNpc, wisher);
}

void ShopLogicRules::NotMeetDemandNpc() {
    if (!DayOpen("NotMeetDemandNpc")) return;
    std::shared_ptr<NpcData> current = CustomerAt(shopNpcID);
    ModelAllData* all = Data();
    if (!npcInNeed || !current || !all) {
        Log()->error("NotMeetDemandNpc: no demand customer is at the counter; ignored");
        return;
    }
    // The piece the customer already holds is left out, so a hit is a different one. The
    // customer's own key does not change here; the found key travels in a new NpcData.
    std::optional<int32_t> found =
        FindPieceWithRarity(all->ShopData(), npcInNeed->inNeeds.antArtLevel, current->configAntHillDataIndex);
    if (!found) {
        LogicCenter::SendMessage(LogicType_Send::NotFindDemandAnt, nullptr);
        return;
    }
    // Copied before the message goes out, because a pointer into the display list could go stale
    // if a receiver changes the list. The key was just found in that same list, so the lookup has
    // a piece to return.
    ShowAntData piece = *PieceAt(*found);
    LogicCenter::SendMessage(LogicType_Send::FindDemandAnt,
                             std::make_shared<NpcData>(current->npcType, *found, current->npcID));
    npcCheckOutData = std::move(piece);
    SendRefreshComputerData(*npcCheckOutData);
}

void ShopLogicRules::FindSelectAntCompare(const std::shared_ptr<FindSelectAntCompareClass>& data) {
    if (!DayOpen("FindSelectAntCompare")) return;
    if (!data->npcData || !npcInNeed) {
        Log()->error("FindSelectAntCompare without a demand customer; ignored");
        return;
    }
    int32_t key = data->npcData->configAntHillDataIndex;
    const ShowAntData* piece = PieceAt(key);
    if (!piece) {
        Log()->error("FindSelectAntCompare: key {} is not on display; ignored", key);
        return;
    }
    // The key goes to both the customer at the counter and the wisher, because DemandMatch reads
    // the held piece from the wisher and the excluded key from the counter. Both must be set
    // before that call, or it would judge the previous piece.
    if (std::shared_ptr<NpcData> current = CustomerAt(shopNpcID)) current->configAntHillDataIndex = key;
    if (npcInNeed->npcData) npcInNeed->npcData->configAntHillDataIndex = key;
    npcCheckOutData = *piece;
    std::shared_ptr<IsMeetDemandNpcClass> match = DemandMatch();
    SendRefreshComputerData(*npcCheckOutData);
    LogicCenter::SendMessage(LogicType_Send::FindSelectAntCompare, match);
}

void ShopLogicRules::NpcGetNewAnt(const std::shared_ptr<NpcGetNewAntClass>& data) {
    if (!CustomerAtCounter("NpcGetNewAnt")) return;
    // The customer takes a newly made piece for twice the drawn price; nothing leaves the display.
    acceptPrice = SaturatingTimes(2, data->moneyRandom);
    ClosedTrade(true, true, false);
}

void ShopLogicRules::NotDemandNextNpc() {
    if (!CustomerAtCounter("NotDemandNextNpc")) return;
    acceptPrice = 0;
    ClosedTrade(false, false, true);
}

// ---------------------------------------------------------------------------------------------
// Price entry and stock

void ShopLogicRules::GetNpcPrite() {
    if (!DayOpen("GetNpcPrite")) return;
    auto prices = std::make_shared<GetNpcPriteClass>();
    prices->npcPrice = npcOfferPrice->price;
    // Reads 0 as long as no piece has been copied into npcCheckOutData.
    prices->estPrice = Estimate();
    LogicCenter::SendMessage(LogicType_Send::GetNpcPrite, prices);
}

void ShopLogicRules::StockSold(const std::shared_ptr<StockSoldClass>& data) {
    // Needs only the binding, not an open day: this sale involves no customer, so it credits the
    // money at once and leaves the turn and the hand-over flag alone.
    if (!Ready("StockSold")) return;
    ModelAllData* all = Data();
    if (!PieceAt(data->antIndex)) {
        // Money only ever comes for a piece that leaves the display.
        Log()->error("StockSold: key {} is not on display; nothing sold or credited", data->antIndex);
        return;
    }
    AddToMoney(data->price);
    all->ShopData().RemoveShowAntDataList(data->antIndex);
    MsgManager::Invoke(MsgManagerType::ShowMoney);
}

// ---------------------------------------------------------------------------------------------
// Helpers

ModelAllData* ShopLogicRules::Data() const {
    return data_;
}

Random& ShopLogicRules::Rng() const {
    return *random_;  // every handler that draws checked Ready first
}

std::shared_ptr<NpcData> ShopLogicRules::CustomerAt(int32_t index) const {
    // The range check comes before the cast to size_t, so a negative index yields null and never
    // wraps to a large one.
    if (!shopInitData || index < 0 || index >= CustomerCount()) return nullptr;
    return shopInitData->npcDatas[static_cast<size_t>(index)];
}

int32_t ShopLogicRules::CustomerCount() const {
    return shopInitData ? static_cast<int32_t>(shopInitData->npcDatas.size()) : 0;
}

// Gives -1 when nobody is at the counter, the same value as for a customer holding nothing.
int32_t ShopLogicRules::CurrentCustomerKey() const {
    std::shared_ptr<NpcData> current = CustomerAt(shopNpcID);
    return current ? current->configAntHillDataIndex : -1;
}

// The pointer leads into the display list, so copy the piece before anything removes it. Null
// means the key is not on display or no records are bound.
const ShowAntData* ShopLogicRules::PieceAt(int32_t key) const {
    ModelAllData* all = Data();
    return all ? all->ShopData().ShowAntDataList().find(key) : nullptr;
}

int32_t ShopLogicRules::Estimate() const {
    return npcCheckOutData ? npcCheckOutData->antHillData.price : 0;
}

void ShopLogicRules::SendOffer() {
    LogicCenter::SendMessage(LogicType_Send::NpcOfferPrice, npcOfferPrice);
}

void ShopLogicRules::SendRefreshComputerData(const ShowAntData& piece) {
    LogicCenter::SendMessage(LogicType_Send::RefreshComputerData,
                             std::make_shared<RefreshComputerDataClass>(piece));
}

// Raises both the overall money and the day's takings; the latter stops at the int32 limit instead
// of wrapping. Callers must have passed Ready, as the records are not tested here.
void ShopLogicRules::AddToMoney(int32_t amount) {
    ModelAllData* all = Data();
    ConfigMainData& main = all->MainData();
    main.AddMoney(amount);
    main.dayMoney = SaturatingAdd(main.dayMoney, amount);
}

}  // namespace af
