/*
 * Start-up makes this object the current level, replacing the one registered before.
 */
#include "framework/app/level_base.h"

#include "framework/app/scene_level_manager.h"

namespace af {

void LevelBase::Awake() {
    SceneLevelManager::AddSceneController(this);
}

}  // namespace af
