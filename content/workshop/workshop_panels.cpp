/*
 * Builds the ant-hill choice panel and its three rarity buttons, and registers them along with the
 * pouring, smelting and excavation panels. One function makes a hill button for a given level, and
 * it is used twice: for the inactive templates inside the panel, and for the prefabs that can be
 * created separately by path. Both uses walk the levels 1 to 3 and share one table of names, so an
 * object's name and its asset path stay in step.
 */
#include "content/workshop/workshop_panels.h"

#include "content/workshop/excavate_panels.h"

#include <string>

#include "content/workshop/pouring_panels.h"
#include "content/workshop/smelt_panels.h"
#include "framework/ui/kit/kit_sprites.h"
#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "framework/ui/resources_manager.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/ui/ui_factory.h"
#include "workshop/select/select_ant_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;

// Indexed by level value minus one. The names also form the asset paths, so changing one changes
// the path under which that button is found.
const char* kButtonNames[3] = {"SelectAntButton Common", "SelectAntButton Rare", "SelectAntButton Legendary"};

// A floating ant-hill button: the rarity badge ("Image/Image") over a chunky cost button
// ("Button", its label "Text" on the face). The legendary one asks for an advertisement instead of money.
SceneObject& BuildHillButton(World& world, Transform* parent, AntArtLevel level) {
    // Levels start at 1 and the table at 0, so level 3 reads entry 2. A value outside 1 to 3 would
    // read past the table.
    const int index = static_cast<int>(level) - 1;
    RectTransform& root = UI::CreateRect(world, kButtonNames[index], *parent, {0, 0}, {300, 330});
    // The badge box spans 0 to 160 and the button below it -145 to -15, so the two stay 15 apart
    // and inside the root's half height of 165.
    RectTransform& badgeBox = UI::CreateRect(world, "Image", root.transform(), {0, 80}, {220, 160});
    kit::MakeBadge(world, "Image", badgeBox.transform(), {0, 0}, level, 0.8f);
    kit::ButtonStyle style;
    style.fontSize = 56;
    if (level == AntArtLevel::Legendary) {
        style.label = "FREE";
        style.icon = kit::sprites::kAd;
        style.color = colors::kAdPurple;
    } else {
        // A level that is neither Legendary nor Rare takes the "-50" label. These are fixed texts,
        // so a change of price elsewhere does not reach them.
        style.label = level == AntArtLevel::Rare ? "-100" : "-50";
        style.color = level == AntArtLevel::Rare ? colors::kOrange : colors::kAccept;
    }
    kit::MakeButton(world, "Button", root.transform(), {0, -80}, {270, 130}, style);
    return root.sceneObject();
}

SceneObject& BuildSelectAntPanel(World& world, Transform* parent) {
    SceneObject& go = parent ? UI::CreateRect(world, "SelectAntPanel", *parent).sceneObject()
                             : world.CreateObject("SelectAntPanel");
    if (auto* rect = go.GetComponent<RectTransform>()) rect->Stretch();
    go.SetActive(false);
    auto& panel = go.AddComponent<SelectAntPanel>();
    Text& title = kit::MakeLabel(world, "Title", go.transform(), "Choose an ant hill", 72, Color::white());
    title.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    title.rectTransform().SetSizeDelta({1000, 120});
    title.rectTransform().SetAnchoredPosition({0, 640});
    kit::ShadowText(title);
    RectTransform& buttons = UI::CreateRect(world, "Buttons", go.transform());
    buttons.Stretch();
    // Slot i holds the template for level i + 1. The templates are switched off, so they do not
    // show among the buttons when the panel opens.
    for (int i = 0; i < 3; ++i) {
        SceneObject& templ = BuildHillButton(world, &buttons.transform(), static_cast<AntArtLevel>(i + 1));
        templ.SetActive(false);
        panel.labelImages[static_cast<size_t>(i)] = &templ;
    }
    // A commission shows the legendary badge on every hill.
    panel.legendarySprite = ResourcesManager::Load<Sprite>(std::string(kit::sprites::kBadgeLegendary));
    return go;
}

}  // namespace

void RegisterWorkshopPanels(World& world) {
    RegisterPouringPanels(world);
    RegisterSmeltPanels(world);
    AssetRegistry& assets = world.System<AssetRegistry>();
    const std::string path = "UI/Panel/" + std::string(ToString(PanelName::SelectAntPanel));
    assets.Unregister(path);
    assets.RegisterPrefab(path, BuildSelectAntPanel);
    for (int i = 0; i < 3; ++i) {
        const AntArtLevel level = static_cast<AntArtLevel>(i + 1);
        const std::string button = std::string("UI/") + kButtonNames[i];
        assets.Unregister(button);
        // The level is captured by value because the builder runs later, when this loop is over,
        // and is handed just a world and a parent.
        assets.RegisterPrefab(button, [level](World& w, Transform* parent) -> SceneObject& {
            return BuildHillButton(w, parent, level);
        });
    }
    RegisterExcavatePanels(world);
}

}  // namespace af
