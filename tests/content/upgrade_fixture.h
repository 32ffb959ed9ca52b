// A shop between two days for the upgrade and manager tests: a saved game whose shop day is over
// (the start-of-day panel is up, no customers come), the real scenes and panels, a pinned clock and
// the advertising stand-in as each test sets it. Everything is pressed through ShopPlayer.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "content/game_content.h"
#include "content/shop/sample_stock.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "platform/clock/wall_clock.h"
#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/sdk/sdk_policy.h"
#include "shop_player.h"

namespace aftest {

class UpgradeFixture : public ::testing::Test {
protected:
    // 2026-03-01 09:30:00 UTC.
    static constexpr int64_t kNow = 1772357400;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("af_upgrade_" + std::string(info->test_suite_name()) + "_" + std::string(info->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        af::ResetFrameworkState();
        af::sdk::ResetPolicy();
        // Short ads keep the runs short; the rules do not depend on the length.
        af::sdk::Policy().adDurationSeconds = 1.0f;
        af::sdk::Policy().adDismissSeconds = 0.5f;
        af::files::SetDataDir(dir.string());
        af::Camera::SetScreenSize(1080, 1920);
    }
    void TearDown() override {
        af::ResetFrameworkState();
        af::files::SetDataDir("");
        std::filesystem::remove_all(dir);
    }

    // A saved game between two shop days (the workshop is next), edited by `edit` before saving.
    void PrepareSave(const std::function<void(af::ModelAllData&)>& edit = {}) {
        std::string error;
        ASSERT_TRUE(af::WriteSampleStock(3, 7, error)) << error;
        af::ModelAllData data;
        data.Load();
        data.MainData().sceneName = "ExcavateScene";
        data.MainData().shopCount = 1;
        if (edit) edit(data);
        ASSERT_TRUE(data.Save());
    }

    // Starts the game with the clock at `now` (with the advertising SDK unless `noSdk`).
    void Start(af::World& world, bool noSdk = false, int64_t now = kNow) {
        world.System<af::WallClock>().Set(now);
        af::GameOptions o;
        o.dataDir = dir.string();
        o.noSdk = noSdk;
        o.adFill = af::sdk::Policy().adFill;  // as the test set them
        o.adWatch = af::sdk::Policy().adWatch;
        o.registerContent = af::RegisterGameContent;
        ASSERT_TRUE(af::SetUpGame(world, o));
    }

    // Waits for the shop's main screen (and, with the SDK, for a rewarded ad to be loaded).
    static void WaitForShop(ShopPlayer& player) {
        ASSERT_TRUE(player.RunUntil([&] { return player.ActiveScene() == "ShopScene"; }, 15));
        ASSERT_TRUE(player.RunUntil([&] { return player.PressableButton("UpgradeButton") != nullptr; }, 10));
        player.RunFor(1.0f);
    }

    static af::ModelAllData& Data() { return *af::ModelManager::GetModel<af::ModelAllData>(); }

    std::filesystem::path dir;
};

}  // namespace aftest
