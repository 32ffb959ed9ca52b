#include "framework/run/framework_state.h"

#include "data/model_manager.h"
#include "framework/app/scene_level_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"

namespace af {

void ResetFrameworkState() {
    MsgManager::Remove();
    LogicCenter::RemoveSend();
    LogicCenter::receive = {};
    ModelManager::Clear();
    SceneLevelManager::Reset();
}

}  // namespace af
