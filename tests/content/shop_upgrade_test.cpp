// The shop upgrades played through the pointer on the real shop scene: prices, the advertisement
// offers, purchases taken once, and the room's models following both tracks to their ends.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/model_all_data.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "shop/upgrade/up_grade_controller.h"
#include "shop/upgrade/up_grade_panel.h"
#include "shop/upgrade/up_grade_rules.h"
#include "upgrade_fixture.h"

namespace aftest {
namespace {

using namespace af;

// Room Base's group of a row name, as the room's layout names them.
std::string GroupOf(const std::string& slot) {
    return slot + " Base";
}

// The variant shown in a group of "Room Base" (-1 none, -2 more than one), or whether a single model
// shows (0 / -1).
int Shown(World& world, const std::string& slot) {
    SceneObject* room = world.Find(UpGradeController::kRoomBase);
    if (!room) return -3;
    Transform* group = room->transform().Find(GroupOf(slot));
    if (!group) return -3;
    if (slot == "plants" || slot == "camera" || slot == "painting")
        return group->sceneObject().activeSelf() ? 0 : -1;
    int shown = -1;
    for (int i = 0; i < group->childCount(); ++i)
        if (group->GetChild(i)->sceneObject().activeSelf()) shown = shown == -1 ? i : -2;
    return shown;
}

// The price label on a track's button ("" when hidden).
std::string PriceOn(World& world, const std::string& button) {
    SceneObject* go = world.Find(button);
    if (!go) return "";
    Transform* label = go->transform().FindDeep("Text");
    if (!label || !label->sceneObject().activeInHierarchy()) return "";
    return label->sceneObject().GetComponent<Text>()->PlainText();
}

struct Track {
    const char* button;
    bool furniture;
};

class ShopUpgradeTest : public UpgradeFixture {
protected:
    static int32_t Level(bool furniture) {
        return furniture ? Data().ShopUpGradeData().furnitureLevel : Data().ShopUpGradeData().decoLevel;
    }
    static UpGradeButtonState State(bool furniture) {
        return furniture ? Data().ShopUpGradeData().furnitureState : Data().ShopUpGradeData().decoState;
    }
    static const std::vector<UpGradeData>& Rows(bool furniture) {
        return furniture ? Data().InitialLoadData().furnitureData : Data().InitialLoadData().decoData;
    }
    static void OpenUpgrades(ShopPlayer& player) {
        ASSERT_TRUE(player.Press("UpgradeButton"));
        ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("FurnitureButton") != nullptr; }, 2));
    }
};

TEST_F(ShopUpgradeTest, BothTracksRunToTheirEndsWithTheRoomFollowingEveryStep) {
    PrepareSave([](ModelAllData& d) { d.MainData().money = 2000000; });
    World world(11);
    Start(world);
    ShopPlayer player(world);
    WaitForShop(player);
    auto& script = ScriptedInput::Attach(world);
    // The room a new shop starts with: the plain counter, shelves, walls and single case.
    for (const char* slot : {"house", "counter", "displayCase", "oneDisplayCase"})
        EXPECT_EQ(Shown(world, slot), 0) << slot;
    for (const char* slot : {"table", "chair", "plants", "camera", "painting"})
        EXPECT_EQ(Shown(world, slot), -1) << slot;
    OpenUpgrades(player);

    int ads = 0;
    for (const Track& track : {Track{"FurnitureButton", true}, Track{"DecoButton", false}}) {
        const auto& rows = Rows(track.furniture);
        const std::string prefix = track.button;
        for (size_t step = 0; step < rows.size(); ++step) {
            const int32_t level = Level(track.furniture);
            ASSERT_EQ(level, static_cast<int32_t>(step));
            if (State(track.furniture) == UpGradeButtonState::forbidden) {
                // Locked after an ad step: more money than after the last paid step opens it again.
                script.KeyPress(KeyCode::A);
                world.RunFrames(3);
                ASSERT_EQ(State(track.furniture), UpGradeButtonState::enough) << prefix << " step " << step;
            }
            const bool ad = State(track.furniture) == UpGradeButtonState::advertising;
            EXPECT_EQ(player.IsActive(prefix + "ADImage"), ad) << prefix << " step " << step;
            const int32_t money = Data().MainData().money;
            const int32_t price = upgrade::Price(level);
            EXPECT_EQ(PriceOn(world, track.button), ad ? "" : upgrade::PriceLabel(price))
                << prefix << " step " << step;
            ASSERT_TRUE(player.Press(track.button, 5)) << prefix << " step " << step;
            if (ad) {
                ++ads;
                ASSERT_TRUE(player.RunUntil([&] { return Level(track.furniture) == level + 1; }, 5))
                    << "the ad's reward takes the step";
                EXPECT_EQ(Data().MainData().money, money) << "an ad step costs nothing";
            } else {
                EXPECT_EQ(Data().MainData().money, money - price);
                EXPECT_EQ(Data().ShopUpGradeData().showMoney, money - price);
            }
            EXPECT_EQ(Level(track.furniture), level + 1);
            // The show: the camera flies to the changed part, the new model appears, the panel returns.
            player.RunFor(UpGradePanel::kShowSeconds + 0.1f);
            const UpGradeData& row = rows[step];
            const int expected =
                (row.name == "plants" || row.name == "camera" || row.name == "painting") ? 0 : row.id;
            EXPECT_EQ(Shown(world, row.name), expected) << prefix << " step " << step << " " << row.name;
        }
        EXPECT_EQ(Level(track.furniture), static_cast<int32_t>(rows.size()));
        EXPECT_EQ(player.PressableButton(track.button), nullptr) << "a finished track takes no presses";
    }
    EXPECT_GT(ads, 0) << "every second paid step offers the next one for an ad";
    // Both tracks at their ends: every upgradeable model in its last look.
    for (const char* slot : {"table", "chair", "house", "counter", "displayCase", "oneDisplayCase"})
        EXPECT_EQ(Shown(world, slot), 2) << slot;
    for (const char* slot : {"plants", "camera", "painting"})
        EXPECT_EQ(Shown(world, slot), 0) << slot;
    EXPECT_TRUE(player.Press("BackButton"));
    std::ifstream in(dir.string() + ModelAllData::kShopUpGradeDataFile);
    const nlohmann::json saved = nlohmann::json::parse(in);
    EXPECT_EQ(saved["furnitureLevel"], 10);
    EXPECT_EQ(saved["decoLevel"], 7);
    EXPECT_EQ(saved["table"], 2);
}

TEST_F(ShopUpgradeTest, APurchaseIsTakenOnceAndMoneyNeverGoesBelowZero) {
    PrepareSave([](ModelAllData& d) { d.MainData().money = 1500; });
    World world(12);
    Start(world, true);
    ShopPlayer player(world);
    WaitForShop(player);
    OpenUpgrades(player);
    Button* buy = player.PressableButton("FurnitureButton");
    ASSERT_NE(buy, nullptr);
    const Vector2 at = RectOf(buy->sceneObject()).ScreenCenter();
    auto& script = ScriptedInput::Attach(world);
    // A double click: two clicks on back-to-back frames.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 home = camera->transform().position();
    script.Tap(at).Tap(at);
    world.RunFrames(5);
    EXPECT_EQ(Data().ShopUpGradeData().furnitureLevel, 1);
    EXPECT_EQ(Data().MainData().money, 0);
    // The first furniture step is a chair: the camera looks at the table corner (view 1) ...
    SceneObject* view = world.Find("UpGrade/View 1");
    ASSERT_NE(view, nullptr);
    player.RunFor(UpGradeController::kFlySeconds + 0.05f);
    EXPECT_LT(Vector3::Distance(camera->transform().position(), view->transform().position()), 0.01f);
    EXPECT_EQ(Shown(world, "chair"), -1) << "the chair appears only while the camera looks";
    player.RunFor(UpGradeController::kShowAt - UpGradeController::kFlySeconds);
    EXPECT_EQ(Shown(world, "chair"), 0);
    // Taps where the button is drawn while the camera flies: the panel is hidden and takes nothing.
    for (int i = 0; i < 3; ++i) {
        script.Tap(at);
        player.RunFor(0.5f);
    }
    EXPECT_EQ(Data().ShopUpGradeData().furnitureLevel, 1);
    EXPECT_EQ(Data().MainData().money, 0);
    player.RunFor(UpGradePanel::kShowSeconds);
    EXPECT_LT(Vector3::Distance(camera->transform().position(), home), 0.01f) << "... and comes back";
    // Two presses landing in one frame (two input sources at once) still buy at most one step.
    Data().MainData().money = 3000;
    Data().ShopUpGradeData().furnitureState = UpGradeButtonState::enough;
    ASSERT_TRUE(player.Press("BackButton"));
    OpenUpgrades(player);
    Button* again = player.PressableButton("FurnitureButton");
    ASSERT_NE(again, nullptr);
    again->Click();
    again->Click();
    EXPECT_EQ(Data().ShopUpGradeData().furnitureLevel, 2);
    EXPECT_EQ(Data().MainData().money, 3000 - upgrade::Price(1));
}

TEST_F(ShopUpgradeTest, ACustomerAtTheCounterTakesTheScreenFromTheUpgradesMidShow) {
    // A shop day with customers on their way (the first reaches the counter within seconds).
    PrepareSave([](ModelAllData& d) {
        d.MainData().sceneName = "ShopScene";
        d.MainData().shopCount = 0;
        d.MainData().money = 5000;
    });
    World world(14);
    Start(world, true);
    ShopPlayer player(world);
    WaitForShop(player);
    OpenUpgrades(player);
    ASSERT_TRUE(player.Press("FurnitureButton"));
    ASSERT_EQ(Data().ShopUpGradeData().furnitureLevel, 1);
    // The stand choice comes up: the upgrades give way, the show ends with its model in place.
    ASSERT_TRUE(player.Press("SelectButton", 30)) << "the stand choice never came up";
    EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::UpGradePanel));
    EXPECT_EQ(Shown(world, "chair"), 0);
    // The deal goes on as usual.
    EXPECT_TRUE(player.RunUntil([&] { return player.PressableButton("AcceptButton") != nullptr; }, 30));
}

struct AdCase {
    const char* label;
    sdk::AdFill fill;
    sdk::AdWatch watch;
    bool granted;
};

class UpgradeAdTest : public ShopUpgradeTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(UpgradeAdTest, AnOfferedStepIsGrantedOnlyByAWatchedAd) {
    const AdCase c = GetParam();
    sdk::Policy().adFill = c.fill;
    sdk::Policy().adWatch = c.watch;
    // Two paid furniture steps bought: the third is offered for an advertisement.
    PrepareSave([](ModelAllData& d) {
        d.MainData().money = 100;
        d.ShopUpGradeData().furnitureLevel = 2;
        d.ShopUpGradeData().chair = 0;
        d.ShopUpGradeData().table = 0;
        d.ShopUpGradeData().showMoney = 100;
        d.ShopUpGradeData().furnitureState = UpGradeButtonState::advertising;
        d.ShopUpGradeData().decoState = UpGradeButtonState::advertising;
    });
    World world(13);
    Start(world);
    ShopPlayer player(world);
    WaitForShop(player);
    OpenUpgrades(player);
    EXPECT_TRUE(player.IsActive("FurnitureButtonADImage"));
    EXPECT_EQ(PriceOn(world, "FurnitureButton"), "") << "the badge stands in for the price";
    Button* offer = player.PressableButton("FurnitureButton");
    ASSERT_NE(offer, nullptr);
    const Vector2 at = RectOf(offer->sceneObject()).ScreenCenter();
    ASSERT_TRUE(player.Press("FurnitureButton"));
    // Pressed again while the ad is on screen: still one ad, one reward at most.
    ScriptedInput::Attach(world).Tap(at);
    player.RunFor(3.0f);
    EXPECT_EQ(Data().ShopUpGradeData().furnitureLevel, c.granted ? 3 : 2) << c.label;
    EXPECT_EQ(Data().MainData().money, 100) << c.label;
    if (c.granted) {
        EXPECT_EQ(Data().ShopUpGradeData().chair, 1) << "the third furniture step is the second chair";
        EXPECT_EQ(Data().ShopUpGradeData().furnitureState, UpGradeButtonState::forbidden);
        player.RunFor(UpGradePanel::kShowSeconds);
        EXPECT_EQ(Shown(world, "chair"), 1);
        return;
    }
    // Nothing granted, and the panel is still usable: the offer stands and the panel closes.
    EXPECT_EQ(Data().ShopUpGradeData().furnitureState, UpGradeButtonState::advertising) << c.label;
    EXPECT_EQ(Shown(world, "chair"), 0);
    EXPECT_NE(player.PressableButton("FurnitureButton"), nullptr) << c.label;
    EXPECT_TRUE(player.Press("BackButton")) << c.label;
    EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::UpGradePanel));
}

INSTANTIATE_TEST_SUITE_P(
    Ads, UpgradeAdTest,
    ::testing::Values(AdCase{"filled and watched", sdk::AdFill::Fill, sdk::AdWatch::Full, true},
                      AdCase{"no fill", sdk::AdFill::NoFill, sdk::AdWatch::Full, false},
                      AdCase{"dismissed", sdk::AdFill::Fill, sdk::AdWatch::Dismiss, false}));

}  // namespace
}  // namespace aftest
