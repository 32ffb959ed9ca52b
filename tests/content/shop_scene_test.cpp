// The shop scene director on the real scene, headless, with the day already over (no customers):
// the camera flights, browsing the display for a demand customer with wrap-around, and the stock
// view down to no pieces.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

#include "content/game_content.h"
#include "content/shop/sample_stock.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/sdk/sdk_policy.h"
#include "shop/scene/shop_scene_main_script.h"
#include "shop_player.h"

namespace aftest {
namespace {

using namespace af;

// Runs the shop scene in a World of its own and drives its director through direct calls and
// MsgManager events rather than pointer input. SetUp writes a fresh save, starts the game, waits
// for the director and then subscribes to two messages, whose payloads pile up in `stock` and
// `picks`. The tests trigger an action and compare the newest recorded entry, or the camera's
// position, with the expected state. The save has to be on disk before the game starts, and the
// subscriptions have to be gone before the fixture's members are destroyed.
class ShopSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("af_shop_scene_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process ids are reused, so an aborted run may have left a directory of the same name;
        // its old save must not leak into this test.
        std::filesystem::remove_all(dir);
        sdk::ResetPolicy();
        ResetFrameworkState();
        files::SetDataDir(dir.string());
        Camera::SetScreenSize(1080, 1920);
        std::string error;
        ASSERT_TRUE(WriteSampleStock(3, 7, error)) << error;
        {
            // Loads the stock just written, changes one field and saves everything back, so the
            // display pieces stay in the save the game starts from.
            ModelAllData data;
            data.Load();
            data.MainData().sceneName = "ExcavateScene";  // the day is over: no customers come
            ASSERT_TRUE(data.Save());
        }
        GameOptions o;
        o.dataDir = dir.string();
        o.noSdk = true;
        o.registerContent = RegisterGameContent;
        ASSERT_TRUE(SetUpGame(world, o));
        ASSERT_TRUE(player.RunUntil([&] { return Shop() != nullptr; }, 10));
        world.RunFrames(3);
        // Both handlers copy the payload out of its shared pointer, so earlier entries stay as
        // they were recorded. The any_cast needs the exact type in the box: a payload sent as a
        // plain value would throw std::bad_any_cast.
        MsgManager::Add(
            MsgManagerType::ShowStockData, MsgCallback::Token(token, [this](const std::any& box) {
                stock.push_back(*std::any_cast<std::shared_ptr<ShopSceneMainScript::ShowStockData>>(box));
            }));
        MsgManager::Add(MsgManagerType::SelectAntData, MsgCallback::Token(token, [this](const std::any& box) {
                            picks.push_back(*std::any_cast<std::shared_ptr<FindSelectAntCompareClass>>(box));
                        }));
    }
    void TearDown() override {
        // Removal goes by the token, so the empty lambdas only fill the argument. The registered
        // handlers capture `this` and must not outlive the fixture.
        MsgManager::Remove(MsgManagerType::ShowStockData, MsgCallback::Token(token, [](const std::any&) {}));
        MsgManager::Remove(MsgManagerType::SelectAntData, MsgCallback::Token(token, [](const std::any&) {}));
        ResetFrameworkState();
        files::SetDataDir("");
        std::filesystem::remove_all(dir);
    }
    ShopSceneMainScript* Shop() { return world.FindObjectOfType<ShopSceneMainScript>(); }
    Transform& CameraT() { return *Shop()->cameraTransform; }
    // Keys come in the order of the display list, so the piece at position n, counted from 1, is
    // keys[n - 1].
    std::vector<int32_t> DisplayKeys() {
        std::vector<int32_t> keys;
        for (auto& e : ModelManager::GetModel<ModelAllData>()->ShopData().ShowAntDataList())
            keys.push_back(e.key);
        return keys;
    }

    std::filesystem::path dir;
    World world{3};
    // Holds a reference to `world`, which therefore has to be declared first.
    ShopPlayer player{world};
    CallbackToken token;
    std::vector<ShopSceneMainScript::ShowStockData> stock;
    std::vector<FindSelectAntCompareClass> picks;
};

TEST_F(ShopSceneTest, CameraFliesToASlotAndBack) {
    ShopSceneMainScript& shop = *Shop();
    const Vector3 origin = CameraT().position();
    Transform* pose =
        world.Find("MainCameraAntPosition") ? &world.Find("MainCameraAntPosition")->transform() : nullptr;
    ASSERT_NE(pose, nullptr);
    for (int32_t key : {0, 7, 11}) {
        bool arrived = false;
        shop.CameraMoveFindAnt(key, [&] { arrived = true; });
        // Checked on both sides of the 1.1 s delay: still pending after 1.0 s, done after 1.2 s.
        world.RunFor(1.0f);
        EXPECT_FALSE(arrived) << "the step after the flight waits 1.1 s";
        world.RunFor(0.2f);
        EXPECT_TRUE(arrived);
        const Vector3 slot = shop.antPositionList.at(key)->position();
        const Vector3 cam = CameraT().position();
        EXPECT_NEAR(cam.x, pose->position().x, 1e-3f) << key;
        // The camera takes its x from the fixed pose and its y and z from the slot, 0.422 higher:
        // a slot at y = 1.0 puts the camera at 1.422.
        EXPECT_NEAR(cam.y, slot.y + 0.422f, 1e-3f) << key;
        EXPECT_NEAR(cam.z, slot.z, 1e-3f) << key;
        bool back = false;
        shop.CameraMoveOrigin([&] { back = true; });
        world.RunFor(1.2f);
        EXPECT_TRUE(back);
        EXPECT_LT(Vector3::Distance(CameraT().position(), origin), 1e-3f);
    }
}

TEST_F(ShopSceneTest, BrowsingTheDisplayWrapsAtBothEnds) {
    ShopSceneMainScript& shop = *Shop();
    const std::vector<int32_t> keys = DisplayKeys();
    ASSERT_EQ(keys.size(), 3u);
    // The customer is given the third key, so browsing starts at position 3 and the first step
    // down already has to wrap.
    shop.FindDemandAnt(std::make_shared<NpcData>(NpcType::Demand, keys[2], 0));
    ASSERT_FALSE(picks.empty());
    EXPECT_EQ(picks.back().count, 3);
    // Down past the last piece comes back to the first, up before the first goes to the last.
    const int32_t downs[] = {1, 2, 3, 1};
    for (int32_t expected : downs) {
        // Handlers run inside Invoke, so the new position and the recorded pick can be read
        // without stepping a frame.
        MsgManager::Invoke(MsgManagerType::SelectAntDataDown);
        EXPECT_EQ(shop.antListCount, expected);
        EXPECT_EQ(picks.back().npcData->configAntHillDataIndex, keys[static_cast<size_t>(expected - 1)]);
    }
    MsgManager::Invoke(MsgManagerType::SelectAntDataUp);
    EXPECT_EQ(shop.antListCount, 3) << "up from the first shows the last";
    MsgManager::Invoke(MsgManagerType::SelectAntDataUp);
    EXPECT_EQ(shop.antListCount, 2);
}

TEST_F(ShopSceneTest, StockViewCountsDownToNoPieces) {
    MsgManager::Invoke(MsgManagerType::OpenStockPanel);
    world.RunFor(1.2f);
    ASSERT_FALSE(stock.empty());
    EXPECT_EQ(stock.back().count, 1);
    EXPECT_EQ(stock.back().listCount, 3);
    // Down goes backwards here, from 1 to 3, while in the demand customer's browsing it goes
    // forwards. The two views must not be given one shared direction.
    MsgManager::Invoke(MsgManagerType::StockDownButton);
    EXPECT_EQ(stock.back().count, 3) << "before the first comes the last";
    MsgManager::Invoke(MsgManagerType::StockUpButton);
    EXPECT_EQ(stock.back().count, 1);
    // Selling the shown piece each time: the view stays on a piece until none stands.
    for (int left = 2; left >= 0; --left) {
        // With three pieces the list shrinks to 2, 1 and 0. The next piece moves into the sold
        // one's place, so the position stays 1 until the list is empty, when -1 stands for no
        // piece.
        MsgManager::Invoke(MsgManagerType::StockSoldButton);
        EXPECT_EQ(stock.back().listCount, left);
        EXPECT_EQ(stock.back().count, left == 0 ? -1 : 1);
    }
}

}  // namespace
}  // namespace aftest
