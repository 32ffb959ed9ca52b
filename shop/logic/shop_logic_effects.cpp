// Scene and panel changes that the trading rules ask of the framework.
#include "framework/app/scene_level_manager.h"
#include "framework/ui/panel_name.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "shop/logic/shop_logic_rules.h"

namespace af {

void ShopLogicRules::LoadScene(const std::string& sceneName) {
    SceneLevelManager::Loading(sceneName);
}

void ShopLogicRules::OpenGamePlayPanel() {
    Singleton<UIManager>::Instance().OpenUI(PanelName::GamePlayPanel);
}

void ShopLogicRules::CloseAntDemandPanel() {
    Singleton<UIManager>::Instance().CloseUI(PanelName::AntDemandPanel);
}

}  // namespace af
