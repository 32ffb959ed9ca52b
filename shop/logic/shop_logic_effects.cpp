// Scene and panel changes that the trading rules ask for.
#include "framework/app/scene_level_manager.h"
#include "platform/log/log.h"
#include "shop/logic/shop_logic_rules.h"

namespace af {

void ShopLogicRules::LoadScene(const std::string& sceneName) {
    SceneLevelManager::Loading(sceneName);
}

void ShopLogicRules::OpenGamePlayPanel() {
    log::Get("shop")->info("ShopInit: no customers today; opening GamePlayPanel");
}

void ShopLogicRules::CloseAntDemandPanel() {
    log::Get("shop")->info("NpcInNeed: empty display; closing AntDemandPanel");
}

}  // namespace af
