#pragma once
// Small builders the shop's panel layouts share, over the interface kit: a panel's root, labels,
// kit buttons and their styles. Sizes and positions are canvas units at the 1080 x 1920 reference,
// anchored at the parent's centre.
#include <string>

#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "framework/ui/ui_base.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace af::panel_layout {

// The panel's root: stretched over the screen, inactive, carrying its behaviour and (for panels
// that fade with the rest) a canvas group.
template <class P>
P& Root(World& world, Transform* parent, const char* name, bool fades, PanelType type = PanelType::Normal) {
    SceneObject& go = parent ? UI::CreateRect(world, name, *parent).sceneObject() : world.CreateObject(name);
    RectOf(go).Stretch();
    go.SetActive(false);
    P& panel = go.AddComponent<P>();
    panel.panelType = type;
    if (fades) panel.canvasGroup = &go.AddComponent<CanvasGroup>();
    return panel;
}

// A label at `at` sized `box` under `parent`.
Text& Label(World& world, const std::string& name, Transform& parent, const std::string& text, int size,
            Color color, Vector2 at, Vector2 box, bool shadow = false);

// "3" "/12" under a panel's title: which piece of how many, as the browsing panels show it. The
// labels are named `prefix` + "Count" and `prefix` + "ListCount".
struct CountLabels {
    Text* count = nullptr;
    Text* of = nullptr;
};
CountLabels PieceCount(World& world, const std::string& prefix, Transform& parent);

Button& KitButton(World& world, const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                  kit::ButtonStyle style);

kit::ButtonStyle Style(std::string label, Color color, int fontSize = 60, std::string icon = "");
kit::ButtonStyle RoundIcon(std::string icon, Color color);

// The label a kit button carries ("Face" > "Text"), or null.
Text* ButtonLabel(Button& button);

// Registers a panel's layout under its asset path, replacing the framework's empty shell of it.
void RegisterPanel(AssetRegistry& assets, PanelName name, PrefabBuilder build);

}  // namespace af::panel_layout
