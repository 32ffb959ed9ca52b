/*
 * Lays out the shop's panels in code and registers one builder function per panel name. A builder
 * makes the root with its panel script, adds the widgets under it, stores pointers to them in the
 * script's fields and returns the root object. Those fields tie the layout to the script, so a
 * widget that is moved or replaced must still be assigned to its field. Where several widgets
 * share one place on the screen, the layout sets which of them start hidden or leaves the choice
 * to the script.
 */
#include "content/shop/shop_panels.h"

#include <string>

#include "content/shop/demand_panels.h"
#include "content/shop/panel_layout.h"
#include "content/shop/shop_assets.h"
#include "content/shop/stock_panels.h"
#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_factory.h"
#include "shop/panels/check_out_panel.h"
#include "shop/panels/game_play_panel.h"
#include "shop/panels/input_price_panel.h"
#include "shop/panels/main_panel.h"
#include "shop/panels/pay_taxes_panel.h"
#include "shop/panels/sale_title_panel.h"
#include "shop/panels/select_ant_base_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;
using namespace panel_layout;

// --- main screen -------------------------------------------------------------------------------

SceneObject& BuildMainPanel(World& world, Transform* parent) {
    auto& p = Root<MainPanel>(world, parent, "MainPanel", true);
    Transform& root = p.transform();
    // Money, top left; the floating gain flies up to the money area's third child.
    kit::MoneyParts money = kit::MakeMoney(world, "MoneyArea", root, {-290, 850}, {440, 120}, "0");
    p.moneyText = money.amount;
    // Creation order matters here: the target is known by its place among the money area's
    // children, so a widget added before it would shift that place. The gain label below is
    // therefore created after it.
    UI::CreateRect(world, "MoneyUpTarget", money.root->transform(), {40, -170}, {200, 60});
    p.moneyUpText = &Label(world, "MoneyUpText", money.root->transform(), "", 60, Color::white(), {40, -80},
                           {320, 80}, true);
    // Hidden at first, as there is no gain to show yet.
    p.moneyUpText->sceneObject().SetActive(false);
    // The script gets this holder and not the particle system itself; the effect hangs below it
    // and moves along when the holder is moved.
    RectTransform& fx = UI::CreateRect(world, "MoneyTransFX", root, {0, 0}, {10, 10});
    auto& coins = world.CreateObject("MoneyFX", &fx.transform()).AddComponent<ParticleSystem>();
    // Without this the coins would burst as soon as the panel appears instead of when a gain is
    // shown.
    coins.playOnAwake = false;
    p.moneyTransFX = &fx;
    // Day and progress dots, top centre.
    p.dayText = &Label(world, "DayText", root, "DAY 1", 56, Color::white(), {110, 880}, {300, 80}, true);
    RectTransform& dots = UI::CreateRect(world, "CustomerCount", root, {110, 810}, {320, 44});
    p.customerCountImage = &dots.sceneObject();
    // Five dots, 60 apart and centred on the row: i = 0 gives x = -120, i = 2 gives 0 and i = 4
    // gives 120. They are 40 wide, which leaves gaps of 20. The list is filled from left to right,
    // so its index is the dot's place in the row.
    for (int i = 0; i < 5; ++i) {
        Image& dot = kit::MakeIcon(world, "Dot " + std::to_string(i), dots.transform(),
                                   {-120 + 60.0f * static_cast<float>(i), 0}, kit::sprites::kDot, 40);
        dot.raycastTarget = false;
        p.customerCountItem.emplace_back(&dot);
    }
    p.customerStartColor = colors::kCoin;
    p.customerEndColor = Color{1, 1, 1, 0.45f};
    // Settings, top right, with its drawer.
    p.setUpButton = &KitButton(world, "SetUpButton", root, {440, 850}, {140, 140},
                               RoundIcon(kit::sprites::kGear, Color::FromRGB24(0x546E7A)));
    // The drawer is 480 high around y = 530, so its top edge is at 770, just under the settings
    // button, whose lower edge is at 780. Its three buttons are children of the drawer and are
    // shown and hidden with it.
    Image& drawer = kit::MakeDrawer(world, "SetupBase", root, {440, 530}, {160, 480});
    p.setupBaseImage = &drawer;
    p.audioButton = &KitButton(world, "AudioButton", drawer.transform(), {0, 150}, {130, 130},
                               RoundIcon(kit::sprites::kSoundOn, colors::kBlue));
    p.vibrateButton = &KitButton(world, "VibrateButton", drawer.transform(), {0, 0}, {130, 130},
                                 RoundIcon(kit::sprites::kVibrationOn, colors::kBlue));
    p.linkButton = &KitButton(world, "LinkButton", drawer.transform(), {0, -150}, {130, 130},
                              RoundIcon(kit::sprites::kPrivacy, Color::FromRGB24(0x90A4AE)));
    // Off comes first and on second, in both this list and the vibration list: index 0 is the off
    // picture, index 1 the on picture. Swapping them would show the opposite state.
    p.audioSprite = {kit::LoadSprite(world, kit::sprites::kSoundOff),
                     kit::LoadSprite(world, kit::sprites::kSoundOn)};
    p.vibrateSprite = {kit::LoadSprite(world, kit::sprites::kVibrationOff),
                       kit::LoadSprite(world, kit::sprites::kVibrationOn)};
    // The switch buttons show their state on their icon.
    if (Transform* icon = p.audioButton->transform().FindDeep("Icon"))
        p.audioIcon = icon->sceneObject().GetComponent<Image>();
    if (Transform* icon = p.vibrateButton->transform().FindDeep("Icon"))
        p.vibrateIcon = icon->sceneObject().GetComponent<Image>();
    // Shortcuts down the right edge.
    RectTransform& trophyArea = UI::CreateRect(world, "TrophyArea", root, {450, 380}, {150, 150});
    p.trophyButton = &KitButton(world, "TrophyButton", trophyArea.transform(), {0, 0}, {140, 140},
                                RoundIcon(kit::sprites::kTrophy, colors::kCoin));
    p.upgradeButton = &KitButton(world, "UpgradeButton", root, {450, 210}, {140, 140},
                                 RoundIcon(kit::sprites::kUpgrade, colors::kWood));
    // The dot is a child of the upgrade button, so it follows the button. At (50, 50) with a size
    // of 40 it reaches 70, which is exactly the corner of the 140 wide button.
    Image& red =
        kit::MakeIcon(world, "RedDot", p.upgradeButton->transform(), {50, 50}, kit::sprites::kDot, 40);
    red.color = colors::kRefuse;
    // The dot lies over the button and must not catch the pointer in its place.
    red.raycastTarget = false;
    p.redDot_UpGrade = &red.sceneObject();
    p.shopManagerButton = &KitButton(world, "ShopManagerButton", root, {450, 40}, {140, 140},
                                     RoundIcon(kit::sprites::kManagerJar, colors::kAdPurple));
    // Hangs below the button: the label is 50 high around y = -95, so its top edge meets the
    // button's lower edge at -70.
    p.shopManagerText = &Label(world, "ShopManagerText", p.shopManagerButton->transform(), "", 28,
                               Color::white(), {0, -95}, {260, 50}, true);
    return p.sceneObject();
}

SceneObject& BuildGamePlayPanel(World& world, Transform* parent) {
    auto& p = Root<GamePlayPanel>(world, parent, "GamePlayPanel", true);
    // The card covers y = -740 to -300, the lower part of the screen, and leaves the middle open.
    kit::PanelParts card = kit::MakePanel(world, "Card", p.transform(), {0, -520}, {840, 440});
    Label(world, "Title", card.transform(), "A new day awaits", 60, colors::kText, {0, 120}, {760, 90});
    p.playButton = &KitButton(world, "PlayButton", card.transform(), {0, -60}, {540, 180},
                              Style("PLAY", colors::kAccept, 80, kit::sprites::kPlay));
    return p.sceneObject();
}

// --- counter -----------------------------------------------------------------------------------

SceneObject& BuildCheckOutPanel(World& world, Transform* parent) {
    auto& p = Root<CheckOutPanel>(world, parent, "CheckOutPanel", true);
    Transform& root = p.transform();
    // The bubble holds three alternative contents in the same place: the first offer, the second
    // offer and the closing words. Only the first starts active. Code that shows one of them has
    // to hide the other two, or the texts lie on top of each other.
    kit::BubbleParts bubble =
        kit::MakeBubble(world, "BubbleImage", root, {-40, 330}, {780, 320}, kit::TailSide::Bottom, 0.35f);
    p.bubbleImage = &bubble.transform();
    RectTransform& first = UI::CreateRect(world, "PleaseItem_1", bubble.transform(), {}, {760, 300});
    Label(world, "Ask", first.transform(), "How about", 50, colors::kText, {0, 80}, {700, 70});
    p.moneyText_1 =
        &Label(world, "MoneyText_1", first.transform(), "$ 0", 104, colors::kAccept, {0, -35}, {720, 130});
    RectTransform& second = UI::CreateRect(world, "PleaseItem_2", bubble.transform(), {}, {760, 300});
    Label(world, "Ask", second.transform(), "Then how about", 50, colors::kText, {0, 80}, {700, 70});
    p.moneyText_2 =
        &Label(world, "MoneyText_2", second.transform(), "$ 0", 104, colors::kAdPurple, {0, -35}, {720, 130});
    // Still assigned to its field below although inactive, so the script can bring it up without a
    // search by name.
    second.sceneObject().SetActive(false);
    p.pleaseItem_1 = &first.sceneObject();
    p.pleaseItem_2 = &second.sceneObject();
    p.endText = &Label(world, "EndText", bubble.transform(), "", 68, colors::kText, {0, 0}, {740, 280});
    p.endText->sceneObject().SetActive(false);
    // The two answers fill x = -450 to -30 and 30 to 450, the same strip that EndPanel takes with
    // its width of 900.
    p.acceptButton = &KitButton(world, "AcceptButton", root, {-240, -720}, {420, 180},
                                Style("ACCEPT", colors::kAccept, 68));
    p.bargainButton = &KitButton(world, "BargainButton", root, {240, -720}, {420, 180},
                                 Style("BARGAIN", colors::kOrange, 68));
    RectTransform& end = UI::CreateRect(world, "EndPanel", root, {0, -720}, {900, 200});
    p.hereyouGO = &KitButton(world, "HereyouGoButton", end.transform(), {0, 0}, {660, 190},
                             Style("HERE YOU GO!", colors::kCoin, 68, kit::sprites::kCoin));
    // Starts hidden because it covers both answer buttons; they have to go when it is shown.
    end.sceneObject().SetActive(false);
    p.endPanel = &end.sceneObject();
    return p.sceneObject();
}

SceneObject& BuildInputPricePanel(World& world, Transform* parent) {
    auto& p = Root<InputPricePanel>(world, parent, "InputPricePanel", false);
    // This panel has no widgets of its own: the keypad consists of objects in the scene, and the
    // mask limits the pointer test to their layer. Layer 9 gives the single bit 1 << 9 = 512. The
    // shared constant keeps mask and keys in step.
    p.inputLayerMask = LayerMask{1u << kInputPriceLayer};
    return p.sceneObject();
}

SceneObject& BuildSaleTitlePanel(World& world, Transform* parent) {
    auto& p = Root<SaleTitlePanel>(world, parent, "SaleTitlePanel", true);
    // The two ribbons over the counter, exactly one shown; the pointer goes through them.
    auto ribbon = [&](const char* name, const char* path) -> SceneObject& {
        Image& banner = kit::MakeIcon(world, name, p.transform(), {0, 640}, path);
        banner.raycastTarget = false;
        return banner.sceneObject();
    };
    p.SPECIAL_OFFER = &ribbon("SPECIAL_OFFER", kit::sprites::kBannerSpecialOffer);
    p.SALE_AS_HIGHER_PRICE = &ribbon("SALE_AS_HIGHER_PRICE", kit::sprites::kBannerHigherPrice);
    return p.sceneObject();
}

SceneObject& BuildSelectAntBasePanel(World& world, Transform* parent) {
    // No fading group: it stays up while the camera shows the stand and every other panel is faded.
    auto& p = Root<SelectAntBasePanel>(world, parent, "SelectAntBasePanel", false);
    Transform& root = p.transform();
    Label(world, "Title", root, "Choose a stand", 68, Color::white(), {0, 760}, {900, 100}, true);
    p.leftButton = &KitButton(world, "LeftButton", root, {-400, -640}, {170, 170},
                              RoundIcon(kit::sprites::kBack, Color::FromRGB24(0x546E7A)));
    p.rightButton = &KitButton(world, "RightButton", root, {400, -640}, {170, 170},
                               RoundIcon(kit::sprites::kBack, Color::FromRGB24(0x546E7A)));
    // Only the x scale is negated, so size and position stay those of the left button's twin.
    p.rightButton->transform().SetLocalScale({-1, 1, 1});  // the back arrow, mirrored
    // This button and the advertisement button below share the position (0, -640), so only one of
    // them should be active at a time. The wider one ends at x = 260 and the arrows begin at 315,
    // so either fits between them.
    p.selectButton =
        &KitButton(world, "SelectButton", root, {0, -640}, {460, 180}, Style("SELECT", colors::kAccept, 64));
    p.select_AD_Button = &KitButton(world, "SelectADButton", root, {0, -640}, {520, 180},
                                    Style("UNLOCK", colors::kAdPurple, 54, kit::sprites::kAd));
    return p.sceneObject();
}

SceneObject& BuildPayTaxesPanel(World& world, Transform* parent) {
    auto& p = Root<PayTaxesPanel>(world, parent, "PayTaxesPanel", true);
    kit::PanelParts card = kit::MakePanel(world, "Card", p.transform(), {0, 0}, {880, 940});
    Label(world, "Title", card.transform(), "DAY COMPLETE", 76, colors::kText, {0, 350}, {800, 100});
    Label(world, "TaxCaption", card.transform(), "Taxes", 54, colors::kText, {0, 230}, {800, 80});
    // The three value labels start empty and get their text from the panel's script. Their boxes
    // are fixed here, so longer texts have to fit into 800 units.
    p.offText = &Label(world, "OffText", card.transform(), "", 54, colors::kRefuse, {0, 150}, {800, 80});
    p.moneyText = &Label(world, "MoneyText", card.transform(), "", 88, colors::kRefuse, {0, 45}, {800, 110});
    p.afterTaxEarnText =
        &Label(world, "AfterTaxEarnText", card.transform(), "", 48, colors::kText, {0, -65}, {800, 80});
    // The two ways out of the panel. Field names and object names differ: adButton is the object
    // "TaxAdButton" that offers no tax, and noButton is "PayButton", which turns the advertisement
    // down and pays.
    p.adButton = &KitButton(world, "TaxAdButton", card.transform(), {0, -200}, {620, 160},
                            Style("NO TAX", colors::kAdPurple, 60, kit::sprites::kAd));
    p.noButton = &KitButton(world, "PayButton", card.transform(), {0, -370}, {620, 160},
                            Style("PAY", colors::kAccept, 64));
    return p.sceneObject();
}

}  // namespace

// Nothing is built here: the registry is only given the builder functions. The warehouse and
// demand panels register through their own calls below. The upgrade and manager panels are not
// part of this call; they have RegisterUpgradePanels.
void RegisterShopPanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    RegisterPanel(assets, PanelName::MainPanel, BuildMainPanel);
    RegisterPanel(assets, PanelName::GamePlayPanel, BuildGamePlayPanel);
    RegisterPanel(assets, PanelName::CheckOutPanel, BuildCheckOutPanel);
    RegisterPanel(assets, PanelName::InputPricePanel, BuildInputPricePanel);
    RegisterPanel(assets, PanelName::SaleTitlePanel, BuildSaleTitlePanel);
    RegisterPanel(assets, PanelName::SelectAntBasePanel, BuildSelectAntBasePanel);
    RegisterPanel(assets, PanelName::PayTaxesPanel, BuildPayTaxesPanel);
    RegisterStockPanels(world);
    RegisterDemandPanels(world);
}

}  // namespace af
