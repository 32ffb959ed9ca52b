/*
 * Wraps the interface kit's factories so that panel layouts can place a widget by centre offset
 * and size in one call. Style and RoundIcon only fill in a style value, which KitButton hands to
 * the kit, and PieceCount combines two Labels into a counter.
 */
#include "content/shop/panel_layout.h"

namespace af::panel_layout {

Text& Label(World& world, const std::string& name, Transform& parent, const std::string& text, int size,
            Color color, Vector2 at, Vector2 box, bool shadow) {
    Text& t = kit::MakeLabel(world, name, parent, text, size, color);
    // Anchors come first, because the anchored position set below is measured from them.
    t.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.rectTransform().SetSizeDelta(box);
    t.rectTransform().SetAnchoredPosition(at);
    if (shadow) kit::ShadowText(t);
    return t;
}

Button& KitButton(World& world, const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                  kit::ButtonStyle style) {
    return *kit::MakeButton(world, name, parent, at, size, style).button;
}

kit::ButtonStyle Style(std::string label, Color color, int fontSize, std::string icon) {
    kit::ButtonStyle s;
    s.label = std::move(label);
    s.color = color;
    s.fontSize = fontSize;
    s.icon = std::move(icon);
    return s;
}

kit::ButtonStyle RoundIcon(std::string icon, Color color) {
    kit::ButtonStyle s;
    s.icon = std::move(icon);
    s.color = color;
    s.round = true;
    return s;
}

Text* ButtonLabel(Button& button) {
    Transform* t = button.transform().FindDeep("Text");
    return t ? t->sceneObject().GetComponent<Text>() : nullptr;
}

void RegisterPanel(AssetRegistry& assets, PanelName name, PrefabBuilder build) {
    const std::string path = "UI/Panel/" + std::string(ToString(name));
    // The old entry is removed first so that this layout takes over the path.
    assets.Unregister(path);
    assets.RegisterPrefab(path, std::move(build));
}

CountLabels PieceCount(World& world, const std::string& prefix, Transform& parent) {
    CountLabels labels;
    // Right-aligned up to x -5, while the total is left-aligned from x 0, so "3" and "/12" stay
    // side by side however many digits each has.
    labels.count =
        &Label(world, prefix + "Count", parent, "0", 64, kit::colors::kCoin, {-85, 700}, {160, 90}, true);
    labels.count->alignment = TextAnchor::MiddleRight;
    labels.of =
        &Label(world, prefix + "ListCount", parent, "/0", 64, Color::white(), {100, 700}, {200, 90}, true);
    labels.of->alignment = TextAnchor::MiddleLeft;
    return labels;
}

}  // namespace af::panel_layout
