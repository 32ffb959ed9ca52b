/*
 * Returns the framework's static state to its starting point by resetting each owner in turn.
 * RunGame calls it after its World has been destroyed, so objects torn down with the world still
 * see the old state.
 */
#include "framework/run/framework_state.h"

#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/app/scene_level_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "framework/ui/resources_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/files/files.h"
#include "platform/haptics/haptics.h"
#include "platform/sdk/event_stats.h"
#include "platform/sdk/progress_stats.h"
#include "platform/sdk/sdk_policy.h"

namespace af {

void ResetFrameworkState() {
    MsgManager::Remove();
    LogicCenter::RemoveSend();
    // Until another LogicCenter runs Init, Request logs and drops whatever it is given.
    LogicCenter::receive = {};
    ModelManager::Clear();
    SceneLevelManager::Reset();
    Singleton<UIManager>::Reset();
    ResourcesManager::RemoveObject();
    sdk::ResetPolicy();
    sdk::ProgressStats::Reset();
    sdk::EventStats::Reset();
    haptics::Reset();
    files::SetDataDir("");
    files::SetShippedDir("");
    GameManager::waitForSdkWorkers = false;
    GameManager::firstSceneOverride.clear();
}

}  // namespace af
