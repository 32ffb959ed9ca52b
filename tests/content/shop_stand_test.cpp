// Choosing the stand a picked piece is presented on, through the pointer on the real shop scene:
// stepping wraps from the first stand to the last, a locked stand offers only its unlock, and the
// unlock needs the whole advertisement.
#include <gtest/gtest.h>

#include <string>

#include "data/model_all_data.h"
#include "platform/core/world.h"
#include "shop/scene/shop_scene_main_script.h"
#include "shop_game_fixture.h"

namespace aftest {
namespace {

using namespace af;

class ShopStandTest : public ShopGameTest, public ::testing::WithParamInterface<AdCase> {
protected:
    // The stand under the piece at the counter ("Ant Base N", as instantiated).
    static std::string StandUnderThePiece(World& world) {
        auto* shop = world.FindObjectOfType<ShopSceneMainScript>();
        Transform* piece = shop ? shop->tempGetAntTransform.get() : nullptr;
        return piece && piece->childCount() > 1 ? piece->GetChild(1)->sceneObject().name() : "";
    }
};

TEST_P(ShopStandTest, ALockedStandIsUnlockedOnlyByAWatchedAdvertisement) {
    const AdCase& c = GetParam();
    PrepareSave(3, [](ModelAllData& data) { data.ShopData().roleCount = 1; });
    World world(11);
    Start(world, true, c.fill, c.watch);
    ShopPlayer player(world);
    ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("SelectButton") != nullptr; }, 60));
    ASSERT_EQ(Data().ShopData().antBastDatas.size(), 5u);
    EXPECT_EQ(StandUnderThePiece(world).rfind("Ant Base 0", 0), 0u) << StandUnderThePiece(world);

    // Left of the first stand is the last one, locked: only its unlock is offered.
    ASSERT_TRUE(player.Press("LeftButton"));
    EXPECT_EQ(StandUnderThePiece(world).rfind("Ant Base 4", 0), 0u) << StandUnderThePiece(world);
    EXPECT_FALSE(player.IsActive("SelectButton"));
    ASSERT_NE(player.PressableButton("SelectADButton"), nullptr);
    ASSERT_TRUE(player.Press("RightButton"));
    EXPECT_EQ(StandUnderThePiece(world).rfind("Ant Base 0", 0), 0u) << "right of the last is the first";
    ASSERT_TRUE(player.Press("LeftButton"));

    ASSERT_TRUE(player.Press("SelectADButton"));
    player.RunFor(kAdSeconds);
    EXPECT_EQ(Data().ShopData().antBastDatas[4], !c.granted);
    if (!c.granted) {
        // Nothing granted: the panel still works; the free stand is taken instead.
        EXPECT_NE(player.PressableButton("SelectADButton"), nullptr);
        ASSERT_TRUE(player.Press("RightButton"));
    }
    ASSERT_TRUE(player.Press("SelectButton"));
    EXPECT_FALSE(PanelOpen(PanelName::SelectAntBasePanel));
    EXPECT_EQ(StandUnderThePiece(world).rfind(c.granted ? "Ant Base 4" : "Ant Base 0", 0), 0u)
        << StandUnderThePiece(world);
}

INSTANTIATE_TEST_SUITE_P(Ads, ShopStandTest, ::testing::ValuesIn(kAdCases), AdCaseName);

}  // namespace
}  // namespace aftest
