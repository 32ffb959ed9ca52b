// Whole workshop visits on the real scene, headless and seeded, played only through scripted
// pointer input (WorkshopVisitPlayer): from a new game's first start on day 1, and on day 2 with
// smelting first, to the piece on display in the shop with the figures measuring gives it and the
// game saved; and the ant-hill choice on a day the hills cost money.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/show_ant_data.h"
#include "workshop/select/select_ant.h"
#include "workshop_fixture.h"

namespace aftest {
namespace {

using namespace af;

class WorkshopVisit : public WorkshopFixture {
protected:
    // The record of the hill the player chose.
    std::shared_ptr<ConfigAntHillData> Chosen() const {
        const auto& key = Data().ExcavateData().SelectIndex();
        const auto* record = key ? Data().ExcavateData().antHillDataList.find(*key) : nullptr;
        return record ? *record : nullptr;
    }

    // The piece last placed on display, checked against what was chosen and measured, and saved.
    void ExpectOnDisplay(const ConfigAntHillData& chosen, const std::vector<AntArtColor>& metals) {
        ASSERT_GE(Data().ShopData().ShowAntDataListCount(), 1);
        ShowAntData shown;
        for (const auto& entry : Data().ShopData().ShowAntDataList())
            if (entry.key == Data().ShopData().flagIndex) shown = entry.value;
        EXPECT_EQ(shown.antHillData, chosen);
        EXPECT_EQ(shown.antColor, metals);
        ExpectMeasured(shown.antHillData);
        const nlohmann::json shop = Saved(ModelAllData::kShopDataFile);
        ASSERT_TRUE(shop.is_object()) << "the shop's file was not saved";
        bool saved = false;
        for (const auto& piece : shop["ShowAntDataListValue"])
            saved |=
                piece["antHillData"]["name"] == chosen.name && piece["antHillData"]["price"] == chosen.price;
        EXPECT_TRUE(saved) << "the piece is not in the saved display";
        EXPECT_EQ(Saved(ModelAllData::kExcavateDataFile)["count"], Data().ExcavateData().count);
    }
};

TEST_F(WorkshopVisit, DayOneChoosePourDigRinseMeasureAndThePieceIsOnDisplay) {
    StartGame();
    ASSERT_TRUE(world->FindObjectOfType<SelectAnt>()) << "a new game starts at the ant-hill choice";
    ASSERT_NO_FATAL_FAILURE(visit->PlayChoice());
    ASSERT_NO_FATAL_FAILURE(visit->PlayPour());
    ASSERT_NO_FATAL_FAILURE(visit->PlayDig());
    ASSERT_NO_FATAL_FAILURE(visit->PlayRinse());
    const std::shared_ptr<ConfigAntHillData> chosen = Chosen();
    ASSERT_TRUE(chosen);
    ASSERT_NO_FATAL_FAILURE(visit->PlayMeasure());
    ASSERT_TRUE(ReachShop());
    EXPECT_EQ(chosen->condition, ConfigAntHillData::Condition::Good);
    ExpectOnDisplay(*chosen, {AntArtColor::Aluminum});
    EXPECT_EQ(Data().ExcavateData().count, 1);
    EXPECT_FALSE(Data().MainData().isFirstTime) << "the next start goes to the shop";
    EXPECT_EQ(Saved(ModelAllData::kMainDataFile)["sceneName"], "ShopScene");
}

TEST_F(WorkshopVisit, DayTwoSmeltsFirstAndThePieceWearsTheMeltedMetals) {
    StartGame();
    Data().MainData().day = 2;
    OpenWorkshop();
    ASSERT_NO_FATAL_FAILURE(visit->PlaySmelt());
    std::vector<AntArtColor> metals;
    for (const SmeltObjectData& melted : Data().ExcavateData().SmeltObjects())
        metals.push_back(melted.color);
    ASSERT_EQ(metals.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(visit->PlayChoice());
    ASSERT_NO_FATAL_FAILURE(visit->PlayPour());
    ASSERT_NO_FATAL_FAILURE(visit->PlayDig());
    ASSERT_NO_FATAL_FAILURE(visit->PlayRinse());
    const std::shared_ptr<ConfigAntHillData> chosen = Chosen();
    ASSERT_TRUE(chosen);
    ASSERT_NO_FATAL_FAILURE(visit->PlayMeasure());
    ASSERT_TRUE(ReachShop());
    ExpectOnDisplay(*chosen, metals);
}

TEST_F(WorkshopVisit, OnAPaidDayTheCommonHillCostsFiftyAndIsFoundByItsPrice) {
    StartGame();
    Data().MainData().day = 3;
    Data().MainData().money = 500;
    OpenWorkshop();
    // From the second day a visit opens with smelting; the choice follows it.
    ASSERT_NO_FATAL_FAILURE(visit->PlaySmelt());
    EXPECT_EQ(Data().ExcavateData().SmeltObjects().size(), 3u);
    ASSERT_TRUE(player->PressLabelled("-50", 10)) << "no hill offered for 50";
    ASSERT_TRUE(player->RunUntil([&] { return world->FindIncludingInactive("SelectAnt") == nullptr; }, 5));
    ASSERT_TRUE(Chosen());
    EXPECT_EQ(Chosen()->levelFlag(), AntArtLevel::Common);
    EXPECT_EQ(Data().MainData().money, 450);
}

}  // namespace
}  // namespace aftest
