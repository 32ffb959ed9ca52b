// Rinsing and welding played headless on the workshop's scene file through scripted pointer input.
// The cast is set up the way the excavation leaves it (the chosen piece in its hill, its earth under
// "AntArt/Earth", "AntArt" standing alone), then the rinsing step is added; from there on the player
// only drags, holds and presses buttons where they are drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "content/game_content.h"
#include "content/workshop/workshop_scene.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "data/show_ant_data.h"
#include "framework/app/scene_level_manager.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "framework/ui/resources_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "game_data_folder.h"
#include "platform/files/files.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/sdk/sdk_policy.h"
#include "rinse_player.h"
#include "shop_player.h"
#include "workshop/rinse/rinse.h"
#include "workshop/scene/workshop_step.h"
#include "workshop/select/select_ant.h"
#include "workshop/welding/welding.h"

namespace aftest {
namespace {

using namespace af;
using Condition = ConfigAntHillData::Condition;

class WorkshopRinseTest : public ::testing::Test {
protected:
    void SetUp() override {
        saves.emplace("workshop-rinse");
        dir = saves->path();
    }
    void TearDown() override { saves.reset(); }

    // A fresh game in the workshop scene on `day`, with the ad stand-in behaving as asked.
    void StartWorkshop(World& world, ShopPlayer& player, int day, sdk::AdFill fill = sdk::AdFill::Fill,
                       sdk::AdWatch watch = sdk::AdWatch::Full) {
        GameOptions o;
        o.dataDir = dir.string();
        o.adFill = fill;
        o.adWatch = watch;
        o.registerContent = RegisterGameContent;
        ASSERT_TRUE(SetUpGame(world, o));
        ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ExcavateScene"; }, 20));
        SceneLevelManager::Loading(kWorkshopPreviewScene);
        ASSERT_TRUE(player.RunUntil([&] { return world.FindObjectOfType<SelectAnt>() != nullptr; }, 20));
        world.RunFrames(2);
        data = ModelManager::GetModel<ModelAllData>();
        ASSERT_NE(data, nullptr);
        data->MainData().day = day;
    }

    // What the excavation leaves: the first offered piece cast in its hill and dug out, "AntArt"
    // standing alone with the earth still on it. Then rinsing starts.
    void DigOutAndRinse(World& world) {
        ASSERT_FALSE(data->ExcavateData().antHillDataList.empty());
        const std::string key = data->ExcavateData().antHillDataList.begin()->key;
        chosen = *data->ExcavateData().antHillDataList.find(key);
        data->ExcavateData().SelectIndex(key);
        Singleton<UIManager>::Instance().CloseUI(PanelName::SelectAntPanel);
        world.Destroy(*world.FindObjectOfType<SelectAnt>());

        SceneObject* base = world.FindIncludingInactive("AntColliderBase");
        SceneObject* hill = world.Find(key);
        ASSERT_TRUE(base && hill);
        base->SetActive(true);
        base->transform().SetParent(nullptr);
        base->transform().SetPosition(hill->transform().position());
        Transform* socket = base->transform().Find("AntArt/AntRotate/AntPosition");
        Transform* earthParent = base->transform().Find("AntArt/Earth");
        ASSERT_TRUE(socket && earthParent);
        SceneObject* piece = ResourcesManager::Instantiate(ResourcesType::Ants, chosen->name);
        ASSERT_NE(piece, nullptr);
        piece->transform().SetPosition(socket->position());
        piece->transform().SetEulerAngles({180, 0, 0});
        piece->transform().SetParent(socket);
        Transform& earth = *piece->transform().GetChild(0);
        earth.sceneObject().SetActive(true);
        earth.SetParent(earthParent);
        // The pour lifts the cast's holder out of the depth of the hill.
        Transform* rotate = base->transform().Find("AntArt/AntRotate");
        rotate->SetLocalPosition(rotate->localPosition() + Vector3(0, 0.75f, 0));
        base->transform().Find("AntArt")->SetParent(nullptr);
        this->piece = &piece->transform();
        clumps = earth.childCount();
        earthRoot = &earth;
        ASSERT_NE(AddWorkshopStep<Rinse>(world, "Rinse"), nullptr);
    }

    int ClumpsLeft() const {
        int left = 0;
        for (int i = 0; earthRoot && i < earthRoot->childCount(); ++i)
            if (earthRoot->GetChild(i)->localScale().x > 0) ++left;
        return left;
    }

    Transform* Parts() const { return piece ? piece->Find("Body/Parts") : nullptr; }

    // Waits for the cast to reach the basin and the panel to come up.
    void WaitForRinsing(World& world, ShopPlayer& player) {
        ASSERT_TRUE(player.RunUntil([&] { return player.IsActive("RinseSlider"); }, 10))
            << "no rinsing panel";
        ASSERT_TRUE(player.RunUntil(
            [&] {
                Rinse* rinse = world.FindObjectOfType<Rinse>();
                return rinse && rinse->isRinse;
            },
            5));
    }

    // Measuring follows whichever way the piece left the rinse; its Next takes the piece to the
    // shop's display in the condition it has.
    void MeasureAndSell(ShopPlayer& player, Condition condition) {
        ASSERT_TRUE(player.Press("NextButton", 15)) << "the scale never settled";
        ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ShopScene"; }, 20));
        const ShowAntData* shown = data->ShopData().ShowAntDataList().find(data->ShopData().flagIndex);
        ASSERT_NE(shown, nullptr) << "no piece went on display";
        EXPECT_EQ(shown->antHillData.name, chosen->name);
        EXPECT_EQ(shown->antHillData.condition, condition);
        EXPECT_GT(shown->antHillData.weight, 0.0f);
    }

    // Holds the jet still, where it starts, until a part gives way.
    void BreakAPart(ShopPlayer& player) { player.Hold({540, 700}, 3.0f); }

    ModelAllData* data = nullptr;
    std::shared_ptr<ConfigAntHillData> chosen;
    Transform* piece = nullptr;
    Transform* earthRoot = nullptr;
    int clumps = 0;
    std::optional<GameDataFolder> saves;
    std::filesystem::path dir;
};

TEST_F(WorkshopRinseTest, WashingTheCastCleanOnTheFirstDayGoesOnWithAGoodPiece) {
    World world(11);
    ShopPlayer player(world);
    StartWorkshop(world, player, 1);
    DigOutAndRinse(world);
    WaitForRinsing(world, player);
    ASSERT_GT(clumps, 0);
    EXPECT_EQ(ClumpsLeft(), clumps) << "the earth came off before the jet touched it";

    SweepTheJet(player);
    EXPECT_LT(ClumpsLeft(), clumps / 2) << "the jet hardly touched the earth";
    ASSERT_TRUE(player.Press("RinseNextButton", 6)) << "rinsing never finished";
    ASSERT_TRUE(player.RunUntil([&] { return world.FindObjectOfType<Rinse>() == nullptr; }, 3));
    EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::RinsePanel));
    EXPECT_EQ(chosen->condition, Condition::Good) << "nothing is fragile on the first day";
    ASSERT_NE(Camera::main(), nullptr) << "the main camera is back";
}

struct SafeRinseCase {
    const char* name;
    int day;
    bool special;
    float firstHold, secondHold;  // seconds the jet rests on the cast, the finger lifted in between
};

class WorkshopSafeRinseTest : public WorkshopRinseTest,
                              public ::testing::WithParamInterface<SafeRinseCase> {};

TEST_P(WorkshopSafeRinseTest, TheJetBreaksNothingWhenNothingIsFragileOrTheFingerLiftsInTime) {
    const SafeRinseCase c = GetParam();
    World world(31);
    ShopPlayer player(world);
    StartWorkshop(world, player, c.day);
    data->ExcavateData()._isEspeciaisScene = c.special;
    DigOutAndRinse(world);
    WaitForRinsing(world, player);
    player.Hold({540, 700}, c.firstHold);
    player.Hold({540, 700}, c.secondHold);
    EXPECT_EQ(chosen->condition, Condition::Good);
    SweepTheJet(player);
    EXPECT_FALSE(player.IsActive("BadPanel"));
    ASSERT_TRUE(player.Press("RinseNextButton", 5)) << "rinsing never finished";
    ASSERT_TRUE(player.RunUntil([&] { return world.FindObjectOfType<Rinse>() == nullptr; }, 3));
    EXPECT_EQ(chosen->condition, Condition::Good);
}

INSTANTIATE_TEST_SUITE_P(Rinse, WorkshopSafeRinseTest,
                         ::testing::Values(SafeRinseCase{"FirstDay", 1, false, 3.0f, 0.5f},
                                           SafeRinseCase{"SpecialVisit", 3, true, 3.0f, 0.5f},
                                           SafeRinseCase{"LiftedJustInTime", 2, false, 2.3f, 1.2f}),
                         [](const ::testing::TestParamInfo<SafeRinseCase>& info) { return info.param.name; });

TEST_F(WorkshopRinseTest, APieceThatBreaksAfterItIsCleanStillGetsTheNoticeAndNoSecondNext) {
    World world(37);
    ShopPlayer player(world);
    StartWorkshop(world, player, 2);
    DigOutAndRinse(world);
    WaitForRinsing(world, player);
    // One clump of earth is left, right where the jet starts out, so the cast is clean within a
    // second of holding still, long before a part gives way.
    Rinse* rinse = world.FindObjectOfType<Rinse>();
    ASSERT_TRUE(rinse && rinse->waterPipe && earthRoot->childCount() > 1);
    for (int i = 1; i < earthRoot->childCount(); ++i) {
        earthRoot->GetChild(i)->SetLocalScale(Vector3::zero());
        earthRoot->GetChild(i)->sceneObject().SetActive(false);
    }
    earthRoot->GetChild(0)->SetPosition(rinse->waterPipe->TransformPoint({0, 0, -5}));

    bool cleanBeforeTheBreak = false;
    player.Hold({540, 700}, 3.0f, 0.02f, [&] {
        cleanBeforeTheBreak = cleanBeforeTheBreak ||
                              (player.IsActive("RinseNextButton") && chosen->condition == Condition::Good);
    });
    EXPECT_TRUE(cleanBeforeTheBreak) << "the cast was not clean before it broke";
    EXPECT_EQ(ClumpsLeft(), 0);
    ASSERT_EQ(chosen->condition, Condition::Bad);
    ASSERT_TRUE(player.RunUntil([&] { return player.IsActive("BadPanel"); }, 2)) << "no broken-piece notice";
    EXPECT_FALSE(player.IsActive("RinseNextButton")) << "Next stays beside the notice";
    ASSERT_TRUE(player.Press("BadNextButton", 4));
    ASSERT_TRUE(player.RunUntil([&] { return world.FindObjectOfType<Rinse>() == nullptr; }, 2));
    EXPECT_EQ(chosen->condition, Condition::Bad);
}

struct WeldAdCase {
    const char* name;
    sdk::AdFill fill;
    sdk::AdWatch watch;
    bool welded;
};

class WorkshopBrokenPieceTest : public WorkshopRinseTest, public ::testing::WithParamInterface<WeldAdCase> {};

TEST_P(WorkshopBrokenPieceTest, ABrokenPieceIsWeldedOnlyWhenTheAdvertisementPays) {
    const WeldAdCase c = GetParam();
    World world(23);
    ShopPlayer player(world);
    StartWorkshop(world, player, 2, c.fill, c.watch);
    DigOutAndRinse(world);
    WaitForRinsing(world, player);
    BreakAPart(player);
    ASSERT_EQ(chosen->condition, Condition::Bad) << "the jet rested on the cast and nothing broke";
    ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("WeldAntButton") != nullptr; }, 2));
    EXPECT_FALSE(player.IsActive("RinseNextButton")) << "Next is not offered beside the notice";

    ASSERT_TRUE(player.Press("WeldAntButton"));
    player.RunFor(7);  // the advertisement plays (or is closed early, or never came)
    if (!c.welded) {
        EXPECT_EQ(world.FindObjectOfType<Welding>(), nullptr) << "welding without the reward";
        ASSERT_NE(world.FindObjectOfType<Rinse>(), nullptr);
        ASSERT_TRUE(player.Press("BadNextButton", 4)) << "the broken piece cannot carry on";
        ASSERT_TRUE(player.RunUntil([&] { return world.FindObjectOfType<Rinse>() == nullptr; }, 2));
        EXPECT_EQ(chosen->condition, Condition::Bad);
        EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::RinsePanel));
        // The broken parts stay where they fell, no longer part of the piece.
        for (int k = 0; Parts() && k < Parts()->childCount(); ++k)
            EXPECT_EQ(Parts()->GetChild(k)->childCount(), 0);
        MeasureAndSell(player, Condition::Bad);
        return;
    }

    ASSERT_NE(world.FindObjectOfType<Welding>(), nullptr) << "the reward did not lead to welding";
    ASSERT_TRUE(Singleton<UIManager>::Instance().IsOpen(PanelName::WeldingPanel));
    Transform* parts = Parts();
    ASSERT_TRUE(parts && parts->childCount() > 0);
    player.RunFor(1.5f);  // the parts drop onto the pan
    // Each part still lying about (it still falls with physics) is picked up where it is drawn and
    // dragged up onto the piece.
    auto lying = [&]() -> Transform* {
        for (int k = 0; k < parts->childCount(); ++k)
            if (parts->GetChild(k)->sceneObject().GetComponent<Rigidbody>()) return parts->GetChild(k);
        return nullptr;
    };
    for (int tries = 0; tries < 2 * parts->childCount() && lying(); ++tries) {
        Vector2 at, onto;
        ASSERT_TRUE(player.ScreenPointOf(lying()->GetChild(0)->position(), at));
        ASSERT_TRUE(player.ScreenPointOf(piece->position() + Vector3(0, 1.5f, 0), onto));
        EXPECT_FALSE(player.IsActive("WeldingNextButton")) << "Next while parts are still off";
        player.Drag({at, onto}, 25);
        player.RunFor(0.6f);
    }
    EXPECT_EQ(lying(), nullptr) << "a part could not be picked up";
    ASSERT_TRUE(player.Press("WeldingNextButton", 5)) << "the weld round never finished";
    ASSERT_TRUE(player.RunUntil([&] { return world.FindObjectOfType<Welding>() == nullptr; }, 2));
    EXPECT_EQ(chosen->condition, Condition::Repaired);
    for (int k = 0; k < parts->childCount(); ++k) {
        Transform& part = *parts->GetChild(k);
        EXPECT_LT(part.localPosition().magnitude(), 1e-3f) << part.sceneObject().name() << " is not back";
        EXPECT_EQ(part.sceneObject().GetComponent<Rigidbody>(), nullptr);
    }
    MeasureAndSell(player, Condition::Repaired);
}

INSTANTIATE_TEST_SUITE_P(
    WeldAnt, WorkshopBrokenPieceTest,
    ::testing::Values(WeldAdCase{"Watched", sdk::AdFill::Fill, sdk::AdWatch::Full, true},
                      WeldAdCase{"NoFill", sdk::AdFill::NoFill, sdk::AdWatch::Full, false},
                      WeldAdCase{"Dismissed", sdk::AdFill::Fill, sdk::AdWatch::Dismiss, false}),
    [](const ::testing::TestParamInfo<WeldAdCase>& info) { return info.param.name; });

}  // namespace
}  // namespace aftest
