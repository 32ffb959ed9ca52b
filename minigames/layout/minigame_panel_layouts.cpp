/*
 * Builds the mini-games' panels in code and registers each builder as the prefab of its panel. A
 * builder makes a stretched root, adds the panel's component, creates the visible parts and hands
 * the component pointers to those it works with later. Small helpers cover the steps the builders
 * share. Registration only stores the builders; a panel's objects come into being when its builder
 * is run.
 */
#include "minigames/layout/minigame_panel_layouts.h"

#include <string>

#include "framework/ui/kit/kit_sprites.h"
#include "framework/ui/kit/ui_kit.h"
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
constexpr Color kShine{1.0f, 0.86f, 0.35f, 0.8f};

// Without a parent the panel becomes a plain object of the world, which may lack a RectTransform,
// so one is added before stretching. The object is named after the panel's enum value.
RectTransform& PanelRoot(World& w, Transform* parent, PanelName name) {
    SceneObject& go = parent ? UI::CreateRect(w, std::string(ToString(name)), *parent).sceneObject()
                             : w.CreateObject(std::string(ToString(name)));
    RectTransform* rect = go.GetComponent<RectTransform>();
    if (!rect) rect = &go.AddComponent<RectTransform>();
    rect->Stretch();
    return *rect;
}

// Placement is set after the label is made: `at` is its anchored position and `box` its size. The
// reference returned lets a builder keep the text for its panel.
Text& Caption(World& w, const std::string& name, Transform& parent, const std::string& text, int size,
              Color color, Vector2 at, Vector2 box, bool shadow = false) {
    Text& t = kit::MakeLabel(w, name, parent, text, size, color);
    t.rectTransform().SetAnchoredPosition(at);
    t.rectTransform().SetSizeDelta(box);
    if (shadow) kit::ShadowText(t);
    return t;
}

Image& Shine(World& w, Transform& parent, Vector2 at, float side) {
    Image& shine = kit::MakeIcon(w, "RadialShine", parent, at, kit::sprites::kRadialShine, side);
    shine.color = kShine;
    return shine;
}

// Parts are created from back to front: scrim, shine, card, then the card's contents. Texts and
// the coin are children of the card, so their positions are relative to it, while the button is
// placed relative to the whole panel.
SceneObject& BuildWinPanel(World& w, Transform* parent) {
    RectTransform& root = PanelRoot(w, parent, PanelName::Scene_GameWinPanel);
    auto& panel = root.sceneObject().AddComponent<Scene_GameWinPanel>();
    panel.panelType = PanelType::Pop;
    UI::CreateImage(w, "Scrim", root.transform(), {}, {1080, 1920}, kScrim).rectTransform().Stretch();
    // The panel keeps only the transform of the shine, not its image.
    panel.radialShineImage = &Shine(w, root.transform(), {0, 260}, 1000).transform();
    auto card = kit::MakePanel(w, "Card", root.transform(), {0, 60}, {820, 760});
    Caption(w, "Title", card.transform(), "Well done!", 110, kit::colors::kAccept, {0, 250}, {780, 160});
    Caption(w, "Prize", card.transform(), "Your prize", 54, kit::colors::kText, {0, 120}, {700, 80});
    kit::MakeIcon(w, "Coin", card.transform(), {-190, -20}, kit::sprites::kCoin, 150);
    panel.moneyText = &Caption(w, "MoneyText", card.transform(), "+500", 130, kit::colors::kCoin, {70, -20},
                               {420, 180}, true);
    // Sits just below the card: the card's lower edge is at 60 - 380 = -320 and the button's upper
    // edge at -420 + 80 = -340.
    auto next = kit::MakeButton(w, "NextButton", root.transform(), {0, -420}, {560, 160},
                                {.label = "Next", .color = kit::colors::kAccept, .fontSize = 72});
    panel.nextButton = next.button;
    return root.sceneObject();
}

// Unlike on the win panel, the card is only a backdrop here: title, digit and buttons are children
// of the root, so moving the card would not move them. It spans -350 to 510, which leaves the
// continue button on it and the refusing button, whose upper edge is at -395, below it.
SceneObject& BuildGameOverPanel(World& w, Transform* parent) {
    RectTransform& root = PanelRoot(w, parent, PanelName::Scene_GameOverPanel);
    auto& panel = root.sceneObject().AddComponent<Scene_GameOverPanel>();
    panel.panelType = PanelType::Pop;
    UI::CreateImage(w, "Scrim", root.transform(), {}, {1080, 1920}, kScrim).rectTransform().Stretch();
    panel.radialShineImage = &Shine(w, root.transform(), {0, 120}, 900).transform();
    kit::MakePanel(w, "Card", root.transform(), {0, 80}, {820, 860});
    panel.tryAgain = &Caption(w, "TryAgain", root.transform(), "Try again?", 104, kit::colors::kRefuse,
                              {0, 400}, {800, 160}, true)
                          .transform();
    Image& digit =
        kit::MakeIcon(w, "NumberImage", root.transform(), {0, 110}, kit::sprites::kCountdown3, 300);
    // The digit's box is square; this keeps a sprite of another shape from being stretched to fill
    // it.
    digit.preserveAspect = true;
    panel.numberImage = &digit;
    auto go = kit::MakeButton(
        w, "CoutinueButton", root.transform(), {0, -200}, {620, 160},
        {.label = "Continue", .icon = kit::sprites::kAd, .color = kit::colors::kAdPurple, .fontSize = 64});
    panel.coutinueButton = go.button;
    auto no = kit::MakeButton(w, "NoThanksButton", root.transform(), {0, -460}, {460, 130},
                              {.label = "No thanks", .color = Color{0.62f, 0.6f, 0.58f, 1}, .fontSize = 52});
    panel.noThanksButton = no.button;
    AssetRegistry& assets = w.System<AssetRegistry>();
    // The list is zero-based while the digits start at 1, so entry 0 holds the sprite for 1 and
    // entry 2 the one for 3.
    for (int i = 0; i < 3; ++i) {
        const std::string path = kit::CountdownPath(i + 1);
        auto sprite = assets.Load<Sprite>(path);
        // A sprite that cannot be loaded is replaced by one that has just the path and a size of
        // 256, so the list has three entries in any case and its indexes keep their meaning.
        panel.numberSprites.push_back(sprite ? sprite
                                             : std::make_shared<const Sprite>(Sprite{path, {256, 256}}));
    }
    return root.sceneObject();
}

SceneObject& BuildPullPanel(World& w, Transform* parent) {
    RectTransform& root = PanelRoot(w, parent, PanelName::Scene_PullPanel);
    auto& panel = root.sceneObject().AddComponent<Scene_PullPanel>();
    // The plate is smaller than the text box on it, 320 by 130 against 380 by 150, so the box and
    // not the plate sets the room for the number.
    auto plate =
        kit::MakePanel(w, "Progress", root.transform(), {0, -850}, {320, 130}, kit::colors::kPanelDark);
    panel.numberText =
        &Caption(w, "NumberText", plate.transform(), "0%", 96, Color::white(), {0, 0}, {380, 150}, true);
    return root.sceneObject();
}

// The counter is a child of the root and not of the hint, so it can be moved about without taking
// the hint with it.
SceneObject& BuildFoodPanel(World& w, Transform* parent) {
    RectTransform& root = PanelRoot(w, parent, PanelName::Scene_FoodPanel);
    auto& panel = root.sceneObject().AddComponent<Scene_FoodPanel>();
    // The counter follows the pile's point on screen.
    panel.numberText =
        &Caption(w, "NumberText", root.transform(), "0", 110, Color::white(), {0, 0}, {320, 150}, true);
    auto hint = kit::MakePanel(w, "Hint", root.transform(), {0, -700}, {900, 150}, kit::colors::kPanelDark);
    Caption(w, "Text", hint.transform(), "Hold your finger down to send the ants!", 40, Color::white(),
            {0, 0}, {860, 140});
    return root.sceneObject();
}

SceneObject& BuildJoinPanel(World& w, Transform* parent) {
    RectTransform& root = PanelRoot(w, parent, PanelName::Scene_JoinPanel);
    // The component gets no pointers because it touches none of the parts; it is needed for its
    // Show and Hide, which report the run's progress.
    root.sceneObject().AddComponent<Scene_JoinPanel>();
    auto hint = kit::MakePanel(w, "Hint", root.transform(), {0, -560}, {900, 200}, kit::colors::kPanelDark);
    Caption(w, "Text", hint.transform(), "Drag left and right\nto lead your crowd", 54, Color::white(),
            {0, 0}, {860, 190});
    return root.sceneObject();
}

}  // namespace

// Has to run after the framework has registered its shells, since it removes them by path. A new
// panel needs both a builder above and a line here, with the path ending in the panel's name.
void RegisterMinigamePanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    // These replace the framework's empty shells of the same names.
    auto put = [&assets](const char* path, PrefabBuilder build) {
        // The old entry goes first, so the path is free when the new builder is registered.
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
