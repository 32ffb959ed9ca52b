/*
 * Sends the player on from the start-of-day panel, either into the day or to the next mini-game.
 * The IsGamePlay flag in the main data picks the way, and the data is saved after both. Show
 * counts its openings so that PlayButton can tell whether its own request opened the panel again.
 */
#include "shop/panels/game_play_panel.h"

#include "data/model_all_data.h"
#include "data/model_is_show_panel.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/game_manager.h"
#include "framework/app/scene_level_manager.h"
#include "framework/logic/logic_center.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"

namespace af {

// Index 0 and any value other than 1 or 2 fall to the pull-the-pin scene: level 3 gives
// "Scene_03".
std::string GamePlayPanel::MiniGameScene(int32_t minGameIndex, int32_t pullSceneCount) {
    switch (minGameIndex) {
        case 1:
            return "StepOnTheAnt";
        case 2:
            return "JoinScene";
        default:
            return "Scene_0" + std::to_string(pullSceneCount);
    }
}

void GamePlayPanel::Init() {
    UIBase::Init();
    allData = ModelManager::GetModel<ModelAllData>();
    isShowPanel = ModelManager::GetModel<ModelIsShowPanel>();
    if (playButton) playButton->onClick.AddListener([this] { PlayButton(); });
}

void GamePlayPanel::Show() {
    UIBase::Show();
    ++shows_;
    allData = ModelManager::GetModel<ModelAllData>();
    if (!allData) return;
    const ConfigMainData& main = allData->MainData();
    if (main.shopCount == 1)
        if (GameManager* gm = GameManager::I()) gm->OpenReview();
    // With the excavation scene both saved and active, the panel closes itself as soon as it
    // opens.
    if (main.sceneName == "ExcavateScene" && world().scenes().activeScene().name() == "ExcavateScene")
        Singleton<UIManager>::Instance().CloseUI(PanelName::GamePlayPanel);
}

void GamePlayPanel::PlayButton() {
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->general_button);
    allData = ModelManager::GetModel<ModelAllData>();
    if (!allData) return;
    ConfigMainData& main = allData->MainData();
    // Taken before the request. If that opens the panel again, shows_ goes from 4 to 5, say, and
    // the close below is skipped.
    const int showsBefore = shows_;
    if (!main.IsGamePlay()) {
        // The logic centre loads the saved scene when it is not the shop, or starts the day.
        LogicCenter::Request(LogicType_Receive::ShopInit);
        main.IsGamePlay(true);
    } else {
        SceneLevelManager::Loading(MiniGameScene(main.minGameIndex, main.pullSceneCount));
        // Steps only after the scene name is chosen, so this press uses the old index: 0, 1, 2,
        // then 0 again. The save below keeps the new one.
        main.minGameIndex = main.minGameIndex >= 2 ? 0 : main.minGameIndex + 1;
        analytics::LevelEnd("ShopScene_End", main.shopCount);
        analytics::ProgressionScore(sdk::ProgressionStatus::Complete, "ShopScene_End", main.shopCount);
    }
    allData->Save();
    // A shop with nothing to sell answers by opening this panel again; it stays up then.
    if (shows_ == showsBefore) Singleton<UIManager>::Instance().CloseUI(PanelName::GamePlayPanel);
    haptics::Haptic(haptics::HapticTypes::MediumImpact);
}

}  // namespace af
