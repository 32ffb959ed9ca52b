// What each ant-hill button asks for, and which buttons a visit shows.
#include "workshop/select/select_ant_cost.h"

#include <gtest/gtest.h>

#include <memory>

namespace af {
namespace {

// Here money is what the player has, while cost and label are what the button should ask for and
// show.
struct CostCase {
    AntArtLevel level;
    int32_t day, money;
    bool specialPicture;
    int32_t cost;
    const char* label;
};

TEST(SelectAntCost, CostsAndFreeCases) {
    using L = AntArtLevel;
    // Day 3 is the first paid day. A player who cannot cover the price gets the button free
    // instead of blocked, so 49 against a cost of 50 gives FREE. Legendary keeps its empty label
    // even on day 1 with no money, so neither the early days nor an empty purse may turn it into
    // FREE.
    const CostCase cases[] = {
        {L::Common, 3, 1000, false, 50, "-50"}, {L::Rare, 3, 1000, false, 100, "-100"},
        {L::Common, 2, 1000, false, 0, "FREE"}, {L::Rare, 1, 1000, false, 0, "FREE"},  // first days
        {L::Common, 5, 60, false, 50, "-50"},   {L::Rare, 5, 60, false, 0, "FREE"},    // cannot pay 100
        {L::Common, 5, 49, false, 0, "FREE"},   {L::Common, 5, 50, false, 50, "-50"},  // exactly enough
        {L::Rare, 5, 1000, true, 0, "FREE"},                                           // commission
        {L::Legendary, 9, 1000, false, 0, ""},  {L::Legendary, 1, 0, false, 0, ""},    // the advert badge
    };
    for (const CostCase& c : cases) {
        const SelectAntCost cost = SelectAntButtonCost(c.level, c.day, c.money, c.specialPicture);
        SCOPED_TRACE(testing::Message() << "level " << static_cast<int>(c.level) << " day " << c.day
                                        << " money " << c.money << " special " << c.specialPicture);
        EXPECT_EQ(cost.money, c.cost);
        EXPECT_EQ(cost.label, c.label);
    }
}

class ButtonPlan : public ::testing::Test {
protected:
    // Each record is built as Legendary and only the flag set here varies, so the different button
    // levels the tests expect have to come from the flag.
    void Offer(const char* key, AntArtLevel flag) {
        auto record =
            std::make_shared<ConfigAntHillData>("Ant Art 001", ConfigAntHillData::AntHillSize::M,
                                                AntArtLevel::Legendary, ConfigAntHillData::Condition::Good);
        record->levelFlag(flag);
        excavate.antHillDataList.set(key, record);
    }
    // Plans afresh on each call, so a test can change the count or the commission flag in between
    // and see the effect.
    std::vector<AntArtLevel> Levels() const {
        std::vector<AntArtLevel> levels;
        for (const auto& plan : PlanSelectAntButtons(excavate))
            levels.push_back(plan.level);
        return levels;
    }
    ConfigExcavateData excavate;
};

TEST_F(ButtonPlan, OneLegendaryButtonOnlyOnEveryThirdPiece) {
    using L = AntArtLevel;
    Offer("AntPosition (2)", L::Legendary);
    Offer("AntPosition (1)", L::Common);
    Offer("AntPosition (3)", L::Legendary);
    // Two pieces done makes this visit the third. Only the first Legendary offer keeps its level;
    // the second drops to Rare.
    excavate.count = 2;
    EXPECT_EQ(Levels(), (std::vector{L::Legendary, L::Common, L::Rare}));
    // With a count of 3 no Legendary button is due, so both such offers become Rare while the
    // Common one is untouched.
    excavate.count = 3;
    EXPECT_EQ(Levels(), (std::vector{L::Rare, L::Common, L::Rare}));
    const auto plans = PlanSelectAntButtons(excavate);
    // The keys were added as 2, 1, 3, so a plan sorted by key would put another one first.
    EXPECT_EQ(plans[0].key, "AntPosition (2)") << "buttons follow the visit's order";
    for (const auto& plan : plans)
        EXPECT_FALSE(plan.legendaryPicture);
}

TEST_F(ButtonPlan, ACommissionShowsFreeButtonsWithTheLegendaryPicture) {
    Offer("AntPosition (1)", AntArtLevel::Legendary);
    Offer("AntPosition (2)", AntArtLevel::Legendary);
    Offer("AntPosition (3)", AntArtLevel::Legendary);
    excavate._isEspeciaisScene = true;
    // A count of 2 would otherwise allow a Legendary button; the commission overrides that and
    // makes all of them Common.
    excavate.count = 2;
    for (const auto& plan : PlanSelectAntButtons(excavate)) {
        EXPECT_EQ(plan.level, AntArtLevel::Common);
        EXPECT_TRUE(plan.legendaryPicture);
        // Day 9 with 1000 in hand would normally cost 50; the picture flag passed on as the
        // special case makes it free.
        EXPECT_EQ(SelectAntButtonCost(plan.level, 9, 1000, plan.legendaryPicture).money, 0);
    }
}

}  // namespace
}  // namespace af
