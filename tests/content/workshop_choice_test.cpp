// The workshop's ant-hill choice played headless on its scene file through scripted pointer input:
// the player taps a floating hill button where it is drawn and the cast is set up in that hill.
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
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/sdk/sdk_policy.h"
#include "shop_player.h"
#include "workshop/select/select_ant.h"

namespace aftest {
namespace {

using namespace af;

class WorkshopChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saves.emplace("workshop-choice");
        dir = saves->path();
    }
    void TearDown() override { saves.reset(); }
    std::optional<GameDataFolder> saves;
    std::filesystem::path dir;
};

// The name of the material on `go`'s renderer ("" without one).
std::string MaterialOf(const Transform* t) {
    if (!t) return "";
    const auto* r = t->sceneObject().GetComponent<Renderer>();
    return r && r->sharedMaterial() ? r->sharedMaterial()->name : "";
}

TEST_F(WorkshopChoiceTest, TappingAHillOnTheFirstDaySetsTheCastUpThereForFree) {
    World world(5);
    GameOptions o;
    o.dataDir = dir.string();
    o.noSdk = true;
    o.registerContent = RegisterGameContent;
    ASSERT_TRUE(SetUpGame(world, o));
    ShopPlayer player(world);
    // A new game's first start goes straight to the workshop, at the ant-hill choice.
    ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == kWorkshopScene; }, 20));
    ASSERT_TRUE(player.RunUntil([&] { return world.FindObjectOfType<SelectAnt>() != nullptr; }, 2));

    ModelAllData& data = *ModelManager::GetModel<ModelAllData>();
    const int32_t money = data.MainData().money;
    ASSERT_EQ(data.ExcavateData().antHillDataList.size(), 3u);
    ASSERT_TRUE(player.Press("Button", 10)) << "no ant-hill button to press";
    ASSERT_TRUE(player.RunUntil([&] { return world.FindIncludingInactive("SelectAnt") == nullptr; }, 5))
        << "the choice never handed over";

    const auto& chosen = data.ExcavateData().SelectIndex();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(data.ExcavateData().antHillDataList.contains(*chosen));
    EXPECT_EQ(data.MainData().money, money) << "the first days are free";
    EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::SelectAntPanel));
    // The cast holder and the hills outlive the choice object; the cast stands in the chosen hill.
    SceneObject* cast = world.Find("AntColliderBase");
    SceneObject* hill = world.Find(*chosen);
    ASSERT_TRUE(cast && hill);
    EXPECT_LT(Vector3::Distance(cast->transform().position(), hill->transform().position()), 1e-3f);
    EXPECT_EQ(hill->transform().Find("Marker"), nullptr) << "the choice marker goes with the choice";
    EXPECT_NE(hill->transform().Find("Entry"), nullptr) << "the ants' entry point stays";
    EXPECT_NE(cast->transform().Find("AntArt/AntRotate/AntPosition")->childCount(), 0)
        << "no piece in the ground";
}

TEST_F(WorkshopChoiceTest, TheCastWearsTheMetalsMeltedForIt) {
    World world(6);
    GameOptions o;
    o.dataDir = dir.string();
    o.noSdk = true;
    o.registerContent = RegisterGameContent;
    ASSERT_TRUE(SetUpGame(world, o));
    ShopPlayer player(world);
    ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ExcavateScene"; }, 20));
    SceneLevelManager::Loading(kWorkshopPreviewScene);
    ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == kWorkshopPreviewScene; }, 20));
    // What the smelting left behind: the body takes the first metal, the parts the following ones.
    ModelAllData& data = *ModelManager::GetModel<ModelAllData>();
    data.ExcavateData().SmeltObjects() = {{"MieHuoQi", 0, false, AntArtColor::Copper},
                                          {"Globe", 0, false, AntArtColor::Gold},
                                          {"FuTou", 0, false, AntArtColor::Iron}};
    ASSERT_TRUE(player.Press("Button", 10));
    ASSERT_TRUE(player.RunUntil([&] { return world.FindIncludingInactive("SelectAnt") == nullptr; }, 5));

    Transform* socket = world.Find("AntColliderBase")->transform().Find("AntArt/AntRotate/AntPosition");
    ASSERT_TRUE(socket && socket->childCount() > 0);
    // The earth part has moved out to the hill's earth, so the body is found by name.
    Transform* body = socket->GetChild(0)->Find("Body");
    ASSERT_TRUE(body);
    EXPECT_EQ(MaterialOf(body), "Ant Copper");
    ASSERT_GT(body->childCount(), 0);
    Transform* parts = body->GetChild(0);
    ASSERT_GT(parts->childCount(), 0);
    ASSERT_GT(parts->GetChild(0)->childCount(), 0);
    EXPECT_EQ(MaterialOf(parts->GetChild(0)->GetChild(0)), "Ant Gold");
}

}  // namespace
}  // namespace aftest
