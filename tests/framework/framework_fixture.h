#pragma once
// A headless start-up fixture: its own data folder, default SDK policies, clean framework statics,
// placeholder play scenes, and a helper that brings up the start scene's GameManager.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/app/level_base.h"
#include "framework/app/scene_level_manager.h"
#include "framework/run/framework_state.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/haptics/haptics.h"
#include "platform/sdk/attrib_kit.h"
#include "platform/sdk/event_stats.h"
#include "platform/sdk/progress_stats.h"
#include "platform/sdk/sdk_policy.h"
#include "temp_folder.h"

namespace aftest {
using namespace af;

class TestLevel : public LevelBase {};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<aftest::TempFolder>("framework");
        dataDir = folder_->path();
        StartNewRun();
    }
    void TearDown() override {
        ResetFrameworkState();
        folder_.reset();
    }

    // Every framework static as a fresh process has it, then this fixture's settings: its data
    // folder, quick ad loads, SDK worker reports waited for. Also a later start of the game within a
    // test (the data folder and its files are kept).
    void StartNewRun() {
        ResetFrameworkState();
        files::SetDataDir(dataDir.string());
        sdk::Policy().adLoadSeconds = 0.1f;
        GameManager::waitForSdkWorkers = true;
    }

    // Play scenes and an empty loading scene (it stays there: nothing loads onward).
    void RegisterScenes(World& world) {
        for (const char* name : {"ShopScene", "ExcavateScene", "LoadingScene", "StartScene"})
            world.scenes().Register(name, [name](World& w, Scene&) {
                if (std::string(name) != "LoadingScene" && std::string(name) != "StartScene")
                    w.CreateObject(std::string(name) + "Main").AddComponent<TestLevel>();
            });
    }

    // The start scene's objects: the attribution SDK's script and the GameManager (fields set
    // before its start-up runs, as a scene would).
    GameManager& StartGame(World& world, bool startUpSdk = true) {
        world.CreateObject(sdk::AttribKit::kObjectName).AddComponent<sdk::AttribKit>();
        SceneObject& go = world.CreateObject("GameManager");
        go.SetActive(false);
        auto& gm = go.AddComponent<GameManager>();
        gm.isStartUpSDK = startUpSdk;
        go.SetActive(true);
        return gm;
    }

    std::filesystem::path dataDir;

private:
    std::unique_ptr<aftest::TempFolder> folder_;
};

}  // namespace aftest
