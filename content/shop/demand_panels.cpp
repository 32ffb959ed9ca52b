/*
 * Builds the widget trees of two shop panels and registers the builders as their prefabs. Root
 * makes the inactive panel object with its behaviour; the builders then hang labels, images and
 * buttons below it and store pointers to them in the behaviour's public fields. The demand panel
 * is three full-size sub-panels under one root, the special order a single card with two buttons
 * beneath. No click handler is attached here, and the value texts start empty or at zero.
 */
#include "content/shop/demand_panels.h"

#include <string>

#include "content/shop/panel_layout.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "shop/panels/ant_demand_panel.h"
#include "shop/panels/special_npc_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;
using namespace panel_layout;

const Color kSlate = Color::FromRGB24(0x546E7A);

// The sub-panels made with this cover the same area and none is deactivated here, so showing one
// at a time is left to the code that drives the panel.
RectTransform& SubPanel(World& world, const char* name, Transform& parent) {
    RectTransform& rect = UI::CreateRect(world, name, parent);
    rect.Stretch();
    return rect;
}

// One "caption: value" row of a dark info card; returns the value label.
Text& InfoRow(World& world, Transform& card, const std::string& name, const std::string& caption, float y) {
    // The two boxes meet without overlapping: the caption spans x -410 to -30 and the value -30 to
    // 410, inside the 940-wide card's -470 to 470.
    Text& c = Label(world, name + "Caption", card, caption, 46, Color{1, 1, 1, 0.75f}, {-220, y}, {380, 70});
    c.alignment = TextAnchor::MiddleLeft;
    Text& v = Label(world, name, card, "", 50, Color::white(), {190, y}, {440, 70});
    v.alignment = TextAnchor::MiddleRight;
    return v;
}

// Sub-panel 1: the wish in a speech bubble, and the two answers.
void BuildWish(World& world, AntDemandPanel& p, Transform& root) {
    RectTransform& sub = SubPanel(world, "DemandPanel", root);
    p.demandPanel = &sub.transform();
    kit::BubbleParts bubble = kit::MakeBubble(world, "Bubble", sub.transform(), {-20, 420}, {820, 400},
                                              kit::TailSide::Bottom, 0.3f);
    p.pleaseText = &Label(world, "PleaseText", bubble.transform(), "I want a piece this rare:", 46,
                          colors::kText, {0, 110}, {760, 80});
    p.titreImage = &kit::MakeBadge(world, "TitreImage", bubble.transform(), {0, -40}, AntArtLevel::Common,
                                   AntDemandPanel::kBadgeScale);
    p.titreImage->raycastTarget = false;
    // Pushed from Common to Legendary, so indices 0, 1 and 2 follow rising rarity; code that picks
    // a sprite by position depends on this order.
    for (AntArtLevel level : {AntArtLevel::Common, AntArtLevel::Rare, AntArtLevel::Legendary})
        p.titreSprite.push_back(kit::LoadSprite(world, kit::BadgePath(level)));
    // Both answers take the same rectangle, so only one of them may be active at a time; nothing
    // here hides either.
    p.yesButton = &KitButton(world, "YesButton", sub.transform(), {0, 110}, {600, 170},
                             Style("YES, THIS ONE!", colors::kAccept, 60));
    p.noButton = &KitButton(world, "NoButton", sub.transform(), {0, 110}, {600, 170},
                            Style("CHECK STOCK", colors::kOrange, 60));
    // Look the caption up before renaming it: ButtonLabel searches for a child called "Text", so
    // after the rename it no longer finds this one.
    p.noButtonText = ButtonLabel(*p.noButton);
    if (p.noButtonText) p.noButtonText->sceneObject().SetName("NoButtonText");
}

// Sub-panel 2: nothing on display fits.
void BuildNothingFits(World& world, AntDemandPanel& p, Transform& root) {
    RectTransform& sub = SubPanel(world, "NotHaveDemandPanel", root);
    p.notHaveDemandPanel = &sub.transform();
    kit::PanelParts card = kit::MakePanel(world, "Card", sub.transform(), {0, 300}, {900, 640});
    Label(world, "Title", card.transform(), "Nothing fits...", 64, colors::kText, {0, 230}, {820, 90});
    Label(world, "Body", card.transform(), "Cast one just for this customer?", 42, colors::kText, {0, 150},
          {820, 70});
    Button& getAnt = KitButton(world, "GetAntButton", card.transform(), {0, 0}, {640, 210},
                               Style("GIVE IT!", colors::kAdPurple, 46, kit::sprites::kAd));
    p.notHaveDemandGetAntButton = &getAnt;
    p.getAntText = ButtonLabel(getAnt);
    if (p.getAntText) p.getAntText->sceneObject().SetName("GetAntText");
    p.notHaveDemandNextNpcButton = &KitButton(world, "SendAwayButton", card.transform(), {0, -200},
                                              {560, 150}, Style("NEXT CUSTOMER", colors::kRefuse, 54));
}

// Sub-panel 3: the display, one piece at a time, while the camera shows it.
void BuildBrowse(World& world, AntDemandPanel& p, Transform& root) {
    RectTransform& sub = SubPanel(world, "SelectAntArtPanel", root);
    p.selectAntArtPanel = &sub.transform();
    Transform& t = sub.transform();
    Label(world, "Title", t, "FIND A MATCH", 72, Color::white(), {0, 800}, {800, 110}, true);
    const CountLabels counts = PieceCount(world, "Select", t);
    p.countText = counts.count;
    p.listCountText = counts.of;
    p.selectUpButton = &KitButton(world, "SelectUpButton", t, {-420, 60}, {170, 170},
                                  RoundIcon(kit::sprites::kBack, kSlate));
    // The mirroring below flips the whole button, which works because RoundIcon gives it no
    // caption that would read backwards.
    p.selectDownButton = &KitButton(world, "SelectDownButton", t, {420, 60}, {170, 170},
                                    RoundIcon(kit::sprites::kBack, kSlate));
    p.selectDownButton->transform().SetLocalScale({-1, 1, 1});  // the back arrow, mirrored: next
    kit::PanelParts card = kit::MakePanel(world, "InfoCard", t, {0, -440}, {940, 380}, colors::kPanelDark);
    if (card.background) card.background->raycastTarget = false;
    // Rows are 80 apart and 70 tall, leaving a gap of 10; the outer ones reach 155 from the
    // centre, within the card's half height of 190.
    p.colorText = &InfoRow(world, card.transform(), "ColorText", "Material", 120);
    p.titreText = &InfoRow(world, card.transform(), "TitreText", "Rarity", 40);
    p.qualityText = &InfoRow(world, card.transform(), "QualityText", "Condition", -40);
    p.estValueText = &InfoRow(world, card.transform(), "EstValueText", "Est. value", -120);
    p.selectAntArtButton = &KitButton(world, "SelectAntArtButton", t, {0, -780}, {620, 190},
                                      Style("GIVE THIS ONE", colors::kAccept, 64));
}

SceneObject& BuildAntDemandPanel(World& world, Transform* parent) {
    // No fading group: it stays up while the camera shows the display and the rest is faded.
    auto& p = Root<AntDemandPanel>(world, parent, "AntDemandPanel", false);
    BuildWish(world, p, p.transform());
    BuildNothingFits(world, p, p.transform());
    BuildBrowse(world, p, p.transform());
    return p.sceneObject();
}

// The commission pictures are read from the data tables once, while the panel is built, so the
// data model has to exist by then; without it the list stays empty. Null sites are skipped, which
// means a sprite's index equals its site's index only while the table has no null entry before it.
SceneObject& BuildSpecialNpcPanel(World& world, Transform* parent) {
    auto& p = Root<SpecialNpcPanel>(world, parent, "SpecialNpcPanel", true);
    Transform& root = p.transform();
    kit::PanelParts card = kit::MakePanel(world, "Card", root, {0, 90}, {920, 880});
    Label(world, "Title", card.transform(), "A SPECIAL ORDER", 68, colors::kAdPurple, {0, 360}, {840, 100});
    Label(world, "Ask", card.transform(), "Could you cast me this one?", 44, colors::kText, {0, 280},
          {840, 70});
    // Created before the picture and at the same centre, so it is drawn behind it; at 420 against
    // 340 it shows a rim of 40 on each side.
    Image& glow = kit::MakeIcon(world, "Glow", card.transform(), {0, 40}, kit::sprites::kGlow, 420);
    glow.raycastTarget = false;
    p.antImage = &kit::MakeIcon(world, "AntImage", card.transform(), {0, 40}, "Sprite/T Ant Art 001", 340);
    p.antImage->raycastTarget = false;
    // The pictures follow the order of the commissionable dig sites in the built-in tables.
    if (auto* data = ModelManager::GetModel<ModelAllData>())
        for (const auto& site : data->InitialLoadData().t_antHillDataList)
            if (site) p.antSprite.push_back(kit::LoadSprite(world, "Sprite/" + site->name));
    Label(world, "Reward", card.transform(), "Reward", 44, colors::kText, {0, -190}, {600, 70});
    kit::MoneyParts money =
        kit::MakeMoney(world, "RewardMoney", card.transform(), {0, -290}, {380, 120}, "0");
    p.moneyText = money.amount;
    if (money.amount) money.amount->sceneObject().SetName("RewardText");
    // The buttons hang from the root because they lie below the card, whose lower edge is at 90 -
    // 440 = -350. This one spans y -615 to -425 and the decline button -800 to -660.
    p.adButton = &KitButton(world, "AcceptOrderButton", root, {0, -520}, {760, 190},
                            Style("ACCEPT ORDER", colors::kAdPurple, 56, kit::sprites::kAd));
    p.nextButton =
        &KitButton(world, "DeclineButton", root, {0, -730}, {460, 140}, Style("NO, THANKS", kSlate, 52));
    return p.sceneObject();
}

}  // namespace

// Run this after the framework has registered its own panels, since RegisterPanel replaces
// whatever is under the path at that moment.
void RegisterDemandPanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    RegisterPanel(assets, PanelName::AntDemandPanel, BuildAntDemandPanel);
    RegisterPanel(assets, PanelName::SpecialNpcPanel, BuildSpecialNpcPanel);
}

}  // namespace af
