/*
 * Lays out the smelting screen in code and registers two builders by asset path: the whole panel,
 * and a single shelf button. The panel builder makes an inactive root, adds the SmeltPanel
 * component and hands it to the shelf and gauge builders, which create their views and write
 * pointers to them into it. The gauge view is then switched off, so the panel starts on its shelf.
 * The button grid is left empty here: the panel gets its parent object, cell size and column count
 * instead.
 */
#include "content/workshop/smelt_panels.h"

#include <string>

#include "framework/ui/kit/kit_sprites.h"
#include "framework/ui/kit/press_feedback.h"
#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "workshop/smelt/smelt_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;
namespace sprites = kit::sprites;

// A cell is 16 units larger than a card both ways, which leaves a gap between neighbours. Four
// columns take 4 * 230 = 920 of the grid's 940 width, and two rows take 520 of its 540 height, so
// a larger cell or a third row would overflow.
constexpr Vector2 kCell{230, 260};
constexpr Vector2 kCard{214, 244};

// Both anchors sit at the parent's centre, so `box` is the real size and `at` an offset from that
// centre. Raycasts are off so that the text does not swallow presses meant for what lies behind
// it.
Text& Label(World& world, const std::string& name, Transform& parent, const std::string& text, int size,
            Color color, Vector2 at, Vector2 box, bool shadow) {
    Text& t = kit::MakeLabel(world, name, parent, text, size, color);
    t.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.rectTransform().SetSizeDelta(box);
    t.rectTransform().SetAnchoredPosition(at);
    t.raycastTarget = false;
    if (shadow) kit::ShadowText(t);
    return t;
}

Image& Card(World& world, const std::string& name, Transform& parent, Vector2 size, Color color) {
    Image& card = UI::CreateImage(world, name, parent, {0, 0}, size, color);
    kit::SetSprite(card, sprites::kPanel);
    card.type = Image::Type::Sliced;
    return card;
}

// One shelf button: child 0 the picture, child 1 the lock (the picture dimmed, the price, a padlock).
SceneObject& BuildShelfButton(World& world, Transform* parent) {
    // Card needs a real transform to attach to, so without a parent a bare holder object is made.
    // The function still returns the button, not the holder.
    Transform* under = parent;
    if (!under) under = &world.CreateObject("Shelf").transform();
    Image& face = Card(world, "SmeltObjectItem", *under, kCard, Color::white());
    auto& button = face.sceneObject().AddComponent<Button>();
    button.target = Ref<Graphic>(&face);
    const std::string placeholder = kit::SmeltPicturePath("YiLaGuan");
    Image& picture = kit::MakeIcon(world, "Picture", face.transform(), {0, 6}, placeholder, 190);
    picture.raycastTarget = false;
    auto& feedback = face.sceneObject().AddComponent<PressFeedback>();
    feedback.face = Ref<Transform>(&picture.transform());

    // Created after the picture, so it becomes child 1 and covers the card at the same size. It
    // ignores raycasts, as do the pictures inside it, so a press on a locked card still lands on
    // the button's face.
    Image& lock = Card(world, "Lock", face.transform(), kCard, Color{0.24f, 0.16f, 0.12f, 0.78f});
    lock.raycastTarget = false;
    Image& dim = kit::MakeIcon(world, "Picture", lock.transform(), {0, 18}, placeholder, 150);
    dim.color = Color{0.45f, 0.45f, 0.45f, 0.6f};
    dim.raycastTarget = false;
    // Centred 88 below the middle and 64 high, the price spans -120 to -56, just inside the card's
    // lower edge at -122.
    RectTransform& price = UI::CreateRect(world, "Price", lock.transform(), {0, -88}, {210, 64});
    Label(world, "Text", price.transform(), "$ 0", 42, colors::kCoin, {0, 0}, {214, 64}, true);
    Image& padlock = kit::MakeIcon(world, "LockIcon", lock.transform(), {0, 40}, sprites::kLock, 96);
    padlock.raycastTarget = false;
    return face.sceneObject();
}

void BuildShelf(World& world, SmeltPanel& panel, Transform& root) {
    kit::PanelParts shelf = kit::MakePanel(world, "SelectPanel", root, {0, -540}, {1020, 720});
    panel.selectPanel = &shelf.root->sceneObject();
    // The title spans -470 to 290 and the count starts at 290, so widening either makes them
    // overlap.
    Label(world, "Title", shelf.transform(), "Pick 3 things to melt", 64, colors::kText, {-90, 290},
          {760, 100}, false);
    panel.objectCountText = &Label(world, "ObjectCount", shelf.transform(), "0/3", 64, colors::kOrange,
                                   {390, 290}, {200, 100}, false);
    RectTransform& base = UI::CreateRect(world, "SmeltObjectBase", shelf.transform(), {0, -50}, {940, 540});
    panel.smeltObjectBase = &base.transform();
    panel.cellSize = kCell;
    panel.columns = 4;
}

void BuildGauge(World& world, SmeltPanel& panel, Transform& root) {
    RectTransform& view = UI::CreateRect(world, "SmeltGaugePanel", root, {0, -520}, {900, 620});
    panel.smeltPanel = &view.sceneObject();
    // The helper takes a single size, but the dial is not square, so 0 is passed and the real 768
    // by 432 is set below.
    Image& dial = kit::MakeIcon(world, "Dial", view.transform(), {0, 40}, sprites::kGauge, 0);
    dial.raycastTarget = false;
    dial.rectTransform().SetSizeDelta({768, 432});
    // The needle turns about the dial's centre, on its bottom edge.
    Image& needle = UI::CreateImage(world, "Pointer", view.transform(), {0, 40 - 432 * 0.5f + 36}, {26, 300},
                                    Color::FromRGB24(0x3E2A20));
    // The position works out to 40 - 216 + 36 = -140. The pivot lies 6% up the 300 long needle, so
    // 18 units hang below the turning point and 282 reach above it. The hub repeats the same
    // position to cover the joint, so move both together.
    needle.rectTransform().SetPivot({0.5f, 0.06f});
    needle.raycastTarget = false;
    panel.pointer = &needle.transform();
    Image& hub = kit::MakeIcon(world, "Hub", view.transform(), {0, 40 - 432 * 0.5f + 36}, sprites::kDot, 70);
    hub.color = Color::FromRGB24(0x3E2A20);
    hub.raycastTarget = false;
    Label(world, "Hint", view.transform(), "Hold to melt!", 76, Color::white(), {40, -250}, {700, 120}, true);
    Image& finger = kit::MakeIcon(world, "Finger", view.transform(), {-300, -250}, sprites::kHold, 140);
    finger.raycastTarget = false;
}

SceneObject& BuildSmeltPanel(World& world, Transform* parent) {
    SceneObject& go = parent ? UI::CreateRect(world, "SmeltPanel", *parent).sceneObject()
                             : world.CreateObject("SmeltPanel");
    if (auto* rect = go.GetComponent<RectTransform>()) rect->Stretch();
    go.SetActive(false);
    auto& panel = go.AddComponent<SmeltPanel>();
    BuildShelf(world, panel, go.transform());
    BuildGauge(world, panel, go.transform());
    // Has to follow BuildGauge, which is what sets this pointer.
    panel.smeltPanel->SetActive(false);
    return go;
}

}  // namespace

void RegisterSmeltPanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    const std::string path = "UI/Panel/" + std::string(ToString(PanelName::SmeltPanel));
    assets.Unregister(path);
    assets.RegisterPrefab(path, BuildSmeltPanel);
    assets.Unregister("UI/Items/SmeltObjectItem");
    assets.RegisterPrefab("UI/Items/SmeltObjectItem", BuildShelfButton);
}

}  // namespace af
