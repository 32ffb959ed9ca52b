/*
 * Builds the welding panel in code and registers the builder under its asset path. The builder
 * makes an inactive root, adds the WeldingPanel component, then creates a title, a hint line and a
 * Next button, storing the hint object and the button in the component for it to use.
 */
#include "content/workshop/welding_panels.h"

#include <string>

#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "workshop/welding/welding_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;

// The anchors meet at the parent's centre, so the size delta is the caption's real size, 960 by
// 100, and `at` is an offset from the middle.
Text& Caption(World& world, const std::string& name, Transform& parent, const std::string& text, int size,
              Color color, Vector2 at) {
    Text& t = kit::MakeLabel(world, name, parent, text, size, color);
    t.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.rectTransform().SetSizeDelta({960, 100});
    t.rectTransform().SetAnchoredPosition(at);
    t.raycastTarget = false;  // the finger that drags parts goes through
    kit::ShadowText(t);
    return t;
}

SceneObject& BuildWeldingPanel(World& world, Transform* parent) {
    SceneObject& go = parent ? UI::CreateRect(world, "WeldingPanel", *parent).sceneObject()
                             : world.CreateObject("WeldingPanel");
    if (auto* rect = go.GetComponent<RectTransform>()) rect->Stretch();
    go.SetActive(false);
    auto& panel = go.AddComponent<WeldingPanel>();
    Caption(world, "Title", go.transform(), "Repair the piece", 72, Color::white(), {0, 700});
    // The hint text sits in a box of its own, and the panel is given the box, so switching that
    // one object hides the text with it.
    RectTransform& hint = UI::CreateRect(world, "WeldingHint", go.transform(), {0, 600}, {960, 100});
    Caption(world, "Text", hint.transform(), "Drag the parts back onto the piece", 48, colors::kRare, {0, 0});
    panel.hint = &hint.sceneObject();
    kit::ButtonStyle next;
    next.label = "Next";
    next.color = colors::kAccept;
    panel.nextButton =
        kit::MakeButton(world, "WeldingNextButton", go.transform(), {0, -700}, {480, 160}, next).button;
    return go;
}

}  // namespace

void RegisterWeldingPanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    const std::string path = "UI/Panel/" + std::string(ToString(PanelName::WeldingPanel));
    // Clearing the path first lets this builder take the place of one registered earlier.
    assets.Unregister(path);
    assets.RegisterPrefab(path, BuildWeldingPanel);
}

}  // namespace af
