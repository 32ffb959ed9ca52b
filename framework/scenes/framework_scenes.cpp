/*
 * Builds the framework's scenes and interface prefabs in code, as builder functions handed to the
 * world's SceneManager and AssetRegistry. Registration only hands the builders over; a builder's
 * objects appear once its scene is loaded or its prefab is made. The start and loading scenes
 * share one backdrop, a placeholder scene puts its own name on screen, and a panel shell is a bare
 * object carrying a PanelShell. A listener on the SceneManager turns a failed load into a message
 * over whatever scene is still open.
 */
#include "framework/scenes/framework_scenes.h"

#include "framework/app/async_loading_scene.h"
#include "framework/app/game_manager.h"
#include "framework/app/start_scene_ani.h"
#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/sdk/attrib_kit.h"
#include "platform/ui/ui_factory.h"

namespace af {
namespace {

// The title screen the start and loading scenes share: a warm sky over a meadow, the game's name.
void BuildTitleBackdrop(World& world, Canvas& canvas) {
    UI::CreateImage(world, "Background", canvas.transform(), {}, {1080, 1920}, Color::FromRGB24(0xFFE3A8))
        .rectTransform()
        .Stretch();
    Image& meadow = UI::CreateImage(world, "Meadow", canvas.transform(), {}, {}, Color::FromRGB24(0x7CB342));
    // Anchors from (0, 0) to (1, 0.3) with a zero size delta make the meadow exactly the bottom
    // 30% of the canvas at full width: 576 of 1920 units at the reference size.
    meadow.rectTransform().SetAnchors({0, 0}, {1, 0.3f});
    meadow.rectTransform().SetSizeDelta({0, 0});
    meadow.raycastTarget = false;
    // The shine shares the title's position, so its rays spread out around the name; the alpha of
    // 0.55 lets the sky colour through.
    Image& sun = kit::MakeIcon(world, "Sun", canvas.transform(), {0, 420}, kit::sprites::kRadialShine, 1100);
    sun.color = Color(1, 0.85f, 0.35f, 0.55f);
    Text& title =
        kit::MakeLabel(world, "Title", canvas.transform(), "Ant Foundry", 128, kit::colors::kOrange);
    title.rectTransform().SetAnchoredPosition({0, 420});
    title.rectTransform().SetSizeDelta({1000, 220});
    kit::ShadowText(title, 0.4f);
    Text& line = kit::MakeLabel(world, "Subtitle", canvas.transform(), "Cast it. Dig it. Sell it.", 56,
                                kit::colors::kText, false);
    line.rectTransform().SetAnchoredPosition({0, 260});
    line.rectTransform().SetSizeDelta({1000, 90});
    // A gold cast on its stand between two coins: what the game is about, at a glance.
    kit::MakeIcon(world, "Piece", canvas.transform(), {0, -120}, "Sprite/T Ant Art 004", 520);
    kit::MakeIcon(world, "CoinLeft", canvas.transform(), {-300, -280}, kit::sprites::kCoin, 150);
    kit::MakeIcon(world, "CoinRight", canvas.transform(), {310, -250}, kit::sprites::kCoin, 120);
}

void BuildStartScene(World& world, bool startUpSdk) {
    Canvas& canvas = UI::CreateCanvas(world, "StartCanvas");
    BuildTitleBackdrop(world, canvas);
    Text& caption = kit::MakeLabel(world, "LoadingText", canvas.transform(), "Loading", 64, Color::white());
    kit::ShadowText(caption);
    caption.rectTransform().SetAnchoredPosition({0, -600});
    caption.rectTransform().SetSizeDelta({600, 120});
    auto& ani = canvas.sceneObject().AddComponent<StartSceneAni>();
    // The caption is a child of the canvas that carries the animation, so the pointer refers to an
    // object in the same hierarchy.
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
    BuildTitleBackdrop(world, canvas);
    Text& caption = kit::MakeLabel(world, "Loading", canvas.transform(), "Loading", 64, Color::white());
    kit::ShadowText(caption);
    caption.rectTransform().SetAnchoredPosition({0, -500});
    caption.rectTransform().SetSizeDelta({600, 120});
    Slider& bar = *kit::MakeProgressBar(world, "LoadingSlider", canvas.transform(), {0, -650}, {800, 64},
                                        kit::colors::kCoin)
                       .slider;
    auto& loader = world.CreateObject("AsyncLoadingScene").AddComponent<AsyncLoadingScene>();
    // The loader drives this bar through a plain pointer, so the slider has to stay in the scene
    // for as long as the loader runs.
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
    // The script object is named after the scene, for example "ShopSceneMainScript"; its
    // PlaceholderLevel gives the scene the LevelBase that a real play scene would have.
    world.CreateObject(name + "MainScript").AddComponent<PlaceholderLevel>();
}

// Prefab builder for the canvas that holds the panels. Object names and nesting matter here,
// because other code reaches the layers by path, such as UIManagerCanvas/Normal; renaming or
// moving a rect breaks those lookups.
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
    // Only the tip itself starts hidden. Its panel stays active, so showing the message takes no
    // more than activating this one child.
    tip.sceneObject().SetActive(false);
    return canvas.sceneObject();
}

// A scene that could not be built (its file has errors) leaves the open scene, normally the loading
// screen, in place; this says so on screen instead of leaving the player at a full bar.
void ShowSceneLoadFailed(World& world, const std::string& name) {
    constexpr const char* kObject = "SceneLoadFailedCanvas";
    std::string line = "<b>" + name + "</b> could not be loaded.\nThe log lists what is wrong.";
    // A message left by an earlier failure is reused, so repeated failures do not stack canvases;
    // the text then names the latest scene that failed.
    if (SceneObject* shown = world.Find(kObject)) {
        if (Text* text = shown->GetComponentInChildren<Text>()) text->SetText(line);
        return;
    }
    Canvas& canvas = UI::CreateCanvas(world, kObject);
    // Sorts above the interface root, whose canvas uses 10, so open panels do not cover the
    // message.
    canvas.sortingOrder = 100;
    Image& back =
        UI::CreateImage(world, "Background", canvas.transform(), {0, 0}, {1000, 360}, Color{0, 0, 0, 0.85f});
    Text& text = UI::CreateText(world, "Message", back.transform(), line, 48);
    text.color = Color::white();
    text.rectTransform().SetSizeDelta({940, 320});
}

// The form of a panel shell used when there is a parent: a rect that fills it, named after the
// panel.
SceneObject& BuildPanelShell(World& world, Transform* parent, PanelName name) {
    RectTransform& root = UI::CreateRect(world, std::string(ToString(name)), *parent);
    root.Stretch();
    root.sceneObject().AddComponent<PanelShell>();
    return root.sceneObject();
}

}  // namespace

void PlaceholderLevel::Awake() {
    LevelBase::Awake();
    // An object that belongs to no scene logs an empty name instead of dereferencing null.
    log::Get("scene")->info("placeholder scene: {}",
                            sceneObject().scene() ? sceneObject().scene()->name() : "");
}

// The list is built on the first call and then kept, so the returned reference stays valid for the
// rest of the program. It holds 14 names: four fixed ones and ten numbered levels.
const std::vector<std::string>& PlaceholderSceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out{"ShopScene", "ExcavateScene", "JoinScene", "StepOnTheAnt"};
        // The "0" is a fixed part of the prefix, not padding to two digits: level 1 gives
        // "Scene_01" and level 10 gives "Scene_010". Code that forms these names itself has to do
        // it the same way.
        for (int level = 1; level <= 10; ++level)
            out.push_back("Scene_0" + std::to_string(level));
        return out;
    }();
    return names;
}

// Registers without looking for existing entries, so it has to run before content registers its
// real scenes; run afterwards, it would put the placeholders back. The builders run long after
// this function returns, which is why they capture startUpSdk and each name by value.
void RegisterFrameworkScenes(World& world, FrameworkSceneOptions options) {
    SceneManager& scenes = world.scenes();
    scenes.Register("StartScene",
                    [startUpSdk = options.startUpSdk](World& w, Scene&) { BuildStartScene(w, startUpSdk); });
    scenes.Register("LoadingScene", [](World& w, Scene&) { BuildLoadingScene(w); });
    for (const std::string& name : PlaceholderSceneNames())
        scenes.Register(name, [name](World& w, Scene&) { BuildPlaceholder(w, name); });
    // The listener holds the world by reference, so it must not be called once that world is gone.
    scenes.AddSceneLoadFailedListener(
        [&world](const std::string& name, const std::string&) { ShowSceneLoadFailed(world, name); });
}

// Unlike the scenes, an asset path that is already registered is left alone, so a panel content
// registered earlier survives this call.
void RegisterFrameworkAssets(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    if (!assets.Contains("UI/UI_Canvas")) assets.RegisterPrefab("UI/UI_Canvas", BuildInterfaceRoot);
    // Walks the enum by number, which relies on the PanelName values running from 0 to
    // kPanelNameCount - 1 without gaps.
    for (int i = 0; i < kPanelNameCount; ++i) {
        auto name = static_cast<PanelName>(i);
        std::string path = "UI/Panel/" + std::string(ToString(name));
        if (assets.Contains(path)) continue;
        // The name is captured by value because the prefab is built after the loop variable is
        // gone.
        assets.RegisterPrefab(path, [name](World& w, Transform* parent) -> SceneObject& {
            // Without a parent there is no rect to stretch into, so the shell becomes a plain
            // world object that still carries its PanelShell.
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
