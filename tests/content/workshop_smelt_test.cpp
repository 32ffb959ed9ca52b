// Smelting played headless on the workshop's scene file through scripted pointer input: on the
// second day the visit opens at the shelf; the player picks three objects by their buttons, waits
// for them to be tipped into the furnace, then holds a finger on the scene until the gauge is full,
// and the visit goes on to the ant-hill choice with the three metals recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "content/game_content.h"
#include "content/workshop/workshop_scene.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/scene_level_manager.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "game_data_folder.h"
#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/sdk/sdk_policy.h"
#include "shop_player.h"
#include "workshop/select/select_ant.h"
#include "workshop/smelt/smelt.h"

namespace aftest {
namespace {

using namespace af;

class WorkshopSmeltTest : public ::testing::Test {
protected:
    void SetUp() override {
        saves.emplace("workshop-smelt");
        dir = saves->path();
    }
    void TearDown() override { saves.reset(); }

    // A game on `day` that walks into the workshop (with the advertising stand-in when `withAds`).
    void EnterWorkshopOnDay(World& world, ShopPlayer& player, int day, bool withAds = false) {
        GameOptions o;
        o.dataDir = dir.string();
        o.noSdk = !withAds;
        o.registerContent = RegisterGameContent;
        ASSERT_TRUE(SetUpGame(world, o));
        ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ExcavateScene"; }, 20));
        ModelManager::GetModel<ModelAllData>()->MainData().day = day;
        SceneLevelManager::Loading(kWorkshopPreviewScene);
        ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == kWorkshopPreviewScene; }, 20));
    }

    std::optional<GameDataFolder> saves;
    std::filesystem::path dir;
};

TEST_F(WorkshopSmeltTest, ThreePicksAndAFullGaugeMeltTheMetalsOfThePiece) {
    World world(21);
    ShopPlayer player(world);
    EnterWorkshopOnDay(world, player, 2);
    ASSERT_TRUE(world.FindObjectOfType<Smelt>()) << "the second day starts with smelting";
    ASSERT_TRUE(Singleton<UIManager>::Instance().IsOpen(PanelName::SmeltPanel));
    ModelAllData& data = *ModelManager::GetModel<ModelAllData>();
    // The second day opens the second shelf object for good; the third stays locked.
    EXPECT_FALSE(data.SmeltData().smeltObjects[1].isLock);
    EXPECT_TRUE(data.SmeltData().smeltObjects[2].isLock);
    EXPECT_TRUE(player.IsActive("Globe")) << "the shelf shows the opened object";
    EXPECT_EQ(player.LabelText("ObjectCount"), "0/3");

    ASSERT_TRUE(player.Press("Globe"));
    EXPECT_EQ(player.LabelText("ObjectCount"), "1/3");
    ASSERT_TRUE(player.Press("YiLaGuan"));
    ASSERT_TRUE(player.Press("Globe"));
    EXPECT_EQ(player.LabelText("ObjectCount"), "3/3");
    // A fourth press while the shelf is still in view is ignored.
    ASSERT_TRUE(player.Press("YiLaGuan", 0.5f)) << "the shelf went away too soon";
    EXPECT_EQ(player.LabelText("ObjectCount"), "3/3");
    ASSERT_EQ(data.ExcavateData().SmeltObjects().size(), 3u);
    EXPECT_EQ(data.ExcavateData().SmeltObjects()[0].smeltObjectName, "Globe");
    EXPECT_EQ(data.ExcavateData().SmeltObjects()[1].smeltObjectName, "YiLaGuan");
    EXPECT_EQ(data.ExcavateData().SmeltObjects()[2].color, AntArtColor::Gold);

    // The brazier tips the scrap into the furnace; then the gauge shows.
    ASSERT_TRUE(player.RunUntil([&] { return player.IsActive("SmeltGaugePanel"); }, 10));
    EXPECT_FALSE(player.IsActive("SelectPanel"));
    const Vector2 hint = *player.DrawnCenter("Hint");
    // Letting go before the end lets the needle fall back; the melt goes on.
    player.Hold(hint, 2.0f);
    player.RunFor(3.0f);
    ASSERT_TRUE(world.FindObjectOfType<Smelt>());
    EXPECT_TRUE(player.IsActive("SmeltGaugePanel"));
    player.Hold(hint, 3.8f);
    EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::SmeltPanel)) << "a full swing melts";
    ASSERT_TRUE(player.RunUntil([&] { return world.FindObjectOfType<SelectAnt>() != nullptr; }, 4))
        << "the camera never reached the ant hills";
    EXPECT_FALSE(world.FindObjectOfType<Smelt>());
    EXPECT_EQ(data.ExcavateData().SmeltObjects().size(), 3u);
    ASSERT_TRUE(player.Press("Button", 5)) << "the ant-hill choice follows";
}

TEST_F(WorkshopSmeltTest, AnAdvertisementOpensALockedObjectForThisShowingOnly) {
    World world(23);
    ShopPlayer player(world);
    EnterWorkshopOnDay(world, player, 2, true);
    ModelAllData& data = *ModelManager::GetModel<ModelAllData>();
    ASSERT_TRUE(data.SmeltData().smeltObjects[2].isLock);
    player.RunFor(2.0f);  // the first advertisement loads
    ASSERT_TRUE(player.Press("PingDiGuo"));
    EXPECT_EQ(player.LabelText("ObjectCount"), "0/3") << "a locked object is not picked";
    // The advertisement plays out; the button opens and its object shows on the shelf.
    ASSERT_TRUE(player.RunUntil(
        [&] {
            SceneObject* shelf = world.FindIncludingInactive("SmeltItemObjectBase");
            return shelf->transform().Find("PingDiGuo")->sceneObject().activeSelf();
        },
        40))
        << "the advertisement never opened the frying pan";
    ASSERT_TRUE(player.Press("PingDiGuo", 2));
    EXPECT_EQ(player.LabelText("ObjectCount"), "1/3");
    EXPECT_TRUE(data.SmeltData().smeltObjects[2].isLock) << "the record itself stays locked";
}

TEST_F(WorkshopSmeltTest, TheFirstDayHasNoSmelting) {
    World world(22);
    ShopPlayer player(world);
    EnterWorkshopOnDay(world, player, 1);
    EXPECT_FALSE(world.FindObjectOfType<Smelt>());
    EXPECT_TRUE(world.FindObjectOfType<SelectAnt>());
    EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::SmeltPanel));
}

}  // namespace
}  // namespace aftest
