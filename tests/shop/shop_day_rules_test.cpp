// Who comes on a shop day, as pure rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/random/random.h"
#include "shop/logic/shop_day_rules.h"

namespace af {
namespace {

TEST(ShopDayRules, FirstCustomerByShopDaysFinished) {
    struct Case {
        int32_t shopCount;
        bool isSelectAD;
        bool isEspeciaisScene;
        int draw;  // queued for the free choice; only read when no rule decides
        NpcType expected;
        bool drew;
    };
    const Case cases[] = {
        {0, false, false, 1, NpcType::Ordinary, false},
        {1, false, false, 1, NpcType::Ordinary, false},
        {2, false, false, 0, NpcType::Demand, false},
        {3, false, false, 1, NpcType::Ordinary, false},
        {4, false, false, 0, NpcType::Demand, false},
        {5, false, false, 1, NpcType::Ordinary, false},
        {6, false, false, 0, NpcType::Ordinary, true},
        {6, false, false, 1, NpcType::Demand, true},
        {40, false, false, 1, NpcType::Demand, true},
        // An ant taken through an ad always brings an ordinary customer, even on a demand day.
        {2, true, false, 1, NpcType::Ordinary, false},
        {9, true, false, 1, NpcType::Ordinary, false},
        // A piece made to order opens the day with its special customer.
        {2, true, true, 1, NpcType::Special, false},
        {7, false, true, 1, NpcType::Special, false},
    };
    for (const Case& c : cases) {
        ConfigMainData main;
        main.shopCount = c.shopCount;
        main.isSelectAD = c.isSelectAD;
        ConfigExcavateData excavate;
        excavate._isEspeciaisScene = c.isEspeciaisScene;
        ScriptedRandom random;
        random.PushInt(c.draw);
        random.PushInt(77);  // a marker: left in the queue when the rule does not draw
        EXPECT_EQ(FirstCustomerType(main, excavate, random), c.expected) << "shopCount " << c.shopCount;
        int next = random.Range(0, 1000);
        EXPECT_EQ(next == 77, c.drew) << "shopCount " << c.shopCount;
    }
}

TEST(ShopDayRules, AppendedCustomerByRoleCount) {
    struct Case {
        int32_t roleCount;
        bool isEspeciaisScene;
        std::optional<NpcType> expected;
    };
    const Case cases[] = {
        {1, false, std::nullopt},
        {3, false, std::nullopt},
        {4, false, NpcType::Special},
        {5, false, NpcType::RandomNPC},
        {8, false, NpcType::Special},
        {10, false, NpcType::RandomNPC},
        {15, false, NpcType::RandomNPC},
        {20, false, NpcType::Special},
        {11, false, std::nullopt},
        // A special visit brings no random customer, but every fourth day still its special one.
        {5, true, std::nullopt},
        {10, true, std::nullopt},
        {4, true, NpcType::Special},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendedCustomerType(c.roleCount, c.isEspeciaisScene), c.expected)
            << "roleCount " << c.roleCount;
}

TEST(ShopDayRules, ShuffleSwapsEachEntryWithADrawnOne) {
    std::array<int32_t, 8> looks = kInitialNpcModelId;
    ScriptedRandom random;
    for (int i = 0; i < 8; ++i)
        random.PushInt(0);  // every entry swaps with the first
    ShuffleNpcModels(looks, random);
    // Swapping entries 1..7 in turn with entry 0 rotates the table right by one.
    std::array<int32_t, 8> expected = {1, 4, 8, 2, 6, 7, 0, 3};
    EXPECT_EQ(looks, expected);

    ScriptedRandom full;
    ShuffleNpcModels(looks, full);
    std::array<int32_t, 8> sorted = looks;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int32_t, 8>{0, 1, 2, 3, 4, 6, 7, 8}));  // still a permutation
}

TEST(ShopDayRules, LooksByPositionSpecialAlwaysFive) {
    std::array<int32_t, 8> looks = kInitialNpcModelId;
    EXPECT_EQ(NpcLook(NpcType::Ordinary, 0, looks), 4);
    EXPECT_EQ(NpcLook(NpcType::RandomNPC, 1, looks), 8);
    EXPECT_EQ(NpcLook(NpcType::Demand, 2, looks), 2);
    EXPECT_EQ(NpcLook(NpcType::Special, 0, looks), 5);
    EXPECT_EQ(NpcLook(NpcType::Special, 1, looks), 5);
}

}  // namespace
}  // namespace af
