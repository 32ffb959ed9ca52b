// Whole workshop visits on the real scene, headless and seeded, played only through scripted
// pointer input: buttons pressed by name or label where they are drawn, holds and drags on the
// scene where the panels point.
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
    // Smelting, from the second day: three unlocked objects from the shelf by their buttons, then a
    // finger held where the gauge's hint is drawn until the melt is done and the choice opens.
    void PlaySmelt() {
        std::vector<std::string> open;
        for (const SmeltObjectData& object : Data().SmeltData().smeltObjects)
            if (!object.isLock) open.push_back(object.smeltObjectName);
        ASSERT_FALSE(open.empty());
        for (size_t i = 0; i < 3; ++i)
            ASSERT_TRUE(player->Press(open[i % open.size()], 10))
                << "no shelf button " << open[i % open.size()];
        ASSERT_TRUE(player->RunUntil([&] { return player->DrawnCenter("Hint").has_value(); }, 10))
            << "the gauge never showed";
        const Vector2 hint = *player->DrawnCenter("Hint");
        for (int hold = 0; hold < 4 && !world->FindObjectOfType<SelectAnt>(); ++hold) {
            player->Hold(hint, 4.0f);
            player->RunUntil([&] { return world->FindObjectOfType<SelectAnt>() != nullptr; }, 4);
        }
        ASSERT_TRUE(world->FindObjectOfType<SelectAnt>()) << "the melt never finished";
    }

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
    ASSERT_NO_FATAL_FAILURE(PlaySmelt());
    EXPECT_EQ(Data().ExcavateData().SmeltObjects().size(), 3u);
    ASSERT_TRUE(player->PressLabelled("-50", 10)) << "no hill offered for 50";
    ASSERT_TRUE(player->RunUntil([&] { return world->FindIncludingInactive("SelectAnt") == nullptr; }, 5));
    ASSERT_TRUE(Chosen());
    EXPECT_EQ(Chosen()->levelFlag(), AntArtLevel::Common);
    EXPECT_EQ(Data().MainData().money, 450);
}

}  // namespace
}  // namespace aftest
