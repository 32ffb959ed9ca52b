#pragma once
// The workshop scene as the game opens it, headless: a fresh game in its own data folder, which
// starts in the workshop, and a pointer player.
//
//   WorkshopScene w;                       // fresh game, day 1, the ant-hill choice open
//   w.player.Press("Button");              // then play on with the pointer only
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/game_content.h"
#include "content/workshop/workshop_scene.h"
#include "framework/app/scene_level_manager.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/sdk/sdk_policy.h"
#include "shop_player.h"

namespace aftest {

// A fresh data folder for one game; set before the world is made.
class WorkshopDataFolder {
protected:
    WorkshopDataFolder() {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("af-workshop-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        af::sdk::ResetPolicy();
        af::ResetFrameworkState();
        af::files::SetDataDir(dir_.string());
        af::Camera::SetScreenSize(1080, 1920);
    }
    ~WorkshopDataFolder() {
        af::ResetFrameworkState();
        af::files::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

class WorkshopScene : private WorkshopDataFolder {
public:
    explicit WorkshopScene(uint64_t seed = 5) : world(seed), player((SetUp(), world)) {
        // A new game's first start opens the workshop.
        loaded = player.RunUntil([&] { return player.ActiveScene() == af::kWorkshopScene; }, 20);
        if (loaded) world.RunFrames(1);
    }
    WorkshopScene(const WorkshopScene&) = delete;
    WorkshopScene& operator=(const WorkshopScene&) = delete;

    af::World world;
    ShopPlayer player;
    bool loaded = false;

private:
    void SetUp() {
        af::GameOptions o;
        o.dataDir = dir_.string();
        o.noSdk = true;
        o.registerContent = af::RegisterGameContent;
        EXPECT_TRUE(af::SetUpGame(world, o));
    }
};

}  // namespace aftest
