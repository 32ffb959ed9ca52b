/*
 * Builds the upgrade panel and the panel for hiring a manager, and registers a builder for each.
 * Both start from Root, which returns an inactive object carrying the panel script; the builder
 * then fills the script's fields before anything activates the panel. The upgrade panel consists
 * of two equal columns made by BuildTrack, whose widgets come back in a TrackWidgets and are
 * copied into the script. Root and Label are local to this code, and only RegisterPanel is taken
 * from panel_layout.
 */
#include "content/shop/upgrade_panels.h"

#include <string>

#include "content/shop/panel_layout.h"
#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_factory.h"
#include "shop/upgrade/shop_manager_panel.h"
#include "shop/upgrade/up_grade_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;

// The panel's root, stretched over the screen, inactive until opened.
template <class P>
P& Root(World& world, Transform* parent, const char* name) {
    // With a parent the root is created as a rectangle below it, without one as a free object in
    // the world.
    SceneObject& go = parent ? UI::CreateRect(world, name, *parent).sceneObject() : world.CreateObject(name);
    RectOf(go).Stretch();
    // Deactivated before the script is added, so the script does not start until the panel is
    // opened. By then the builder has set its fields; in the other order it could run with null
    // pointers.
    go.SetActive(false);
    return go.AddComponent<P>();
}

Text& Label(World& world, const std::string& name, Transform& parent, const std::string& text, int size,
            Color color, Vector2 at, Vector2 box, bool bold = true) {
    Text& t = kit::MakeLabel(world, name, parent, text, size, color, bold);
    // Both anchors lie at the parent's centre, so the box is the label's real size and the
    // position is an offset from that centre.
    t.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.rectTransform().SetSizeDelta(box);
    t.rectTransform().SetAnchoredPosition(at);
    return t;
}

// --- upgrades ----------------------------------------------------------------------------------

struct TrackWidgets {
    // Pointers into one column, used to hand its widgets back to the builder. The scene objects
    // own the widgets, and this struct only refers to them.
    Button* button = nullptr;
    // The button's picture, kept apart from the button because the panel exchanges it between the
    // allow and prohibit sprites.
    Image* face = nullptr;
    Image* picture = nullptr;
    Text* price = nullptr;
    // Parent of both the ad icon and the word "FREE", so one switch shows or hides the two
    // together.
    Image* badge = nullptr;
};

// One track's column: caption, the next step's picture on a soft tray, and the buy button with its
// price (or, when the step is offered for an advertisement, the ad badge in the price's place).
TrackWidgets BuildTrack(World& world, Transform& card, const char* buttonName, const char* caption, float x) {
    // x is the column's centre on the card. The columns at -245 and 245 are 490 apart and their
    // widest parts, the captions, measure 440, so 50 stay free between them. Object names are
    // derived from buttonName, which keeps them distinct in the two columns.
    TrackWidgets w;
    Label(world, std::string(buttonName) + "Caption", card, caption, 52, colors::kText, {x, 250}, {440, 70});
    kit::PanelParts tray = kit::MakePanel(world, std::string(buttonName) + "Tray", card, {x, 40}, {320, 300},
                                          Color::FromRGB24(0xFFE7C2));
    if (tray.background) tray.background->raycastTarget = false;
    // A first picture to give the image its size and place; it is the same for both tracks.
    w.picture = &kit::MakeIcon(world, std::string(buttonName) + "Image", tray.transform(), {0, 0},
                               kit::UpgradePicturePath(true, 0, false), 250);
    w.picture->raycastTarget = false;
    kit::ButtonStyle style;
    style.label = "$ 00.00k";  // the widest price: the label's box is sized from it
    style.icon = kit::sprites::kCoin;
    style.color = Color::white();  // the allow / prohibit pictures bring their own colours
    style.fontSize = 56;
    kit::ButtonParts b = kit::MakeButton(world, buttonName, card, {x, -230}, {420, 170}, style);
    w.button = b.button;
    w.face = b.face;
    w.price = b.label;
    // The badge covers the face's content: an ad icon and "FREE".
    Image& badge = kit::MakeIcon(world, std::string(buttonName) + "ADImage", b.face->transform(), {-95, 8},
                                 kit::sprites::kAd, 100);
    badge.raycastTarget = false;
    Text& free = Label(world, "Free", badge.transform(), "FREE", 60, Color::white(), {165, 0}, {220, 90});
    kit::ShadowText(free, 0.35f);
    w.badge = &badge;
    // A column starts by showing its price; the badge is switched on only for an advertisement
    // offer.
    badge.sceneObject().SetActive(false);
    return w;
}

SceneObject& BuildUpGradePanel(World& world, Transform* parent) {
    // No canvas group on the root: the panel manager's fade must not hide it (it opens while every
    // other panel is faded out). Its content has a group of its own for the purchase show.
    auto& p = Root<UpGradePanel>(world, parent, "UpGradePanel");
    RectTransform& content = UI::CreateRect(world, "Content", p.transform());
    content.Stretch();
    // Fading this group changes the content alone, while the root and its script stay active.
    p.content = &content.sceneObject().AddComponent<CanvasGroup>();
    // The lower half of the screen: the room stays in view above it, so a purchase shows there.
    kit::PanelParts card = kit::MakePanel(world, "Card", content.transform(), {0, -480}, {1000, 860});
    Label(world, "Title", card.transform(), "SHOP UPGRADES", 64, colors::kText, {-40, 355}, {760, 90});
    TrackWidgets furniture = BuildTrack(world, card.transform(), "FurnitureButton", "Furniture", -245);
    TrackWidgets deco = BuildTrack(world, card.transform(), "DecoButton", "Decoration", 245);
    // The column structs end with this function, so each pointer is copied into the script.
    // Furniture and decoration are parallel sets; a widget added to one is needed in the other
    // too.
    p.furnitureButton = furniture.button;
    p.furnitureFace = furniture.face;
    p.furnitureImage = furniture.picture;
    p.furnitureText = furniture.price;
    p.furnitureADImage = furniture.badge;
    p.decoButton = deco.button;
    p.decoFace = deco.face;
    p.decoImage = deco.picture;
    p.decoText = deco.price;
    p.decoADImage = deco.badge;
    kit::ButtonStyle back;
    back.icon = kit::sprites::kClose;
    back.color = Color::FromRGB24(0x546E7A);
    back.round = true;
    // The button covers x = 365 to 495 on the card. The title is shifted to x = -40 so that its
    // box ends at 340 and stays clear of it.
    p.backButton =
        kit::MakeButton(world, "BackButton", card.transform(), {430, 360}, {130, 130}, back).button;
    // The list index is the step's level, starting at 0. The plain list and the _H list are filled
    // in the same pass, so one index is valid in both and names the same step; an entry left out
    // of one would shift the pictures after it.
    for (int level = 0; level < kit::kFurnitureSteps; ++level) {
        p.furnitureSprites.push_back(kit::LoadSprite(world, kit::UpgradePicturePath(true, level, false)));
        p.furnitureSprites_H.push_back(kit::LoadSprite(world, kit::UpgradePicturePath(true, level, true)));
    }
    for (int level = 0; level < kit::kDecoSteps; ++level) {
        p.decoSprites.push_back(kit::LoadSprite(world, kit::UpgradePicturePath(false, level, false)));
        p.decoSprites_H.push_back(kit::LoadSprite(world, kit::UpgradePicturePath(false, level, true)));
    }
    p.allowSprite = kit::LoadSprite(world, kit::sprites::kButtonAllow);
    p.prohibitSprite = kit::LoadSprite(world, kit::sprites::kButtonProhibit);
    return p.sceneObject();
}

// --- shop manager ------------------------------------------------------------------------------

SceneObject& BuildShopManagerPanel(World& world, Transform* parent) {
    auto& p = Root<ShopManagerPanel>(world, parent, "ShopManagerPanel");
    // Unlike the upgrade panel, this one has its group on the root, so a fade takes in the dimmed
    // backdrop as well as the card.
    p.canvasGroup = &p.sceneObject().AddComponent<CanvasGroup>();
    // Created before the card and therefore drawn behind it. The size given here is replaced by
    // the stretch below, which fits the backdrop to any screen shape.
    Image& dim = UI::CreateImage(world, "Dim", p.transform(), {0, 0}, {1080, 1920}, Color{0, 0, 0, 0.45f});
    RectOf(dim.sceneObject()).Stretch();
    kit::PanelParts card = kit::MakePanel(world, "Card", p.transform(), {0, 60}, {900, 1020});
    Label(world, "Title", card.transform(), "HIRE A MANAGER", 66, colors::kText, {0, 420}, {820, 90});
    kit::MakeIcon(world, "Jar", card.transform(), {0, 225}, kit::sprites::kManagerJar, 260).raycastTarget =
        false;
    Label(world, "JarCaption", card.transform(), "In the jar now", 40, colors::kText, {0, 70}, {600, 60},
          false);
    // The amount in the jar. "$0" is only the starting text, and the explanation below it starts
    // empty.
    p.flagText = &Label(world, "FlagText", card.transform(), "$0", 84, colors::kAccept, {0, 5}, {700, 100});
    p.contentText =
        &Label(world, "ContentText", card.transform(), "", 40, colors::kText, {0, -120}, {820, 170}, false);
    kit::ButtonStyle hire;
    hire.label = "HIRE";
    hire.icon = kit::sprites::kAd;
    hire.color = colors::kAdPurple;
    hire.fontSize = 66;
    p.adButton = kit::MakeButton(world, "HireButton", card.transform(), {0, -300}, {600, 170}, hire).button;
    kit::ButtonStyle no;
    no.label = "NO, THANKS";
    no.color = Color::FromRGB24(0x90A4AE);
    no.fontSize = 48;
    // The refusing button is the field noButton but the object "CloseButton", so a search by name
    // needs the latter.
    p.noButton = kit::MakeButton(world, "CloseButton", card.transform(), {0, -440}, {460, 120}, no).button;
    return p.sceneObject();
}

}  // namespace

// Registers the two builders under their panel names; the panels themselves are made later.
// RegisterShopPanels does not call this, so start-up code needs both calls.
void RegisterUpgradePanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    panel_layout::RegisterPanel(assets, PanelName::UpGradePanel, BuildUpGradePanel);
    panel_layout::RegisterPanel(assets, PanelName::ShopManagerPanel, BuildShopManagerPanel);
}

}  // namespace af
