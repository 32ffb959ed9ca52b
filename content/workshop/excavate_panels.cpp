/*
 * Builds the digging step's panel in code and registers the builder as a prefab under the panel's
 * asset path. The builder creates a progress bar with three title badges above it, a hint and a
 * Next button, and stores pointers to them in the ExcavatePanel component, which works through
 * those pointers. The tree is returned inactive, so whoever opens the panel has to switch it on.
 */
#include "content/workshop/excavate_panels.h"

#include <string>

#include "framework/ui/kit/kit_sprites.h"
#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "workshop/excavate/excavate_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;

// BuildTitles and the slider both use this width, so the badges stay in line with the bar when it
// changes. With 12 units over 780, one unit is 65 wide.
constexpr float kBarWidth = 780;
constexpr float kBarY = 580;
constexpr float kBarMax = 12;  // three titles, four bar units each

// The three titles sit above the bar where it passes 4, 8 and 12, each on a soft glow that lights
// up when the title is revealed.
void BuildTitles(World& world, Transform& top, ExcavatePanel& panel) {
    const float tilt[3] = {-8, 5, -4};
    for (int i = 0; i < 3; ++i) {
        // The marks lie at thirds of the bar, and each badge sits 60 to the left of its mark: for
        // i = 0 that is -390 + 260 - 60 = -190, then 70 and 330.
        const float x = -kBarWidth / 2 + kBarWidth * static_cast<float>(i + 1) / 3.0f - 60;
        RectTransform& slot =
            UI::CreateRect(world, "Titre " + std::to_string(i + 1), top, {x, kBarY + 125}, {220, 160});
        // Made before the badge so that it is the earlier sibling and is drawn behind it. Levels
        // start at 1 here, hence i + 1.
        Image& glow = UI::CreateImage(world, "Round", slot.transform(), {0, 0}, {300, 300},
                                      kit::RarityColor(static_cast<AntArtLevel>(i + 1)));
        kit::SetSprite(glow, kit::sprites::kGlow);
        glow.sceneObject().SetActive(false);
        Image& badge =
            kit::MakeBadge(world, "Badge", slot.transform(), {0, 0}, static_cast<AntArtLevel>(i + 1));
        badge.transform().SetLocalEulerAngles({0, 0, tilt[i]});
        // Both lists are indexed by title from 0, so the badge and glow at one index belong
        // together. They need room for three entries before this runs.
        panel.titreBaseList[static_cast<size_t>(i)] = &badge.transform();
        panel.titreRoundList[static_cast<size_t>(i)] = &glow.sceneObject();
    }
}

// While digging: a hint near the bottom, where the thumb rests, in the pour's hint style.
SceneObject& BuildHint(World& world, Transform& parent) {
    RectTransform& hint = UI::CreateRect(world, "HideImage", parent, {0, -560}, {700, 260});
    kit::PanelParts plate = kit::MakePanel(world, "Plate", hint.transform(), {0, 0}, {680, 170},
                                           Color{0.16f, 0.1f, 0.07f, 0.55f});
    kit::MakeIcon(world, "Finger", plate.transform(), {-250, 6}, kit::sprites::kHold, 150);
    Text& text = kit::MakeLabel(world, "Text", plate.transform(), "Hold to dig", 64, Color::white());
    // With both anchors at the centre, the size delta is the label's actual size rather than an
    // offset from the plate's edges. The shift of 60 to the right leaves room for the finger icon.
    text.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    text.rectTransform().SetSizeDelta({520, 120});
    text.rectTransform().SetAnchoredPosition({60, 0});
    kit::ShadowText(text);
    // Only a hint: a finger on it digs the ground behind it.
    for (Graphic* g : hint.sceneObject().GetComponentsInChildren<Graphic>(true))
        g->raycastTarget = false;
    return hint.sceneObject();
}

SceneObject& BuildExcavatePanel(World& world, Transform* parent) {
    SceneObject& go = parent ? UI::CreateRect(world, "ExcavatePanel", *parent).sceneObject()
                             : world.CreateObject("ExcavatePanel");
    // Without a parent the root is a plain object that may have no RectTransform, so stretching
    // depends on finding one.
    if (auto* rect = go.GetComponent<RectTransform>()) rect->Stretch();
    go.SetActive(false);
    auto& panel = go.AddComponent<ExcavatePanel>();

    RectTransform& top = UI::CreateRect(world, "Top", go.transform());
    top.Stretch();
    kit::BarParts bar =
        kit::MakeProgressBar(world, "Slider", top.transform(), {0, kBarY}, {kBarWidth, 64}, colors::kOrange);
    bar.slider->SetMaxValue(kBarMax);
    // The range is set first, then the value, without telling listeners, so building the panel
    // does not look like digging progress.
    bar.slider->SetValueWithoutNotify(0);
    panel.slider = bar.slider;
    BuildTitles(world, top.transform(), panel);

    panel.hideImage = &BuildHint(world, go.transform());
    kit::ButtonStyle next;
    next.label = "Next";
    next.color = colors::kAccept;
    next.fontSize = 72;
    kit::ButtonParts button =
        kit::MakeButton(world, "NextButton", go.transform(), {0, -640}, {460, 170}, next);
    // Hidden separately from the root, so switching the panel on does not reveal it; the panel
    // shows it through nextButton.
    button.button->sceneObject().SetActive(false);
    panel.nextButton = button.button;
    return go;
}

}  // namespace

void RegisterExcavatePanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    const std::string path = "UI/Panel/" + std::string(ToString(PanelName::ExcavatePanel));
    // Clears an earlier entry under the same path first, so repeating the registration leaves this
    // builder in place.
    assets.Unregister(path);
    assets.RegisterPrefab(path, BuildExcavatePanel);
}

}  // namespace af
