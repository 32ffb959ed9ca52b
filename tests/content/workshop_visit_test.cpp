// Whole workshop visits on the real scene, headless and seeded, played only through scripted
// pointer input: buttons pressed by name or label where they are drawn, holds and drags on the
// scene where the panels point.
#include <gtest/gtest.h>

#include <memory>
#include <string>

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
};

TEST_F(WorkshopVisit, OnAPaidDayTheCommonHillCostsFiftyAndIsFoundByItsPrice) {
    StartGame();
    Data().MainData().day = 3;
    Data().MainData().money = 500;
    OpenWorkshop();
    // From the second day a visit opens with smelting; the choice follows it.
    ASSERT_TRUE(player->RunUntil([&] { return world->FindObjectOfType<SelectAnt>() != nullptr; }, 5));
    ASSERT_TRUE(player->PressLabelled("-50", 10)) << "no hill offered for 50";
    ASSERT_TRUE(player->RunUntil([&] { return world->FindIncludingInactive("SelectAnt") == nullptr; }, 5));
    ASSERT_TRUE(Chosen());
    EXPECT_EQ(Chosen()->levelFlag(), AntArtLevel::Common);
    EXPECT_EQ(Data().MainData().money, 450);
}

}  // namespace
}  // namespace aftest
