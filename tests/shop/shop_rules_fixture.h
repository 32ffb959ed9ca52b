#pragma once
// A headless stand for the trading rules: a fresh data model (no files), scripted draws, and a log
// of every answer the logic centre sends and every ShowMoney fired.
#include <gtest/gtest.h>

#include <any>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/model_all_data.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "platform/random/random.h"
#include "shop/logic/shop_logic_rules.h"

namespace aftest {

using af::LogicType_Send;

class AnswerLog {
public:
    struct Answer {
        LogicType_Send key;
        af::LogicPayload payload;
    };

    AnswerLog() {
        for (int k = 0; k < af::kLogicTypeSendCount; ++k)
            af::LogicCenter::AddSend(static_cast<LogicType_Send>(k),
                                     Listener(static_cast<LogicType_Send>(k)));
        af::MsgManager::Add(af::MsgManagerType::ShowMoney, ShowMoneyListener());
    }
    ~AnswerLog() {
        for (int k = 0; k < af::kLogicTypeSendCount; ++k)
            af::LogicCenter::RemoveSend(static_cast<LogicType_Send>(k),
                                        Listener(static_cast<LogicType_Send>(k)));
        af::MsgManager::Remove(af::MsgManagerType::ShowMoney, ShowMoneyListener());
    }
    AnswerLog(const AnswerLog&) = delete;
    AnswerLog& operator=(const AnswerLog&) = delete;

    std::vector<Answer> answers;
    int showMoney = 0;

    void Clear() {
        answers.clear();
        showMoney = 0;
    }
    std::vector<LogicType_Send> Keys() const {
        std::vector<LogicType_Send> keys;
        for (const auto& a : answers)
            keys.push_back(a.key);
        return keys;
    }
    int Count(LogicType_Send key) const {
        int n = 0;
        for (const auto& a : answers)
            n += a.key == key;
        return n;
    }
    // The payload of the last answer with `key`, cast to its record (null when none was sent).
    template <class T>
    std::shared_ptr<T> Last(LogicType_Send key) const {
        for (auto it = answers.rbegin(); it != answers.rend(); ++it)
            if (it->key == key) return std::dynamic_pointer_cast<T>(it->payload);
        return nullptr;
    }

private:
    af::LogicDelegate_Send Listener(LogicType_Send key) {
        return af::LogicDelegate_Send::Token(token_, [this, key](const af::LogicPayload& p) {
            answers.push_back({key, p});
        });
    }
    af::MsgCallback ShowMoneyListener() {
        return af::MsgCallback::Token(token_, [this](const std::any&) { ++showMoney; });
    }
    af::CallbackToken token_;
};

inline af::ShowAntData Piece(const std::string& name, af::AntArtLevel level, int32_t estimate) {
    af::ShowAntData piece;
    piece.antColor = {af::AntArtColor::Aluminum};
    piece.antHillData =
        af::ConfigAntHillData(name, af::ConfigAntHillData::AntHillSize::M, level,
                              af::ConfigAntHillData::Condition::Good, 1.0f, 2.0f, 3.0f, estimate);
    return piece;
}

// An identity shuffle of the eight customer looks: every swap partner is the entry itself.
inline void PushIdentityShuffle(af::ScriptedRandom& random) {
    for (int i = 0; i < 8; ++i)
        random.PushInt(i);
}

class ShopRulesTest : public ::testing::Test {
protected:
    ShopRulesTest() {
        rules.Bind({.random = &random, .data = &data});
        data.MainData().sceneName = "ShopScene";
    }
    // A scripted value that had to be clamped means the rule asked for another range than the test
    // thinks (an off-by-one the clamp would otherwise hide).
    void TearDown() override {
        for (const af::ScriptedRandom::Draw& d : random.draws())
            EXPECT_FALSE(d.clamped) << "scripted " << (d.integer ? "integer" : "float")
                                    << " draw clamped into [" << d.min << ", " << d.max
                                    << (d.integer ? ")" : "]");
    }

    af::ConfigShopData& shop() { return data.ShopData(); }
    af::ConfigMainData& main() { return data.MainData(); }

    // Places a piece as the workshop does and returns its key (it becomes the featured piece).
    int32_t Place(const std::string& name, af::AntArtLevel level, int32_t estimate) {
        shop().AddShowAntDataList(Piece(name, level, estimate));
        return shop().flagIndex;
    }
    int32_t Place(int32_t estimate) { return Place("Ant Art 007", af::AntArtLevel::Common, estimate); }

    // A day's customer list set by hand (ids by position), with the first customer's deal open.
    void SetCustomers(std::initializer_list<af::NpcType> types) {
        rules.shopInitData = std::make_shared<af::ShopInitDataClass>();
        for (af::NpcType type : types)
            rules.shopInitData->npcDatas.push_back(std::make_shared<af::NpcData>(
                type, -1, static_cast<int32_t>(rules.shopInitData->npcDatas.size())));
        rules.shopNpcID = 0;
    }
    std::shared_ptr<af::NpcData> Customer(int i) {
        return rules.shopInitData->npcDatas[static_cast<size_t>(i)];
    }

    // The customer at the counter puts down its piece and asks for an offer; r picks the band and
    // d (percent of the estimate) the price.
    void PutDownAndCheckOut(int id, float r, float d) {
        rules.NpcPutDownAnt(std::make_shared<af::NpcPutDownAntClass>(Customer(id)));
        random.PushFloat(r);
        random.PushFloat(d);
        rules.NpcCheckOut(std::make_shared<af::NpcCheckOutClass>(id));
    }
    void Bargain(int32_t asked) {
        rules.BargainOfferPrice(std::make_shared<af::BargainOfferPriceClass>(asked));
    }

    af::ModelAllData data;
    af::ScriptedRandom random{12345};
    af::ShopLogicRules rules;
    AnswerLog log;
};

}  // namespace aftest
