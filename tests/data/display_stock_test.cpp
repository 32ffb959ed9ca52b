// The shop's display: slots, display order, the featured piece and the customers' choices.
#include "data/config_initial_load_data.h"
#include "data/config_shop_data.h"

#include <gtest/gtest.h>

namespace {

using af::ConfigShopData;
using af::ShowAntData;

// Only the colour list and the name are set; every other field keeps its default, so tests tell
// pieces apart by name alone.
ShowAntData Piece(std::string name) {
    ShowAntData piece;
    piece.antColor = {af::AntArtColor::Aluminum};
    piece.antHillData.name = std::move(name);
    return piece;
}

// Collects keys in display order, not sorted, so an expected vector such as {0, 3, 2, 1, 4} checks
// both which keys exist and where each one stands.
std::vector<int32_t> Keys(const ConfigShopData& shop) {
    std::vector<int32_t> keys;
    for (const auto& entry : shop.ShowAntDataList())
        keys.push_back(entry.key);
    return keys;
}

// Makes the same walk as Keys, so position i in both results is the same piece.
std::vector<std::string> Names(const ConfigShopData& shop) {
    std::vector<std::string> names;
    for (const auto& entry : shop.ShowAntDataList())
        names.push_back(entry.value.antHillData.name);
    return names;
}

// Adds pieces named "p0", "p1", ...
void Fill(ConfigShopData& shop, int count) {
    // Numbering restarts at p0 on every call, while the shop picks the keys. Names and keys
    // therefore match only when the shop starts empty.
    for (int i = 0; i < count; ++i) {
        std::string name = "p";
        name += std::to_string(i);
        shop.AddShowAntDataList(Piece(name));
    }
}

TEST(DisplayStock, FirstPieceTakesKeyZeroAndIsFeatured) {
    ConfigShopData shop;
    EXPECT_EQ(shop.UpperLimitIndex(), 12);
    EXPECT_EQ(shop.AddShowAntDataList(Piece("Ant Art 003")), 0);
    EXPECT_EQ(Keys(shop), (std::vector<int32_t>{0}));
    EXPECT_EQ(shop.flagIndex, 0);
    EXPECT_EQ(shop.flagName, "Ant Art 003");
    EXPECT_EQ(shop.ShowAntDataListCount(), 1);
}

TEST(DisplayStock, FreedKeyAndPlaceAreReused) {
    ConfigShopData shop;
    Fill(shop, 3);
    // Keys 0 and 2 remain. The next piece gets key 1, the lowest free one, and the freed middle
    // place, so "new" stands between p0 and p2.
    shop.RemoveShowAntDataList(1);
    shop.AddShowAntDataList(Piece("new"));
    EXPECT_EQ(Keys(shop), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(Names(shop), (std::vector<std::string>{"p0", "new", "p2"}));
    // Adding a piece features it: the flag moves from key 2, the last one filled, to the new
    // piece's key 1.
    EXPECT_EQ(shop.flagIndex, 1);
}

TEST(DisplayStock, LastFreedPlaceIsTakenFirstWithTheLowestFreeKey) {
    ConfigShopData shop;
    Fill(shop, 5);
    // Places and keys are reused by different rules: the last freed place goes first, but the
    // lowest free key does. Freeing 1 and then 3 makes the two rules cross.
    shop.RemoveShowAntDataList(1);
    shop.RemoveShowAntDataList(3);
    shop.AddShowAntDataList(Piece("a"));  // key 1, into the place key 3 had
    shop.AddShowAntDataList(Piece("b"));  // key 3, into the place key 1 had
    EXPECT_EQ(Keys(shop), (std::vector<int32_t>{0, 3, 2, 1, 4}));
    EXPECT_EQ(Names(shop), (std::vector<std::string>{"p0", "b", "p2", "a", "p4"}));
    shop.AddShowAntDataList(Piece("c"));  // no free place: the end, key 5
    EXPECT_EQ(Keys(shop).back(), 5);
}

TEST(DisplayStock, RemovingAMissingKeyChangesNothing) {
    ConfigShopData shop;
    Fill(shop, 2);
    // If a failed removal still recorded a free place, the piece added below could land somewhere
    // other than the end.
    shop.RemoveShowAntDataList(7);
    shop.RemoveShowAntDataList(-1);
    EXPECT_EQ(Keys(shop), (std::vector<int32_t>{0, 1}));
    shop.AddShowAntDataList(Piece("x"));
    EXPECT_EQ(Keys(shop), (std::vector<int32_t>{0, 1, 2}));  // no place was freed
}

TEST(DisplayStock, FullDisplayReplacesTheFirstPieceInDisplayOrder) {
    ConfigShopData shop;
    Fill(shop, 12);
    // Make display order differ from key order: key 5 now sits in the first place.
    shop.RemoveShowAntDataList(0);
    // Key 0 has to be removed before key 5. In the reverse order the last freed place would be the
    // first one, key 0 would return to it, and display order would equal key order again.
    shop.RemoveShowAntDataList(5);
    shop.AddShowAntDataList(Piece("k0"));  // key 0 -> place of key 5
    shop.AddShowAntDataList(Piece("k5"));  // key 5 -> first place
    ASSERT_EQ(Keys(shop).front(), 5);
    ASSERT_EQ(shop.ShowAntDataListCount(), 12);

    // The returned 0 is not the key of the replaced piece, which is 5; flagIndex tells where the
    // new piece went. Key and place stay, only the value changes.
    EXPECT_EQ(shop.AddShowAntDataList(Piece("thirteenth")), 0);
    EXPECT_EQ(shop.ShowAntDataListCount(), 12);
    EXPECT_EQ(Keys(shop).front(), 5);
    EXPECT_EQ(Names(shop).front(), "thirteenth");
    EXPECT_EQ(shop.flagIndex, 5);
    EXPECT_EQ(shop.flagName, "thirteenth");
}

TEST(DisplayStock, OrdinaryCustomersGetTheFeaturedPieceWhileItIsThere) {
    ConfigShopData shop;
    Fill(shop, 4);  // featured: key 3
    af::ScriptedRandom random;
    // If this draw were used, it would pick the first piece, key 0, instead of the featured key 3.
    random.PushInt(0);
    EXPECT_EQ(shop.RandomShowAntDataListIndex(false, random), 3);
    EXPECT_EQ(shop.RandomShowAntDataListIndex(false, random), 3);
    EXPECT_EQ(random.Range(0, 100), 0);  // the queued draw was not used
}

TEST(DisplayStock, WithoutAFeaturedPieceTheDrawCountsInDisplayOrder) {
    ConfigShopData shop;
    Fill(shop, 4);
    // Trace of the places: key 1 returns to the second one. Then 0 and 2 are freed, and y takes
    // key 0 in the third place, the last freed, so the walk gives 1, 0, 3.
    shop.RemoveShowAntDataList(1);
    shop.AddShowAntDataList(Piece("x"));  // key 1 back in its place
    shop.RemoveShowAntDataList(0);
    shop.RemoveShowAntDataList(2);
    shop.AddShowAntDataList(Piece("y"));  // key 0 into the place key 2 had
    ASSERT_EQ(Keys(shop), (std::vector<int32_t>{1, 0, 3}));
    // y was added last, so flagIndex is 0 here and y is the piece that goes.
    shop.RemoveShowAntDataList(shop.flagIndex);  // the featured piece was sold
    ASSERT_EQ(Keys(shop), (std::vector<int32_t>{1, 3}));

    struct Case {
        int draw;
        int32_t key;
    };
    // A draw is a position in display order, not a key: draw 0 gives key 1 and draw 1 gives key 3.
    // Each case uses a copy because a pick changes flagIndex.
    for (Case c : {Case{0, 1}, Case{1, 3}}) {
        ConfigShopData copy = shop;
        af::ScriptedRandom random;
        random.PushInt(c.draw);
        EXPECT_EQ(copy.RandomShowAntDataListIndex(false, random), c.key) << c.draw;
        EXPECT_EQ(copy.flagIndex, c.key);
        // Just one draw was queued, so this second answer comes from the featured piece.
        EXPECT_EQ(copy.RandomShowAntDataListIndex(false, random), c.key);  // now featured
    }
}

TEST(DisplayStock, DrawIsUniformOverEveryPiece) {
    ConfigShopData shop;
    Fill(shop, 5);
    // The fixed seed makes the run repeatable. An even spread is about 100 picks a key, and the
    // bound of 50 leaves room for chance.
    af::Random random(42);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 500; ++i) {
        ConfigShopData copy = shop;
        // No piece has key -1, so the call has to draw instead of returning the piece featured by
        // Fill.
        copy.flagIndex = -1;
        int32_t key = copy.RandomShowAntDataListIndex(false, random);
        ASSERT_GE(key, 0);
        ASSERT_LT(key, 5);
        ++seen[key];
    }
    for (int k = 0; k < 5; ++k)
        EXPECT_GT(seen[k], 50) << k;
}

TEST(DisplayStock, EmptyDisplayAnswers) {
    ConfigShopData shop;
    // A leftover flag shows the difference between the two paths: random customers get -2 and
    // leave it alone, ordinary ones get -1 and reset it to -1.
    shop.flagIndex = 4;
    af::ScriptedRandom random;
    EXPECT_EQ(shop.RandomShowAntDataListIndex(true, random), -2);
    EXPECT_EQ(shop.flagIndex, 4);
    EXPECT_EQ(shop.RandomShowAntDataListIndex(false, random), -1);
    EXPECT_EQ(shop.flagIndex, -1);
}

TEST(DisplayStock, RandomCustomersNeverGetTheFeaturedPiece) {
    ConfigShopData shop;
    Fill(shop, 1);
    af::ScriptedRandom random;
    EXPECT_EQ(shop.RandomShowAntDataListIndex(true, random), -2);  // the only piece is featured
    Fill(shop, 2);                                                 // keys 1, 2; featured 2
    // The answer is the first key in display order that is not featured: 0 while 2 is featured,
    // then 1 once 0 is.
    EXPECT_EQ(shop.RandomShowAntDataListIndex(true, random), 0);
    shop.flagIndex = 0;
    EXPECT_EQ(shop.RandomShowAntDataListIndex(true, random), 1);
    EXPECT_EQ(shop.flagIndex, 0);
    shop.flagIndex = 9;  // not on display: the first piece in order
    EXPECT_EQ(shop.RandomShowAntDataListIndex(true, random), 0);
}

TEST(DisplayStock, APlacedPieceOwnsItsAntHillRecord) {
    af::ConfigInitialLoadData tables;
    tables.Init();
    std::shared_ptr<af::ConfigAntHillData> drawn = tables.antHillDataList[3];
    drawn->price = 250;
    ShowAntData piece;
    // Dereferencing copies the whole record, which cuts the link to the table. Storing the shared
    // pointer instead would let the later changes reach the shown piece.
    piece.antHillData = *drawn;
    ConfigShopData shop;
    shop.AddShowAntDataList(piece);
    // A later visit draws the same ant hill and measures it again.
    drawn->price = 999;
    drawn->condition = af::ConfigAntHillData::Condition::Bad;
    const ShowAntData* shown = shop.ShowAntDataList().find(0);
    EXPECT_EQ(shown->antHillData.price, 250);
    EXPECT_EQ(shown->antHillData.condition, af::ConfigAntHillData::Condition::Good);
}

TEST(DisplayStock, SaveAndInitThroughTheStoredLists) {
    ConfigShopData shop;
    Fill(shop, 3);
    shop.RemoveShowAntDataList(0);
    shop.RemoveShowAntDataList(1);
    shop.AddShowAntDataList(Piece("z"));  // key 0 into the place key 1 had
    // Save writes the map into two parallel lists in display order, skipping the empty first
    // place; index i in both lists is the same piece.
    shop.Save();
    EXPECT_EQ(shop.ShowAntDataListKey, (std::vector<int32_t>{0, 2}));
    ASSERT_EQ(shop.ShowAntDataListValue.size(), 2u);
    EXPECT_EQ(shop.ShowAntDataListValue[0].antHillData.name, "z");
    shop.Save();  // saving again does not append twice
    EXPECT_EQ(shop.ShowAntDataListKey.size(), 2u);

    ConfigShopData back;
    back.ShowAntDataListKey = shop.ShowAntDataListKey;
    back.ShowAntDataListValue = shop.ShowAntDataListValue;
    EXPECT_TRUE(back.Init());
    // The rebuilt map has no free place while the saved one still does, so equality depends on
    // entries and their order, not on gaps.
    EXPECT_EQ(back.ShowAntDataList(), shop.ShowAntDataList());
}

// ---- the ordered map on its own ---------------------------------------------------------------

TEST(InsertionOrderMap, ReplacingAValueKeepsItsPlaceAndClearForgetsPlaces) {
    af::InsertionOrderMap<std::string, int> map;
    EXPECT_TRUE(map.add("a", 1));
    EXPECT_TRUE(map.add("b", 2));
    // add refuses a key that exists and leaves its value alone, whereas set overwrites in place or
    // appends a new key.
    EXPECT_FALSE(map.add("a", 9));
    EXPECT_EQ(*map.find("a"), 1);
    map.set("a", 3);
    map.set("c", 4);
    std::vector<std::string> keys;
    for (const auto& e : map)
        keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(*map.find("a"), 3);
    EXPECT_TRUE(map.erase("a"));
    EXPECT_FALSE(map.erase("a"));
    // Erasing "a" left the first place free. Had clear kept that, "d" and "e" might not come out
    // in the order they were added.
    map.clear();
    EXPECT_TRUE(map.empty());
    map.add("d", 5);
    map.add("e", 6);
    keys.clear();
    for (const auto& e : map)
        keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"d", "e"}));
}

}  // namespace
