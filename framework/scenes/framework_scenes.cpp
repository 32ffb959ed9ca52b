#include "framework/scenes/framework_scenes.h"

#include "framework/app/async_loading_scene.h"
#include "framework/app/game_manager.h"
#include "framework/app/start_scene_ani.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/sdk/attrib_kit.h"
#include "platform/ui/ui_factory.h"

namespace af {
namespace {

void BuildStartScene(World& world, bool startUpSdk) {
    Canvas& canvas = UI::CreateCanvas(world, "StartCanvas");
    UI::CreateImage(world, "Background", canvas.transform(), {}, {1080, 1920}, Color::black())
        .rectTransform()
        .Stretch();
    Text& caption = UI::CreateText(world, "LoadingText", canvas.transform(), "Loading", 64);
    caption.color = Color::white();
    caption.rectTransform().SetAnchoredPosition({0, -600});
    caption.rectTransform().SetSizeDelta({600, 120});
    auto& ani = canvas.sceneObject().AddComponent<StartSceneAni>();
    ani.loadingText = &caption;

    world.CreateObject(sdk::AttribKit::kObjectName).AddComponent<sdk::AttribKit>();

    // The scene's settings are in place before the GameManager's start-up runs.
    SceneObject& app = world.CreateObject("GameManager");
    app.SetActive(false);
    app.AddComponent<GameManager>().isStartUpSDK = startUpSdk;
    app.SetActive(true);
}

void BuildLoadingScene(World& world) {
    Canvas& canvas = UI::CreateCanvas(world, "LoadingCanvas");
    UI::CreateImage(world, "Background", canvas.transform(), {}, {1080, 1920}, Color::black())
        .rectTransform()
        .Stretch();
    Text& caption = UI::CreateText(world, "Loading", canvas.transform(), "Loading", 64);
    caption.color = Color::white();
    caption.rectTransform().SetAnchoredPosition({0, -500});
    caption.rectTransform().SetSizeDelta({600, 120});
    Slider& bar = UI::CreateSlider(world, "LoadingSlider", canvas.transform(), {0, -650}, {800, 40});
    auto& loader = world.CreateObject("AsyncLoadingScene").AddComponent<AsyncLoadingScene>();
    loader._loadingSlider = &bar;
}

void BuildPlaceholder(World& world, const std::string& name) {
    // Until the scene's content exists, the window shows which scene the flow reached.
    Canvas& canvas = UI::CreateCanvas(world, "PlaceholderCanvas");
    UI::CreateImage(world, "Background", canvas.transform(), {}, {1080, 1920}, Color{0.16f, 0.18f, 0.22f, 1})
        .rectTransform()
        .Stretch();
    Text& caption = UI::CreateText(world, "SceneName", canvas.transform(), "<b>" + name + "</b>", 72);
    caption.color = Color::white();
    caption.rectTransform().SetSizeDelta({1000, 140});
    world.CreateObject(name + "MainScript").AddComponent<PlaceholderLevel>();
}

SceneObject& BuildInterfaceRoot(World& world, Transform* parent) {
    Canvas& canvas = UI::CreateCanvas(world, "UI_Canvas", parent);
    canvas.sortingOrder = 10;
    RectTransform& manager = UI::CreateRect(world, "UIManagerCanvas", canvas.transform());
    manager.Stretch();
    UI::CreateRect(world, "Normal", manager.transform()).Stretch();
    UI::CreateRect(world, "Pop", manager.transform()).Stretch();
    // The network tip of a rewarded ad that is not ready: its first child is shown for a second.
    RectTransform& tips = UI::CreateRect(world, GameManager::kNetworkTipsPanel, canvas.transform());
    tips.Stretch();
    Image& tip = UI::CreateImage(world, "Tips", tips.transform(), {0, 200}, {800, 160}, Color{0, 0, 0, 0.8f});
    Text& text =
        UI::CreateText(world, "Text", tip.transform(), "Network unavailable, please try again later", 40);
    text.color = Color::white();
    tip.sceneObject().SetActive(false);
    return canvas.sceneObject();
}

// A scene that could not be built (its file has errors) leaves the open scene, normally the loading
// screen, in place; this says so on screen instead of leaving the player at a full bar.
void ShowSceneLoadFailed(World& world, const std::string& name) {
    constexpr const char* kObject = "SceneLoadFailedCanvas";
    std::string line = "<b>" + name + "</b> could not be loaded.\nThe log lists what is wrong.";
    if (SceneObject* shown = world.Find(kObject)) {
        if (Text* text = shown->GetComponentInChildren<Text>()) text->SetText(line);
        return;
    }
    Canvas& canvas = UI::CreateCanvas(world, kObject);
    canvas.sortingOrder = 100;
    Image& back =
        UI::CreateImage(world, "Background", canvas.transform(), {0, 0}, {1000, 360}, Color{0, 0, 0, 0.85f});
    Text& text = UI::CreateText(world, "Message", back.transform(), line, 48);
    text.color = Color::white();
    text.rectTransform().SetSizeDelta({940, 320});
}

SceneObject& BuildPanelShell(World& world, Transform* parent, PanelName name) {
    RectTransform& root = UI::CreateRect(world, std::string(ToString(name)), *parent);
    root.Stretch();
    root.sceneObject().AddComponent<PanelShell>();
    return root.sceneObject();
}

}  // namespace

void PlaceholderLevel::Awake() {
    LevelBase::Awake();
    log::Get("scene")->info("placeholder scene: {}",
                            sceneObject().scene() ? sceneObject().scene()->name() : "");
}

const std::vector<std::string>& PlaceholderSceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out{"ShopScene", "ExcavateScene", "JoinScene", "StepOnTheAnt"};
        for (int level = 1; level <= 10; ++level)
            out.push_back("Scene_0" + std::to_string(level));
        return out;
    }();
    return names;
}

void RegisterFrameworkScenes(World& world, FrameworkSceneOptions options) {
    SceneManager& scenes = world.scenes();
    scenes.Register("StartScene",
                    [startUpSdk = options.startUpSdk](World& w, Scene&) { BuildStartScene(w, startUpSdk); });
    scenes.Register("LoadingScene", [](World& w, Scene&) { BuildLoadingScene(w); });
    for (const std::string& name : PlaceholderSceneNames())
        scenes.Register(name, [name](World& w, Scene&) { BuildPlaceholder(w, name); });
    scenes.AddSceneLoadFailedListener(
        [&world](const std::string& name, const std::string&) { ShowSceneLoadFailed(world, name); });
}

void RegisterFrameworkAssets(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    if (!assets.Contains("UI/UI_Canvas")) assets.RegisterPrefab("UI/UI_Canvas", BuildInterfaceRoot);
    for (int i = 0; i < kPanelNameCount; ++i) {
        auto name = static_cast<PanelName>(i);
        std::string path = "UI/Panel/" + std::string(ToString(name));
        if (assets.Contains(path)) continue;
        assets.RegisterPrefab(path, [name](World& w, Transform* parent) -> SceneObject& {
            if (!parent) {
                SceneObject& free = w.CreateObject(std::string(ToString(name)));
                free.AddComponent<PanelShell>();
                return free;
            }
            return BuildPanelShell(w, parent, name);
        });
    }
}

}  // namespace af
