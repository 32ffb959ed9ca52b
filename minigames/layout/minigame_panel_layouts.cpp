#include "minigames/layout/minigame_panel_layouts.h"

#include <string>

#include "framework/ui/panel_name.h"
#include "minigames/join/scene_join_panel.h"
#include "minigames/pull/scene_pull_panel.h"
#include "minigames/results/scene_game_over_panel.h"
#include "minigames/results/scene_game_win_panel.h"
#include "minigames/step/scene_food_panel.h"
#include "platform/assets/asset_registry.h"
#include "platform/ui/ui_factory.h"

namespace af {
namespace {

constexpr Color kScrim{0.05f, 0.06f, 0.10f, 0.62f};
constexpr Color kCard{0.99f, 0.97f, 0.92f, 1};
constexpr Color kShine{1.0f, 0.86f, 0.35f, 0.55f};
constexpr Color kAccept{0.263f, 0.627f, 0.278f, 1};  // #43A047
constexpr Color kAd{0.494f, 0.341f, 0.761f, 1};      // #7E57C2
constexpr Color kCoin{1.0f, 0.757f, 0.027f, 1};      // #FFC107
constexpr Color kMuted{0.55f, 0.55f, 0.58f, 1};

RectTransform& PanelRoot(World& w, Transform* parent, PanelName name) {
    SceneObject& go = parent ? UI::CreateRect(w, std::string(ToString(name)), *parent).sceneObject()
                             : w.CreateObject(std::string(ToString(name)));
    RectTransform* rect = go.GetComponent<RectTransform>();
    if (!rect) rect = &go.AddComponent<RectTransform>();
    rect->Stretch();
    return *rect;
}

Text& Label(World& w, const std::string& name, Transform& parent, const std::string& text, int size,
            Color color, Vector2 at, Vector2 box) {
    Text& t = UI::CreateText(w, name, parent, text, size);
    t.color = color;
    t.fontStyle = FontStyle::Bold;
    t.rectTransform().SetAnchoredPosition(at);
    t.rectTransform().SetSizeDelta(box);
    return t;
}

Button& BigButton(World& w, const std::string& name, Transform& parent, const std::string& caption,
                  Color face, Vector2 at, Vector2 size) {
    Button& b = UI::CreateButton(w, name, parent, at, size);
    if (auto* img = b.sceneObject().GetComponent<Image>()) img->color = face;
    Label(w, "Text", b.transform(), caption, 56, Color::white(), {0, 0}, size);
    return b;
}

SceneObject& BuildWinPanel(World& w, Transform* parent) {
    RectTransform& root = PanelRoot(w, parent, PanelName::Scene_GameWinPanel);
    auto& panel = root.sceneObject().AddComponent<Scene_GameWinPanel>();
    panel.panelType = PanelType::Pop;
    UI::CreateImage(w, "Scrim", root.transform(), {}, {1080, 1920}, kScrim).rectTransform().Stretch();
    Image& shine = UI::CreateImage(w, "RadialShine", root.transform(), {0, 180}, {900, 900}, kShine);
    panel.radialShineImage = &shine.transform();
    UI::CreateImage(w, "Card", root.transform(), {0, 120}, {860, 760}, kCard);
    Label(w, "Title", root.transform(), "You win!", 110, kAccept, {0, 400}, {840, 160});
    UI::CreateImage(w, "Coin", root.transform(), {-200, 120}, {150, 150}, kCoin);
    panel.moneyText = &Label(w, "MoneyText", root.transform(), "+500", 120, kCoin, {80, 120}, {460, 170});
    panel.nextButton = &BigButton(w, "NextButton", root.transform(), "Next", kAccept, {0, -180}, {560, 150});
    return root.sceneObject();
}

SceneObject& BuildGameOverPanel(World& w, Transform* parent) {
    RectTransform& root = PanelRoot(w, parent, PanelName::Scene_GameOverPanel);
    auto& panel = root.sceneObject().AddComponent<Scene_GameOverPanel>();
    panel.panelType = PanelType::Pop;
    UI::CreateImage(w, "Scrim", root.transform(), {}, {1080, 1920}, kScrim).rectTransform().Stretch();
    Image& shine = UI::CreateImage(w, "RadialShine", root.transform(), {0, 140}, {800, 800}, kShine);
    panel.radialShineImage = &shine.transform();
    UI::CreateImage(w, "Card", root.transform(), {0, 80}, {860, 900}, kCard);
    panel.tryAgain = &Label(w, "TryAgain", root.transform(), "Try again?", 96, Color{0.9f, 0.22f, 0.21f, 1},
                            {0, 420}, {840, 150})
                          .transform();
    Image& digit = UI::CreateImage(w, "NumberImage", root.transform(), {0, 140}, {260, 260}, Color::white());
    digit.preserveAspect = true;
    panel.numberImage = &digit;
    panel.coutinueButton =
        &BigButton(w, "CoutinueButton", root.transform(), "Continue", kAd, {0, -200}, {600, 150});
    panel.noThanksButton =
        &BigButton(w, "NoThanksButton", root.transform(), "No thanks", kMuted, {0, -420}, {420, 120});
    for (int i = 0; i < 3; ++i) {
        auto sprite = World::Current().System<AssetRegistry>().Load<Sprite>("Sprite/Countdown " +
                                                                            std::to_string(i + 1));
        panel.numberSprites.push_back(sprite ? sprite
                                             : std::make_shared<const Sprite>(
                                                   Sprite{"Countdown " + std::to_string(i + 1), {256, 256}}));
    }
    return root.sceneObject();
}

SceneObject& BuildPullPanel(World& w, Transform* parent) {
    RectTransform& root = PanelRoot(w, parent, PanelName::Scene_PullPanel);
    auto& panel = root.sceneObject().AddComponent<Scene_PullPanel>();
    Image& pill =
        UI::CreateImage(w, "Progress", root.transform(), {0, 640}, {360, 130}, Color{0, 0, 0, 0.35f});
    panel.numberText =
        &Label(w, "NumberText", pill.transform(), "0%", 84, Color::white(), {0, 0}, {360, 130});
    return root.sceneObject();
}

SceneObject& BuildFoodPanel(World& w, Transform* parent) {
    RectTransform& root = PanelRoot(w, parent, PanelName::Scene_FoodPanel);
    auto& panel = root.sceneObject().AddComponent<Scene_FoodPanel>();
    // The counter follows the pile's point on screen; it takes no pointer hits.
    panel.numberText = &Label(w, "NumberText", root.transform(), "0", 96, Color::white(), {0, 0}, {300, 130});
    UI::CreateText(w, "Hint", root.transform(), "Hold your finger down to send the ants!", 48)
        .rectTransform()
        .SetAnchoredPosition({0, -760});
    return root.sceneObject();
}

SceneObject& BuildJoinPanel(World& w, Transform* parent) {
    RectTransform& root = PanelRoot(w, parent, PanelName::Scene_JoinPanel);
    root.sceneObject().AddComponent<Scene_JoinPanel>();
    Image& pill = UI::CreateImage(w, "Hint", root.transform(), {0, -560}, {860, 200}, Color{0, 0, 0, 0.4f});
    Label(w, "Text", pill.transform(), "Drag left and right to lead your crowd", 48, Color::white(), {0, 0},
          {840, 180});
    return root.sceneObject();
}

}  // namespace

void RegisterMinigamePanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    // These replace the framework's empty shells of the same names.
    auto put = [&assets](const char* path, PrefabBuilder build) {
        assets.Unregister(path);
        assets.RegisterPrefab(path, std::move(build));
    };
    put("UI/Panel/Scene_GameWinPanel", BuildWinPanel);
    put("UI/Panel/Scene_GameOverPanel", BuildGameOverPanel);
    put("UI/Panel/Scene_PullPanel", BuildPullPanel);
    put("UI/Panel/Scene_FoodPanel", BuildFoodPanel);
    put("UI/Panel/Scene_JoinPanel", BuildJoinPanel);
}

}  // namespace af
