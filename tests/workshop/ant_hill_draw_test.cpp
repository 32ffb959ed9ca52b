// The draw of a visit's three ant hills and the choice of the first step.
#include "workshop/scene/ant_hill_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/model_all_data.h"

namespace af {
namespace {

// One call of DrawAntHillOffer: place, count and roll go in, level and flag are what must come
// out.
struct OfferCase {
    int place, count, roll;
    int level;
    AntArtLevel flag;
    bool rolls;  // the offer draws a roll
};

TEST(AntHillDraw, OfferBandsAndGuarantees) {
    using L = AntArtLevel;
    // The rows sit on both sides of each band edge. Place 0 gives level 3 for roll 1, level 2 for
    // 2 to 5 and level 1 above. Place 1 gives level 3 up to 5, level 2 up to 58, then level 1;
    // place 2 has the same first band but ends level 2 at 35. The flag follows the place, not the
    // level drawn: a level-3 hill at place 0 is still labelled Common. The first-piece guarantee
    // belongs to place 0, so place 2 with count 0 and roll 100 stays at level 1.
    const OfferCase cases[] = {
        {0, 0, 100, 3, L::Common, true},  // the very first piece is always a level-3 hill
        {0, 4, 1, 3, L::Common, true},       {0, 4, 2, 2, L::Common, true},   {0, 4, 5, 2, L::Common, true},
        {0, 4, 6, 1, L::Common, true},       {0, 4, 100, 1, L::Common, true}, {1, 4, 5, 3, L::Rare, true},
        {1, 4, 6, 2, L::Rare, true},         {1, 4, 58, 2, L::Rare, true},    {1, 4, 59, 1, L::Rare, true},
        {2, 2, 100, 3, L::Legendary, false},  // every third piece: count 2, 5, 8 ...
        {2, 5, 100, 3, L::Legendary, false}, {2, 4, 5, 3, L::Rare, true},     {2, 4, 6, 2, L::Rare, true},
        {2, 4, 35, 2, L::Rare, true},        {2, 4, 36, 1, L::Rare, true},    {2, 0, 100, 1, L::Rare, true},
    };
    for (const OfferCase& c : cases) {
        ScriptedRandom random;
        // The roll is scripted even for rows that should not use it, and the number of recorded
        // draws tells whether it was taken.
        random.PushInt(c.roll);
        const AntHillOffer offer = DrawAntHillOffer(c.place, c.count, random);
        SCOPED_TRACE(testing::Message() << "place " << c.place << " count " << c.count << " roll " << c.roll);
        EXPECT_EQ(offer.level, c.level);
        EXPECT_EQ(offer.levelFlag, c.flag);
        // An assertion, because draws()[0] below needs an entry.
        ASSERT_EQ(random.draws().size(), c.rolls ? 1u : 0u);
        if (c.rolls) {
            EXPECT_EQ(random.draws()[0].min, 1);
            EXPECT_EQ(random.draws()[0].max, 101);  // 1..100, both ends possible
            EXPECT_FALSE(random.draws()[0].clamped);
        }
    }
}

TEST(AntHillDraw, PickWalksRoundTheTableAndReturnsTheTablesOwnRecord) {
    using S = ConfigAntHillData::AntHillSize;
    using C = ConfigAntHillData::Condition;
    std::vector<std::shared_ptr<ConfigAntHillData>> table;
    // The level-1 records a and c are kept apart by b, so the walk has to skip records of other
    // levels.
    for (auto [name, level] : {std::pair{"a", 1}, {"b", 2}, {"c", 1}, {"d", 3}})
        table.push_back(
            std::make_shared<ConfigAntHillData>(name, S::M, static_cast<AntArtLevel>(level), C::Good));
    // Two level-1 records: n = 1, 2, 3, 4, 5 walk to a, c, a, c, a.
    const char* expected[] = {"a", "c", "a", "c", "a"};
    for (int n = 1; n <= 5; ++n) {
        ScriptedRandom random;
        random.PushInt(n);
        auto picked = GetRandomAntHillData(table, 1, AntArtLevel::Rare, random);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->name, expected[n - 1]) << "n " << n;
        // Compares pointers, so an equal copy would fail. Callers therefore share the record with
        // the table, and a change made through one shows in the other.
        EXPECT_TRUE(picked == table[0] || picked == table[2]) << "a copy instead of the table's record";
        // The requested flag is carried beside the record's own level, which is 1 here.
        EXPECT_EQ(picked->levelFlag(), AntArtLevel::Rare);
    }
    ScriptedRandom random;
    EXPECT_FALSE(GetRandomAntHillData(table, 4, AntArtLevel::Rare, random)) << "no record of that level";
}

class VisitDraw : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so records changed by one test do not reach the
    // next.
    void SetUp() override { data.InitialLoadData().Init(); }
    ModelAllData data;
};

TEST_F(VisitDraw, FirstPieceOffersALevelThreeHillUnderTheCommonLabel) {
    // The seed only makes the run repeatable; the checks below rest on the first-piece guarantee,
    // not on a lucky roll.
    Random random(7);
    ASSERT_TRUE(DrawVisitAntHills(data, kAntHillKeys, random));
    const auto& list = data.ExcavateData().antHillDataList;
    ASSERT_EQ(list.size(), 3u);
    std::set<std::string> keys;
    int commonLegendary = 0;
    for (const auto& e : list) {
        keys.insert(e.key);
        // The hill is found by its label, since the test does not fix which key receives it. On a
        // first piece the other two places are labelled Rare, hence exactly one match.
        if (e.value->levelFlag() == AntArtLevel::Common) {
            EXPECT_EQ(e.value->antArtLevel, AntArtLevel::Legendary);
            ++commonLegendary;
        }
    }
    // With three entries and three distinct keys, no key was missed or used twice.
    EXPECT_EQ(keys, std::set<std::string>(kAntHillKeys.begin(), kAntHillKeys.end()));
    EXPECT_EQ(commonLegendary, 1);
}

TEST_F(VisitDraw, ANewVisitForgetsTheLastOnesHillsAndTheirBreaks) {
    Random random(3);
    // A leftover under a key outside kAntHillKeys: overwriting the three current keys would not
    // remove it, so the draw has to clear the list.
    data.ExcavateData().antHillDataList.set("Old hill", data.InitialLoadData().antHillDataList[0]);
    // Earlier visits broke or welded every hill: the records are the table's own, so it shows on them.
    for (auto* table : {&data.InitialLoadData().antHillDataList, &data.InitialLoadData().t_antHillDataList})
        for (auto& record : *table)
            record->condition = ConfigAntHillData::Condition::Bad;
    ASSERT_TRUE(DrawVisitAntHills(data, kAntHillKeys, random));
    EXPECT_FALSE(data.ExcavateData().antHillDataList.contains("Old hill"));
    for (const auto& e : data.ExcavateData().antHillDataList)
        EXPECT_EQ(e.value->condition, ConfigAntHillData::Condition::Good) << e.key;
    // Commissions take their piece from t_antHillDataList, whose records were also set to Bad
    // above, so this draw must leave the ordered one Good too.
    data.ExcavateData()._isEspeciaisScene = true;
    data.ShopData().tycoonAntIndex = 0;
    ASSERT_TRUE(DrawVisitAntHills(data, kAntHillKeys, random));
    EXPECT_EQ(data.InitialLoadData().t_antHillDataList[0]->condition, ConfigAntHillData::Condition::Good);
}

TEST_F(VisitDraw, ACommissionOffersTheOrderedPieceLegendaryOnEveryHill) {
    data.ExcavateData()._isEspeciaisScene = true;
    data.ShopData().tycoonAntIndex = 1;
    Random random(11);
    ASSERT_TRUE(DrawVisitAntHills(data, kAntHillKeys, random));
    const auto& ordered = data.InitialLoadData().t_antHillDataList.at(1);
    const auto& list = data.ExcavateData().antHillDataList;
    ASSERT_EQ(list.size(), 3u);
    for (const std::string& key : kAntHillKeys) {
        ASSERT_TRUE(list.find(key)) << key;
        // All three keys hold the same record, not three equal ones, so a break on one hill shows
        // on the others.
        EXPECT_EQ(*list.find(key), ordered);
    }
    EXPECT_EQ(ordered->antArtLevel, AntArtLevel::Legendary);
}

TEST_F(VisitDraw, ACommissionOutsideTheTableIsRefusedNotReadPastTheEnd) {
    data.ExcavateData()._isEspeciaisScene = true;
    // The size is the first index past the end, the closest value that must be refused.
    data.ShopData().tycoonAntIndex = static_cast<int32_t>(data.InitialLoadData().t_antHillDataList.size());
    Random random(11);
    EXPECT_FALSE(DrawVisitAntHills(data, kAntHillKeys, random));
    // A refused draw returns false and leaves no hills behind, so the caller has to check the
    // result before using the list.
    EXPECT_TRUE(data.ExcavateData().antHillDataList.empty());
}

TEST(WorkshopFirstStep, SmeltingOnlyFromTheSecondDay) {
    // Days 1 and 2 are the two sides of the switch; day 0 counts as before it.
    for (auto [day, smelt] : {std::pair{0, false}, {1, false}, {2, true}, {9, true}})
        EXPECT_EQ(IsNeededSmeltFirst(day), smelt) << "day " << day;
    using S = ConfigAntHillData::AntHillSize;
    // Each size step adds two ants, from 2 for S to 8 for XL.
    for (auto [size, ants] : {std::pair{S::S, 2}, {S::M, 4}, {S::L, 6}, {S::XL, 8}})
        EXPECT_EQ(AntsForHill(size), ants);
}

}  // namespace
}  // namespace af
