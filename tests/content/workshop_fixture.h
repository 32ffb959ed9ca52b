#pragma once
// A fresh game in a temporary data folder, headless and seeded, for playing the workshop through
// scripted pointer input: start-up, then the workshop scene, with a ShopPlayer to press buttons by
// name where they are drawn.
//
// With AF_VISIT_RECORDING=<file> in the environment the game runs at the window's 540 x 960 and
// every pointer event is recorded from the first frame; the recording (the format of
// antfoundry --replay-input) is written to <file> at the end, with a "# shot ..." line
// for each Shot(). tools/workshop_screenshots.sh replays it in the window to picture each step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/game_content.h"
#include "content/workshop/workshop_scene.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/scene_level_manager.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "framework/ui/resources_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/files/files.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/sdk/sdk_policy.h"
#include "shop_player.h"
#include "workshop_visit_player.h"

namespace aftest {

class WorkshopFixture : public ::testing::Test, public VisitShots {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("af_workshop_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        af::sdk::ResetPolicy();
        af::ResetFrameworkState();
        af::files::SetDataDir(dir.string());
        af::Camera::SetScreenSize(1080, 1920);
    }
    void TearDown() override {
        WriteRecording();
        visit.reset();
        player.reset();
        world.reset();
        af::ResetFrameworkState();
        af::files::SetDataDir("");
        std::filesystem::remove_all(dir);
    }

    // Starts a new game and waits for the first scene it plays.
    void StartGame(uint64_t seed = 5) {
        world = std::make_unique<af::World>(seed);
        af::GameOptions o;
        o.dataDir = dir.string();
        o.noSdk = true;
        o.registerContent = af::RegisterGameContent;
        ASSERT_TRUE(af::SetUpGame(*world, o));
        if (const char* out = std::getenv("AF_VISIT_RECORDING")) {
            recordingPath = out;
            af::Camera::SetScreenSize(540, 960);
            world->System<af::InputSystem>().StartRecording();
            recordingStart = world->time().frameCount();
        }
        player = std::make_unique<ShopPlayer>(*world);
        visit = std::make_unique<WorkshopVisitPlayer>(*world, *player, this);
        ASSERT_TRUE(player->RunUntil([&] { return player->ActiveScene() == "ExcavateScene"; }, 20));
    }
    // Opens the workshop layout (through the loading screen, as the game goes there).
    void OpenWorkshop() {
        af::SceneLevelManager::Loading(af::kWorkshopPreviewScene);
        ASSERT_TRUE(player->RunUntil([&] { return player->ActiveScene() == af::kWorkshopPreviewScene; }, 20));
    }
    bool ReachShop(float seconds = 20) {
        return player->RunUntil([&] { return player->ActiveScene() == "ShopScene"; }, seconds);
    }

    // When recording: a step starts now, and its picture is the present frame ("# shot <name>
    // <first frame of the step> <frames so far>").
    void BeginStep() override { stepStart = Frames(); }
    void Shot(const std::string& name) override {
        if (recordingPath.empty()) return;
        shots += "# shot " + name + " " + std::to_string(stepStart) + " " + std::to_string(Frames()) + "\n";
    }
    int64_t Frames() const { return world ? world->time().frameCount() - recordingStart : 0; }

    // The fitted box of a freshly made piece without its earth, as the scale reads it: the whole
    // piece, or a broken piece's body alone.
    af::Vector3 PieceBox(const std::string& name, bool bodyOnly) {
        af::SceneObject* piece = af::ResourcesManager::Instantiate(af::ResourcesType::Ants, name);
        if (!piece || piece->transform().childCount() < 2) return {};
        af::SceneObject& earth = piece->transform().GetChild(0)->sceneObject();  // it stays in the ground
        earth.transform().SetParent(nullptr);
        af::SceneObject& measured = bodyOnly ? piece->transform().GetChild(0)->sceneObject() : *piece;
        auto& box = measured.AddComponent<af::BoxCollider>();
        box.FitToMesh(!bodyOnly);
        const af::Vector3 size = box.size();
        world->Destroy(earth);
        world->Destroy(*piece);
        return size;
    }
    // The figures measuring gives a piece of that box: width and height from its depth and height,
    // the weight with a factor of 0.5 .. 0.65 (0.5 when broken), the price from the weight.
    void ExpectMeasured(const af::ConfigAntHillData& piece) {
        const bool bad = piece.condition == af::ConfigAntHillData::Condition::Bad;
        const af::Vector3 box = PieceBox(piece.name, bad);
        const float a = box.z * 25, b = box.y * 25;
        EXPECT_NEAR(piece.width, a * 0.3937008f, 1e-3f);
        EXPECT_NEAR(piece.height, b * 0.3937008f, 1e-3f);
        const float factor = piece.weight / (2 * a * b * 10.4f * 0.0022046f);
        EXPECT_GE(factor, 0.5f - 1e-4f);
        EXPECT_LE(factor, (bad ? 0.5f : 0.65f) + 1e-4f);
        const auto price = static_cast<int32_t>(piece.weight * 22.5f);
        EXPECT_EQ(piece.price, bad ? price / 2 : price);
    }

    static af::ModelAllData& Data() { return *af::ModelManager::GetModel<af::ModelAllData>(); }
    static bool PanelOpen(af::PanelName name) {
        return af::Singleton<af::UIManager>::Instance().IsOpen(name);
    }

    // A save file as it is on disk now.
    nlohmann::json Saved(const char* file) const {
        std::ifstream in(dir.string() + file);
        return nlohmann::json::parse(in, nullptr, false);
    }

    void WriteRecording() {
        if (recordingPath.empty() || !world) return;
        const std::string text = shots + world->System<af::InputSystem>().StopRecording().ToText();
        std::ofstream(recordingPath) << text;
    }

    std::filesystem::path dir;
    std::string recordingPath, shots;
    int64_t recordingStart = 0, stepStart = 0;
    std::unique_ptr<af::World> world;
    std::unique_ptr<ShopPlayer> player;
    std::unique_ptr<WorkshopVisitPlayer> visit;
};

}  // namespace aftest
