/*
 * Fills the shop manager's jar in two ways: Init pays once for the time away, and Update pays for
 * each minute of play. Both store the clock time after paying, so the next catch-up starts from a
 * moment already settled. Both also send the refresh message, so listeners can read the new amount
 * from the config data.
 */
#include "shop/upgrade/shop_manager_controller.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/bus/msg_manager.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "shop/upgrade/shop_manager_rules.h"

namespace af {
namespace {

auto Log() {
    return log::Get("shop");
}

}  // namespace

ShopManagerController& ShopManagerController::Ensure(World& world, bool init) {
    // A controller found here is returned as it is, even when init is true, so the catch-up is not
    // run again.
    if (auto* existing = world.FindObjectOfType<ShopManagerController>(true)) return *existing;
    SceneObject* host = world.Find(kHostName);
    if (!host) host = &world.CreateObject(kHostName);
    // Only a root can outlive its scene; a nested host gets a root of its own.
    if (host->transform().parent()) host = &world.CreateObject(kHostName);
    world.DontDestroyOnLoad(*host);
    auto& controller = host->AddComponent<ShopManagerController>();
    if (init) controller.Init();
    return controller;
}

void ShopManagerController::Awake() {
    allData = ModelManager::GetModel<ModelAllData>();
}

void ShopManagerController::Init() {
    allData = ModelManager::GetModel<ModelAllData>();
    if (!allData) return;
    ConfigMainData& main = allData->MainData();
    const int64_t now = world().System<WallClock>().NowSeconds();
    if (const auto stored = manager::StoredSeconds(main.timeManager)) {
        main.shopManagerMoney = manager::AddToJar(main.shopManagerMoney, manager::CatchUp(now - *stored));
    } else {
        // Year 0 is taken as never stored and passes without a warning.
        if (main.timeManager.year != 0)
            Log()->warn(
                "shop manager: the stored clock time {}-{}-{} {}:{}:{} cannot be read; it counts as never "
                "stored",
                main.timeManager.year, main.timeManager.month, main.timeManager.day, main.timeManager.hour,
                main.timeManager.minute, main.timeManager.second);
        main.shopManagerMoney = manager::AddToJar(main.shopManagerMoney, 0);
    }
    // This must follow the payment: storing first would overwrite the start of the span being paid
    // for.
    StoreNow();
    Refresh();
}

void ShopManagerController::IsCountDown(bool on) {
    _isCountDown = on;
    if (on) StoreNow();
}

void ShopManagerController::Update() {
    if (!_isCountDown || !allData) return;
    CD += world().time().deltaTime();
    if (CD < kMinuteSeconds) return;
    // Subtracting keeps the remainder: at 60.4 seconds, 0.4 counts towards the next minute. One
    // minute is paid per frame, so 130 leaves 70 and the next frame pays again.
    CD -= kMinuteSeconds;
    ConfigMainData& main = allData->MainData();
    main.shopManagerMoney = manager::AddToJar(main.shopManagerMoney, manager::kJarPerMinute);
    Refresh();
    StoreNow();
}

void ShopManagerController::StoreNow() {
    if (!allData) return;
    allData->MainData().timeManager = manager::ToTimeText(world().System<WallClock>().Now());
}

void ShopManagerController::Refresh() {
    MsgManager::Invoke(MsgManagerType::RefreshShopManagerMoney);
}

}  // namespace af
