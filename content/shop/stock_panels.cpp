/*
 * Builds the warehouse view, in which the player looks through the stored pieces and sells them,
 * and registers it under its panel path. The builder places title, counters, arrows, info card and
 * sale buttons around the free middle of the screen, where the piece is seen, and stores each
 * widget the script needs in a field of StockPanel.
 */
#include "content/shop/stock_panels.h"

#include <string>

#include "content/shop/panel_layout.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "shop/panels/stock_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;
using namespace panel_layout;

// One "caption: value" row of the info card; returns the value label.
Text& InfoRow(World& world, Transform& card, const std::string& name, const std::string& caption, float y) {
    // Caption and value meet without overlapping: the caption covers x = -410 to -30 and the value
    // -30 to 410. Inside the 940 wide card that leaves a margin of 60 on both sides.
    Text& c = Label(world, name + "Caption", card, caption, 46, Color{1, 1, 1, 0.75f}, {-220, y}, {380, 70});
    c.alignment = TextAnchor::MiddleLeft;
    Text& v = Label(world, name, card, "", 50, Color::white(), {190, y}, {440, 70});
    v.alignment = TextAnchor::MiddleRight;
    return v;
}

SceneObject& BuildStockPanel(World& world, Transform* parent) {
    // No fading group: the scene fades the other panels while the camera shows the display.
    auto& p = Root<StockPanel>(world, parent, "StockPanel", false);
    Transform& root = p.transform();
    Label(world, "Title", root, "WAREHOUSE", 76, Color::white(), {0, 800}, {800, 110}, true);
    // Which piece of how many, under the title.
    const CountLabels counts = PieceCount(world, "Stock", root);
    p.countText = counts.count;
    p.listCountText = counts.of;
    p.closeButton = &KitButton(world, "StockCloseButton", root, {430, 820}, {140, 140},
                               RoundIcon(kit::sprites::kClose, colors::kRefuse));
    // Arrows either side of the piece: right shows the next, left the previous.
    p.downButton = &KitButton(world, "StockDownButton", root, {-420, 60}, {170, 170},
                              RoundIcon(kit::sprites::kBack, Color::FromRGB24(0x546E7A)));
    p.upButton = &KitButton(world, "StockUpButton", root, {420, 60}, {170, 170},
                            RoundIcon(kit::sprites::kBack, Color::FromRGB24(0x546E7A)));
    p.upButton->transform().SetLocalScale({-1, 1, 1});  // the back arrow, mirrored
    // What the piece is.
    kit::PanelParts card = kit::MakePanel(world, "InfoCard", root, {0, -440}, {940, 380}, colors::kPanelDark);
    // Lets the pointer pass through the card. The background may be null, hence the test.
    if (card.background) card.background->raycastTarget = false;
    // Rows are 80 apart and 70 high, which leaves 10 between them. The value labels start empty.
    p.materlalText = &InfoRow(world, card.transform(), "MaterialText", "Material", 120);
    p.sizeText = &InfoRow(world, card.transform(), "RarityText", "Rarity", 40);
    p.condltlonText = &InfoRow(world, card.transform(), "ConditionText", "Condition", -40);
    p.estValueText = &InfoRow(world, card.transform(), "EstValueText", "Est. value $", -120);
    // The two sales.
    Button& quick =
        KitButton(world, "QuickSellButton", root, {-235, -780}, {450, 200}, Style("", colors::kOrange));
    p.quickSellButton = &quick;
    p.quickSellFlagText = &Label(world, "QuickSellFlagText", quick.transform(), "QUICK SELL", 44,
                                 Color::white(), {0, 40}, {420, 60}, true);
    p.quickSellText = &Label(world, "QuickSellText", quick.transform(), "$ 0", 64, Color::white(), {0, -30},
                             {420, 80}, true);
    Button& bonus = KitButton(world, "BonusButton", root, {235, -780}, {450, 200},
                              Style("SELL X2", colors::kAdPurple, 60, kit::sprites::kAd));
    p.bonusButton = &bonus;
    return p.sceneObject();
}

}  // namespace

void RegisterStockPanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    const std::string path = "UI/Panel/" + std::string(ToString(PanelName::StockPanel));
    // An entry already under this path is removed first, so that this layout takes its place.
    assets.Unregister(path);
    assets.RegisterPrefab(path, BuildStockPanel);
}

}  // namespace af
