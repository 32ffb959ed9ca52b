#pragma once
// Every scene change of the game goes through here:
//
//   SceneLevelManager::Loading("ShopScene");   // via "LoadingScene", which loads the shop in the background
//
// Loading remembers the wanted scene, tells the current level that it is leaving, replaces the open
// scenes by "LoadingScene" (at the end of the current frame when called during one) and frees the
// assets nobody references. The loading scene then reads SceneName. Static: the state lives for the
// whole run. The world is World::Current().
#include <string>

#include "platform/core/object.h"

namespace af {

class LevelBase;

class SceneLevelManager {
public:
    static constexpr const char* kLoadingScene = "LoadingScene";
    static constexpr const char* kStartScene = "StartScene";

    static void Loading(const std::string& sceneName);
    // "StartScene" directly, without the loading screen.
    static void LoadingStartScene();
    // The current level's OnLeave, then forgets it; nothing when none is registered.
    static void CleanSceneData();
    // Unloads unreferenced assets, then collects garbage (nothing to collect in this engine).
    static void CleanGC();
    static void AddSceneController(LevelBase* level);
    // After 0.3 s, Loading(SceneName()) again.
    static void ResetScene();

    static const std::string& SceneName() { return _sceneName; }
    static LevelBase* CurrentLevel() { return _levelBase.get(); }
    // Forgets the scene name and the level (tests).
    static void Reset();

private:
    static inline std::string _sceneName;
    static inline Ref<LevelBase> _levelBase;
};

}  // namespace af
