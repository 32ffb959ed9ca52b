#pragma once
// A shop game on the real scenes, headless and seeded, for tests that play it through the pointer
// (ShopPlayer). Each test gets its own data folder; PrepareSave writes a game as if the player had
// played before, with `adjust` changing the saved records before they are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "content/game_content.h"
#include "content/shop/sample_stock.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/logic/logic_center.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/sdk/sdk_policy.h"
#include "shop/logic/shop_logic_rules.h"
#include "shop_player.h"
#include "temp_folder.h"

namespace aftest {

// How the advertisement stand-in behaves in a test case, and whether the reward comes.
struct AdCase {
    const char* name;
    af::sdk::AdFill fill;
    af::sdk::AdWatch watch;
    bool granted;
};
// Printed by its name: the default byte dump holds the name's address, which differs from build to
// build and so renames the ctest entries gtest registers.
inline void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.name;
}

// Watched to the end, never ready, closed early.
inline const AdCase kAdCases[] = {
    {"Watched", af::sdk::AdFill::Fill, af::sdk::AdWatch::Full, true},
    {"NotReady", af::sdk::AdFill::NoFill, af::sdk::AdWatch::Full, false},
    {"Dismissed", af::sdk::AdFill::Fill, af::sdk::AdWatch::Dismiss, false},
};

inline std::string AdCaseName(const ::testing::TestParamInfo<AdCase>& info) {
    return info.param.name;
}

// Longer than an advertisement runs.
inline constexpr float kAdSeconds = 6.0f;

class ShopGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: other runs of the same tests (ctest jobs, other checkouts on this
        // machine) never share or delete its files.
        folder = std::make_unique<TempFolder>("shop-game");
        dir = folder->path();
        af::sdk::ResetPolicy();
        af::ResetFrameworkState();
        af::files::SetDataDir(dir.string());
        af::Camera::SetScreenSize(1080, 1920);
    }
    void TearDown() override {
        af::ResetFrameworkState();
        af::files::SetDataDir("");
        folder.reset();
    }

    void PrepareSave(int pieces, const std::function<void(af::ModelAllData&)>& adjust) {
        std::string error;
        ASSERT_TRUE(af::WriteSampleStock(pieces, 7, error)) << error;
        af::ModelAllData data;
        data.Load();
        if (adjust) adjust(data);
        ASSERT_TRUE(data.Save());
    }

    // Without `ads` every SDK counts as ready at once and no advertisement ever loads; with it the
    // ad stand-in starts up and behaves as `fill` and `watch` say.
    void Start(af::World& world, bool ads = false, af::sdk::AdFill fill = af::sdk::AdFill::Fill,
               af::sdk::AdWatch watch = af::sdk::AdWatch::Full) {
        af::GameOptions o;
        o.dataDir = dir.string();
        o.noSdk = !ads;
        o.adFill = fill;
        o.adWatch = watch;
        o.registerContent = af::RegisterGameContent;
        ASSERT_TRUE(af::SetUpGame(world, o));
    }

    static af::ModelAllData& Data() { return *af::ModelManager::GetModel<af::ModelAllData>(); }
    static af::ShopLogicRules& Rules() {
        return *dynamic_cast<af::ShopLogicRules*>(
            af::GameManager::I()->GetComponent<af::LogicCenter>()->rules());
    }
    static bool PanelOpen(af::PanelName name) {
        return af::Singleton<af::UIManager>::Instance().IsOpen(name);
    }

    // Once the day's customers are drawn, the trading rules draw from `random` instead of the
    // world's generator, so a test can say what comes next (a demand customer's wish is the next
    // integer draw after the customers). `random` must outlive the world.
    static bool ScriptTheRules(ShopPlayer& player, af::Random& random) {
        if (!player.RunUntil([] { return af::GameManager::I() && Rules().shopInitData != nullptr; }, 10))
            return false;
        auto* center = af::GameManager::I()->GetComponent<af::LogicCenter>();
        Rules().Bind({.center = center, .random = &random, .data = &Data()});
        return true;
    }

    std::unique_ptr<TempFolder> folder;
    std::filesystem::path dir;
};

}  // namespace aftest
