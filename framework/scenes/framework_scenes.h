#pragma once
// The framework's own scenes and interface assets, and empty stand-ins for the play scenes and panels
// that content builds later. Registering a scene name or an asset path again replaces it, so content
// registers its real scenes and panels after these.
//
//   "StartScene"    the GameManager, the attribution SDK's object, the animated "Loading" caption
//   "LoadingScene"  a "Loading" caption and a progress bar driven by AsyncLoadingScene
//   "ShopScene", "ExcavateScene", "JoinScene", "StepOnTheAnt", "Scene_01" .. "Scene_010"
//                   placeholders: one object whose main script derives from LevelBase
//   UI/UI_Canvas    the interface root: UIManagerCanvas/Normal, UIManagerCanvas/Pop, NetworkTipsPanel
//   UI/Panel/<name> an empty panel for every PanelName not registered yet
#include <string>
#include <vector>

#include "framework/app/level_base.h"
#include "framework/ui/ui_base.h"

namespace af {

class World;

struct FrameworkSceneOptions {
    bool startUpSdk = true;  // GameManager::isStartUpSDK of the start scene
};

void RegisterFrameworkScenes(World& world, FrameworkSceneOptions options = {});
void RegisterFrameworkAssets(World& world);

// "ShopScene", "ExcavateScene", "JoinScene", "StepOnTheAnt", "Scene_01" ... "Scene_010".
const std::vector<std::string>& PlaceholderSceneNames();

// The main script of a placeholder play scene.
class PlaceholderLevel : public LevelBase {
public:
    void Awake() override;
};

// An empty panel (later issues build the real one under the same asset path).
class PanelShell : public UIBase {};

}  // namespace af
