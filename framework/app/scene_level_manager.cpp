/*
 * Scene changes follow one order: the current level hears OnLeave and is forgotten, the new scene
 * is requested, then unused assets are unloaded.
 */
#include "framework/app/scene_level_manager.h"

#include "framework/app/level_base.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"

namespace af {

void SceneLevelManager::Loading(const std::string& sceneName) {
    // Stored before the clean-up, so OnLeave already sees the new name through SceneName.
    _sceneName = sceneName;
    CleanSceneData();
    World::Current().scenes().LoadScene(kLoadingScene);
    CleanGC();
}

void SceneLevelManager::LoadingStartScene() {
    CleanSceneData();
    World::Current().scenes().LoadScene(kStartScene);
    CleanGC();
}

void SceneLevelManager::CleanSceneData() {
    if (LevelBase* level = _levelBase.get()) level->OnLeave();
    _levelBase.Reset();
}

void SceneLevelManager::CleanGC() {
    World::Current().scenes().UnloadUnusedAssets();
}

void SceneLevelManager::AddSceneController(LevelBase* level) {
    _levelBase = level;
}

void SceneLevelManager::ResetScene() {
    Sequence s = Tweens::Sequence();
    s.AppendInterval(0.3f);
    // The name is read when the callback fires, so a Loading call within the delay changes which
    // scene is loaded again.
    s.AppendCallback([] { Loading(_sceneName); });
}

void SceneLevelManager::Reset() {
    _sceneName.clear();
    _levelBase.Reset();
}

}  // namespace af
