/*
 * Builds the pouring step's panel in code and registers the builder as a prefab under the panel's
 * asset path. The root holds a title, a bar for the poured metal, a hint and a Next button, and
 * the PouringPanel component receives pointers to the last three. Since the pour is steered by
 * pressing on the scene, the captions and the whole hint are kept from catching presses.
 */
#include "content/workshop/pouring_panels.h"

#include <string>

#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "workshop/pouring/pouring_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;

constexpr Color kMolten = Color::FromRGB24(0xFF9800);

// Centre anchors make box the real size and at an offset from the parent's centre. Presses are
// turned off here too, which covers the title, as it lies outside the hint.
Text& Caption(World& world, const std::string& name, Transform& parent, const std::string& text, int size,
              Vector2 at, Vector2 box) {
    Text& t = kit::MakeLabel(world, name, parent, text, size, Color::white());
    t.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.rectTransform().SetSizeDelta(box);
    t.rectTransform().SetAnchoredPosition(at);
    t.raycastTarget = false;
    kit::ShadowText(t);
    return t;
}

// Everything in the hint only shows: a press on it goes to the scene and tips the crucible.
void LetPressesThrough(Transform& root) {
    // Handles this object first and then its children, to the full depth. It looks for Image and
    // Text only, so a hint part with another kind of graphic would need its own line here.
    if (auto* g = root.sceneObject().GetComponent<Image>()) g->raycastTarget = false;
    if (auto* t = root.sceneObject().GetComponent<Text>()) t->raycastTarget = false;
    for (int i = 0; i < root.childCount(); ++i)
        LetPressesThrough(*root.GetChild(i));
}

SceneObject& BuildPouringPanel(World& world, Transform* parent) {
    SceneObject& go = parent ? UI::CreateRect(world, "PouringPanel", *parent).sceneObject()
                             : world.CreateObject("PouringPanel");
    if (auto* rect = go.GetComponent<RectTransform>()) rect->Stretch();
    // The root is returned inactive, with its component already holding the pointers set below.
    go.SetActive(false);
    auto& panel = go.AddComponent<PouringPanel>();
    Transform& root = go.transform();

    // How much metal has run, under the money and the day.
    Caption(world, "Title", root, "Pour the metal!", 72, {0, 690}, {1000, 110});
    // Sets no range or value, so the bar keeps what MakeProgressBar gives it.
    kit::BarParts bar = kit::MakeProgressBar(world, "Slider", root, {0, 590}, {760, 70}, kMolten);
    panel.uoSlider = bar.slider;

    // The hint near the bottom, where the thumb rests.
    RectTransform& hint = UI::CreateRect(world, "HideImage", root, {0, -560}, {700, 260});
    kit::PanelParts plate = kit::MakePanel(world, "Plate", hint.transform(), {0, 0}, {680, 170},
                                           Color{0.16f, 0.1f, 0.07f, 0.55f});
    kit::MakeIcon(world, "Finger", plate.transform(), {-250, 6}, kit::sprites::kHold, 150);
    Caption(world, "Text", plate.transform(), "Hold to pour", 64, {60, 0}, {520, 120});
    // Must run after the plate, icon and text exist, since it changes only the children present at
    // the time; a part added later would block the pour beneath it.
    LetPressesThrough(hint.transform());
    // Points at the parent of plate, icon and text, so hiding this one object removes the whole
    // hint.
    panel.hideImage = &hint.sceneObject();

    kit::ButtonStyle next;
    next.label = "Next";
    next.color = colors::kAccept;
    next.fontSize = 72;
    panel.nextButton = kit::MakeButton(world, "NextButton", root, {0, -640}, {420, 160}, next).button;
    return go;
}

}  // namespace

void RegisterPouringPanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    const std::string path = "UI/Panel/" + std::string(ToString(PanelName::PouringPanel));
    // Removes an earlier entry for this path before adding the builder, so the function can be
    // repeated.
    assets.Unregister(path);
    assets.RegisterPrefab(path, BuildPouringPanel);
}

}  // namespace af
