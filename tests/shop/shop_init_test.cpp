// ShopInit: the start of a shop day.
#include <gtest/gtest.h>

#include <vector>

#include "framework/app/scene_level_manager.h"
#include "platform/core/world.h"
#include "shop/logic/shop_day_rules.h"
#include "shop_rules_fixture.h"

namespace aftest {
namespace {

using af::NpcType;

// Runs ShopInit once or twice on a prepared save and checks the customers it lines up and the
// state it leaves behind. Three early exits are pinned first: the very first start, a saved scene
// other than the shop, and an empty display. Past those, the role count goes up by one, the looks
// are shuffled, and the new list is both kept in the rules and sent as the ShopInit answer. Random
// draws are queued before the call that uses them.
class ShopInitTest : public ShopRulesTest {};

TEST_F(ShopInitTest, FirstStartOnlyFlipsTheFlagAndSendsThePlayerToTheWorkshop) {
    main().isFirstTime = true;
    // With a piece on display, the early exit cannot be put down to an empty shop.
    Place(100);
    int32_t roleCount = shop().roleCount;
    rules.ShopInit();
    EXPECT_FALSE(main().isFirstTime);
    EXPECT_EQ(main().sceneName, "ExcavateScene");
    EXPECT_EQ(shop().roleCount, roleCount);
    EXPECT_TRUE(log.answers.empty());
    EXPECT_EQ(rules.shopInitData, nullptr);
}

TEST_F(ShopInitTest, ADayAlreadyOverGoesToTheSavedSceneWithoutCustomers) {
    af::World world;
    // An empty loading scene is registered so that the scene change has a scene to enter.
    world.scenes().Register(af::SceneLevelManager::kLoadingScene, [](af::World&, af::Scene&) {});
    // Any scene but ShopScene marks the day as over; the fixture sets ShopScene for the other
    // tests.
    main().sceneName = "ExcavateScene";
    Place(100);
    rules.shopNpcID = 3;
    rules.ShopInit();
    EXPECT_EQ(af::SceneLevelManager::SceneName(), "ExcavateScene");
    EXPECT_EQ(main().sceneName, "ExcavateScene");
    EXPECT_EQ(rules.shopNpcID, 3);  // nothing of a new day was started
    EXPECT_EQ(shop().roleCount, 0);
    EXPECT_TRUE(log.answers.empty());
    // The scene name is static state that outlives the test, so it is put back here. The checks
    // above are EXPECTs, which do not return early and so cannot skip this.
    af::SceneLevelManager::Reset();
}

// Unlike a day already over, this path does clear the customer position and the demand flag, but
// it still leaves roleCount alone. No shuffle is scripted because no customer needs a look.
TEST_F(ShopInitTest, EmptyDisplayBringsNoCustomers) {
    rules.isInNeed = true;
    rules.shopNpcID = 2;
    rules.ShopInit();
    EXPECT_FALSE(rules.isInNeed);
    EXPECT_EQ(rules.shopNpcID, 0);
    EXPECT_EQ(main().sceneName, "ExcavateScene");
    EXPECT_EQ(shop().roleCount, 0);
    EXPECT_TRUE(log.answers.empty());
}

TEST_F(ShopInitTest, CustomersByShopCountAndRoleCount) {
    struct Case {
        int32_t shopCount;
        int32_t roleCountBefore;
        bool isSelectAD;
        bool isEspeciaisScene;
        std::vector<NpcType> expected;
    };
    // roleCount is compared after the increment. A count of 20 divides by both 4 and 5, and the
    // special customer wins over the random one. With isSelectAD set, shopCount 2 gives an
    // ordinary customer instead of a demand.
    const Case cases[] = {
        {0, 0, false, false, {NpcType::Ordinary}},
        {2, 0, false, false, {NpcType::Demand}},
        {4, 1, false, false, {NpcType::Demand}},
        {2, 0, true, false, {NpcType::Ordinary}},
        {5, 3, false, false, {NpcType::Ordinary, NpcType::Special}},    // roleCount 4
        {3, 9, false, false, {NpcType::Ordinary, NpcType::RandomNPC}},  // roleCount 10
        {1, 19, false, false, {NpcType::Ordinary, NpcType::Special}},   // roleCount 20: special only
        {3, 4, false, false, {NpcType::Ordinary, NpcType::RandomNPC}},  // roleCount 5
        {3, 5, false, false, {NpcType::Ordinary}},                      // roleCount 6
        {3, 4, false, true, {NpcType::Special}},                        // a special visit: no random one
        {3, 7, false, true, {NpcType::Special, NpcType::Special}},      // roleCount 8 on a special visit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shopCount " << c.shopCount << " roleCount " << c.roleCountBefore);
        // Each row gets its own model and rules, since roleCount and the order of the looks carry
        // over between days. The fixture's log still hears this second rules object, because the
        // logic centre is reached through static calls.
        af::ModelAllData fresh;
        af::ShopLogicRules day;
        day.Bind({.random = &random, .data = &fresh});
        fresh.MainData().sceneName = "ShopScene";
        fresh.MainData().shopCount = c.shopCount;
        fresh.MainData().isSelectAD = c.isSelectAD;
        fresh.ExcavateData()._isEspeciaisScene = c.isEspeciaisScene;
        fresh.ShopData().roleCount = c.roleCountBefore;
        fresh.ShopData().AddShowAntDataList(Piece("Ant Art 006", af::AntArtLevel::Common, 100));
        PushIdentityShuffle(random);
        log.Clear();

        day.ShopInit();

        EXPECT_EQ(fresh.ShopData().roleCount, c.roleCountBefore + 1);
        ASSERT_EQ(log.Keys(), std::vector<LogicType_Send>{LogicType_Send::ShopInit});
        auto sent = log.Last<af::ShopInitDataClass>(LogicType_Send::ShopInit);
        // Pointer equality: the answer carries the very list the rules keep, not a copy.
        ASSERT_EQ(sent, day.shopInitData);
        ASSERT_EQ(sent->npcDatas.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const af::NpcData& npc = *sent->npcDatas[i];
            EXPECT_EQ(npc.npcType, c.expected[i]) << "customer " << i;
            EXPECT_EQ(npc.npcID, static_cast<int32_t>(i));
            EXPECT_EQ(npc.configAntHillDataIndex, -1);
            // Identity shuffle: the looks are the start table by position; special customers are 5.
            int32_t look = npc.npcType == NpcType::Special ? 5 : af::kInitialNpcModelId[i];
            EXPECT_EQ(npc.modelID, look) << "customer " << i;
        }
    }
}

TEST_F(ShopInitTest, FreeChoiceFromTheSeventhDayOn) {
    Place(100);
    main().shopCount = 6;
    // The choice of customer type is drawn before the shuffle, so its value has to be queued ahead
    // of the eight identity draws.
    random.PushInt(1);  // Demand
    PushIdentityShuffle(random);
    rules.ShopInit();
    EXPECT_EQ(Customer(0)->npcType, NpcType::Demand);
}

TEST_F(ShopInitTest, LooksContinueFromTheLastDayAndAreNeverReset) {
    Place(100);
    shop().roleCount = 8;  // day with roleCount 9, then 10: a random customer on the second day
    // Eight draws of 0 swap every entry with the front in turn, which turns the list right by one:
    // the last look comes first and the others move up one place.
    for (int i = 0; i < 8; ++i)
        random.PushInt(0);
    rules.ShopInit();
    std::array<int32_t, 8> afterOne = {1, 4, 8, 2, 6, 7, 0, 3};
    EXPECT_EQ(rules.npcModelId, afterOne);
    EXPECT_EQ(Customer(0)->modelID, 1);

    for (int i = 0; i < 8; ++i)
        random.PushInt(0);
    rules.ShopInit();
    // The same turn applied to afterOne: its last entry, 3, moves to the front. A list reset to
    // the start table would give afterOne again.
    std::array<int32_t, 8> afterTwo = {3, 1, 4, 8, 2, 6, 7, 0};
    EXPECT_EQ(rules.npcModelId, afterTwo);
    ASSERT_EQ(rules.shopInitData->npcDatas.size(), 2u);
    EXPECT_EQ(Customer(0)->modelID, 3);
    EXPECT_EQ(Customer(1)->modelID, 1);
}

TEST_F(ShopInitTest, NewDayStartsAtTheFirstCustomerAndForgetsTheDemandFlag) {
    // The piece keeps ShopInit off the empty-display exit, so the two resets are checked on a day
    // that does bring customers.
    Place(100);
    rules.shopNpcID = 2;
    rules.isInNeed = true;
    PushIdentityShuffle(random);
    rules.ShopInit();
    EXPECT_EQ(rules.shopNpcID, 0);
    EXPECT_FALSE(rules.isInNeed);
}

}  // namespace
}  // namespace aftest
