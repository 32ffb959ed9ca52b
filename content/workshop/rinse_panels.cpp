/*
 * Builds the rinsing step's panel in code and registers the builder as a prefab under the panel's
 * asset path. BuildRinsePanel makes the root and the RinsePanel component, then passes both to
 * BuildProgress for the normal play parts and to BuildBadNotice for the message about a broken
 * piece. Each helper stores pointers to its parts in the component. Only the root is switched off,
 * so showing or hiding the separate parts is left to the code that holds those pointers.
 */
#include "content/workshop/rinse_panels.h"

#include <string>

#include "framework/ui/kit/kit_sprites.h"
#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "workshop/rinse/rinse_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;

// Anchors go to the centre first, so box is the real size and at counts from the middle of the
// parent.
Text& Caption(World& world, const std::string& name, Transform& parent, const std::string& text, int size,
              Color color, Vector2 at, Vector2 box) {
    Text& t = kit::MakeLabel(world, name, parent, text, size, color);
    t.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.rectTransform().SetSizeDelta(box);
    t.rectTransform().SetAnchoredPosition(at);
    // Words over the scene never catch the finger that aims the jet.
    t.raycastTarget = false;
    return t;
}

// Covers the fields these buttons vary; the rest, such as the font size, keep the kit's defaults.
// An empty icon string is the default for a button with words alone.
kit::ButtonStyle Style(std::string label, Color color, std::string icon = "") {
    kit::ButtonStyle s;
    s.label = std::move(label);
    s.color = color;
    s.icon = std::move(icon);
    return s;
}

void BuildProgress(World& world, RinsePanel& panel, Transform& root) {
    kit::BarParts bar = kit::MakeProgressBar(world, "RinseSlider", root, {0, 600}, {760, 60}, colors::kBlue);
    // The bar lies over the scene as well, so its track and fill must not take the press that aims
    // the water.
    bar.track->raycastTarget = false;
    bar.fill->raycastTarget = false;
    // A child of the slider, so it moves and hides with the bar. Its offset of 90 puts it at 690
    // in the root, above the bar at 600.
    Text& title = Caption(world, "Title", bar.slider->transform(), "Wash off the earth", 64, Color::white(),
                          {0, 90}, {900, 100});
    kit::ShadowText(title);
    panel.upSlider = bar.slider;

    RectTransform& hint = UI::CreateRect(world, "RinseHint", root, {0, -560}, {900, 200});
    Text& line = Caption(world, "Text", hint.transform(), "Hold and drag to aim the water", 52,
                         Color::white(), {0, 40}, {1040, 90});
    kit::ShadowText(line);
    Text& warn = Caption(world, "Warning", hint.transform(), "Rinse in short bursts, or it may break!", 46,
                         colors::kRare, {0, -40}, {1040, 80});
    kit::ShadowText(warn);
    // The instruction and the warning share this parent, so they disappear together.
    panel.hideImage = &hint.sceneObject();

    panel.nextButton =
        kit::MakeButton(world, "RinseNextButton", root, {0, -700}, {480, 160}, Style("Next", colors::kAccept))
            .button;
}

void BuildBadNotice(World& world, RinsePanel& panel, Transform& root) {
    // Stretched over the root as a bare rect with no graphic of its own: it groups the card and
    // both buttons, so that one switch on badPanel covers them all.
    RectTransform& notice = UI::CreateRect(world, "BadPanel", root);
    notice.Stretch();
    kit::PanelParts card = kit::MakePanel(world, "Card", notice.transform(), {0, 660}, {920, 330});
    Caption(world, "Title", card.transform(), "Oh no, it broke!", 76, colors::kRefuse, {0, 70}, {860, 110});
    Caption(world, "Text", card.transform(),
            "Weld the broken parts back on,\nor carry on with a damaged piece.", 44, colors::kText, {0, -60},
            {860, 140});
    // Centred at -520 and 170 high, it ends at -605, while the refusal button below begins at
    // -665, which leaves a gap of 60 between the two choices.
    panel.badAdButton = kit::MakeButton(world, "WeldAntButton", notice.transform(), {0, -520}, {600, 170},
                                        Style("Weld it", colors::kAdPurple, kit::sprites::kAd))
                            .button;
    panel.badNextButton = kit::MakeButton(world, "BadNextButton", notice.transform(), {0, -730}, {460, 130},
                                          Style("No, thanks", colors::kOrange))
                              .button;
    panel.badPanel = &notice.sceneObject();
}

SceneObject& BuildRinsePanel(World& world, Transform* parent) {
    SceneObject& go = parent ? UI::CreateRect(world, "RinsePanel", *parent).sceneObject()
                             : world.CreateObject("RinsePanel");
    if (auto* rect = go.GetComponent<RectTransform>()) rect->Stretch();
    go.SetActive(false);
    // Has to exist before the helpers run, because they write their pointers into it.
    auto& panel = go.AddComponent<RinsePanel>();
    BuildProgress(world, panel, go.transform());
    // Built after the progress parts, which makes the notice a later sibling: it is drawn over the
    // Next button, whose area at -700 overlaps the refusal button at -730.
    BuildBadNotice(world, panel, go.transform());
    return go;
}

}  // namespace

void RegisterRinsePanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    const std::string path = "UI/Panel/" + std::string(ToString(PanelName::RinsePanel));
    // Drops an earlier builder under this path, so registering again replaces it.
    assets.Unregister(path);
    assets.RegisterPrefab(path, BuildRinsePanel);
}

}  // namespace af
