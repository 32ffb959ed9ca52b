#pragma once
// The shop's trading rules behind the logic centre: which customers come on a shop day, which
// piece each takes, what each offers and pays, and when money is credited. Views only show what
// these handlers decide; every answer is sent through LogicCenter::SendMessage before the handler
// returns.
//
//   LogicCenter::SetRulesFactory([] { return std::make_unique<ShopLogicRules>(); });  // InstallShopRules()
//
// A shop day: ShopInit builds the customer list; customers are served strictly in list order,
// shopNpcID pointing at the one whose deal is open; every deal ends in exactly one ClosedTrade,
// which moves shopNpcID on. A deal goes from the offer to an accept, one bargain, or (low band
// only) a bargain, a second offer and a second bargain. A sale is credited at the hand-over.
//
// Requests that belong to a shop day (everything about a customer, an offer, a wish or a hand-over)
// are refused with a log line before the first ShopInit; the ones that close a deal also need a
// customer at the counter. ShopInit and StockSold need no day.
//
// Data and randomness: only what Bind handed over (see LogicBinding in framework/logic/logic_rules.h):
// the game's records and the world's generator. Unbound, every request is refused with a log line.
// The records are read through the bound model on every call, never copied across a load.
//
//   ShopLogicRules rules;                                   // a rule test without a logic centre
//   rules.Bind({.random = &scriptedRandom, .data = &model});
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/show_ant_data.h"
#include "framework/logic/logic_rules.h"
#include "framework/logic/logic_types.h"
#include "platform/random/random.h"

namespace af {

class ModelAllData;

class ShopLogicRules : public LogicRules {
public:
    ShopLogicRules();

    void Bind(const LogicBinding& binding) override;

    // Handlers (one per LogicType_Receive key).
    void ShopInit() override;
    void NpcPutDownAnt(const std::shared_ptr<NpcPutDownAntClass>& data) override;
    void NpcCheckOut(const std::shared_ptr<NpcCheckOutClass>& data) override;
    void AcceptOfferPrice() override;
    void BargainOfferPrice(const std::shared_ptr<BargainOfferPriceClass>& data) override;
    void NpcInNeed(const std::shared_ptr<NpcData>& data) override;
    void MeetDemandNpc() override;
    void NotMeetDemandNpc() override;
    void NpcGetNewAnt(const std::shared_ptr<NpcGetNewAntClass>& data) override;
    void NotDemandNextNpc() override;
    void GetNpcPrite() override;
    void IsMeetDemandNpc() override;
    void FindSelectAntCompare(const std::shared_ptr<FindSelectAntCompareClass>& data) override;
    void StockSold(const std::shared_ptr<StockSoldClass>& data) override;
    void SpecialNpcCheckOut(const std::shared_ptr<NpcData>& data) override;
    void RandomNPC_Up(const std::shared_ptr<NpcData>& data) override;
    void HereyouGoMoneyPlase() override;

    // End of the current customer's deal: a sale (isSellOut) takes the piece off the display unless
    // it came from elsewhere (isAD); isContinue says the customer stays interested.
    void ClosedTrade(bool isSellOut, bool isAD, bool isContinue);
    // End of a random customer's visit without a deal.
    void ClosedTrade(bool isRandomNPC, const NpcData& data);
    // Shuffles the customer looks.
    void RandomNpcModel();

    // --- the trading state (not persisted; lives for the whole run) ---
    std::shared_ptr<ShopInitDataClass> shopInitData;    // the day's customers; none before the first day
    int32_t shopNpcID = 0;                              // whose deal is open; 0 at the start of a day
    std::array<int32_t, 8> npcModelId;                  // customer looks, shuffled each day, never reset
    int32_t npcCheckOutIndex = 0;                       // display key of the piece in the current deal
    std::optional<ShowAntData> npcCheckOutData;         // the piece in the current deal (a copy)
    std::shared_ptr<NpcOfferPriceClass> npcOfferPrice;  // the one offer, reused and sent every time
    int32_t acceptPrice = 0;                            // what the hand-over will credit
    bool isSecondQuotation = true;                      // a low-band customer may offer once more
    bool isInNeed = false;                              // a demand customer was served this day
    std::shared_ptr<NpcInNeedClass> npcInNeed;          // the current demand customer's wish

private:
    // Bound to records and a generator; logs the refusal of `request` otherwise.
    bool Ready(const char* request) const;
    // Ready and a shop day has begun.
    bool DayOpen(const char* request) const;
    // A day is open and its current customer (shopNpcID) is at the counter.
    bool CustomerAtCounter(const char* request) const;
    ModelAllData* Data() const;
    Random& Rng() const;

    // The customer at `index` of the day's list, or null.
    std::shared_ptr<NpcData> CustomerAt(int32_t index) const;
    int32_t CustomerCount() const;
    // The key the current customer (shopNpcID) holds, -1 when there is none.
    int32_t CurrentCustomerKey() const;
    // Display piece at `key`, or null.
    const ShowAntData* PieceAt(int32_t key) const;
    int32_t Estimate() const;

    void SendOffer();
    void SendRefreshComputerData(const ShowAntData& piece);
    std::shared_ptr<IsMeetDemandNpcClass> DemandMatch() const;
    // money and dayMoney += amount, saturating.
    void AddToMoney(int32_t amount);

    // Scene and panel changes that the rules ask of the framework.
    void LoadScene(const std::string& sceneName);
    void OpenGamePlayPanel();
    void CloseAntDemandPanel();

    ModelAllData* data_ = nullptr;
    LogicCenter* center_ = nullptr;
    Random* random_ = nullptr;
    // A closed sale waits for its hand-over; a second hand-over credits nothing.
    bool isHandOverDue = false;
};

}  // namespace af
