#include "content/shop/shop_panels.h"

#include <string>

#include "content/shop/shop_assets.h"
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

constexpr Color Hex(uint32_t rgb, float a = 1) {
    Color c = Color::FromRGB24(rgb);
    c.a = a;
    return c;
}

const Color kAccept = Hex(0x43A047);
const Color kRefuse = Hex(0xE53935);
const Color kVideo = Hex(0x7E57C2);
const Color kCoin = Hex(0xFFC107);
const Color kWood = Hex(0xC69C6D);
const Color kInk = Hex(0x263238);

// The panel's root: stretched over the screen, its behaviour, and (for panels that fade with the
// rest) a canvas group.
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

Text& Label(World& world, const std::string& name, Transform& parent, const std::string& text, int size,
            Color color = Color::white(), Vector2 at = {}, Vector2 box = {0, 0}) {
    Text& t = UI::CreateText(world, name, parent, text, size);
    t.color = color;
    t.fontStyle = FontStyle::Bold;
    if (box.x > 0) t.rectTransform().SetSizeDelta(box);
    t.rectTransform().SetAnchoredPosition(at);
    return t;
}

Button& MakeButton(World& world, const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                   Color face, const std::string& caption, int fontSize = 56) {
    // A darker rim under the face reads as a chunky, pressable button.
    Image& rim = UI::CreateImage(world, name + "Rim", parent, at + Vector2{0, -10}, size, face * 0.7f);
    rim.color.a = 1;
    rim.raycastTarget = false;
    Button& b = UI::CreateButton(world, name, parent, at, size);
    if (auto* img = b.sceneObject().GetComponent<Image>()) img->color = face;
    Label(world, "Text", b.transform(), caption, fontSize);
    // The rim follows the button when it is shown, hidden or scaled.
    rim.transform().SetParent(&b.transform());
    rim.transform().SetAsFirstSibling();
    rim.rectTransform().SetAnchoredPosition({0, -10});
    rim.rectTransform().SetSizeDelta(size);
    return b;
}

Image& Card(World& world, const std::string& name, Transform& parent, Vector2 at, Vector2 size,
            Color color = Hex(0xF3E5D0)) {
    Image& shadow =
        UI::CreateImage(world, name + "Shadow", parent, at + Vector2{0, -14}, size, Hex(0x000000, 0.25f));
    shadow.raycastTarget = false;
    Image& card = UI::CreateImage(world, name, parent, at, size, color);
    shadow.transform().SetParent(&card.transform());
    shadow.transform().SetAsFirstSibling();
    shadow.rectTransform().SetAnchoredPosition({0, -14});
    shadow.rectTransform().SetSizeDelta(size);
    return card;
}

// --- main screen -------------------------------------------------------------------------------

SceneObject& BuildMainPanel(World& world, Transform* parent) {
    auto& p = Root<MainPanel>(world, parent, "MainPanel", true);
    Transform& root = p.transform();
    // Money, top left.
    Image& money = Card(world, "MoneyArea", root, {-300, 860}, {420, 110}, Hex(0x000000, 0.45f));
    Image& coin = UI::CreateImage(world, "Coin", money.transform(), {-160, 0}, {80, 80}, kCoin);
    coin.raycastTarget = false;
    p.moneyText = &Label(world, "MoneyText", money.transform(), "0", 60, Color::white(), {40, 0}, {300, 100});
    UI::CreateRect(world, "MoneyUpTarget", money.transform(), {40, -150}, {200, 60});
    p.moneyUpText =
        &Label(world, "MoneyUpText", money.transform(), "", 56, Color::white(), {40, -60}, {300, 80});
    p.moneyUpText->sceneObject().SetActive(false);
    RectTransform& fx = UI::CreateRect(world, "MoneyTransFX", root, {0, 0}, {10, 10});
    SceneObject& coins = world.CreateObject("MoneyFX", &fx.transform());
    auto& ps = coins.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    p.moneyTransFX = &fx;
    // Day and progress dots, top centre.
    p.dayText = &Label(world, "DayText", root, "DAY 1", 54, Color::white(), {120, 880}, {300, 80});
    RectTransform& dots = UI::CreateRect(world, "CustomerCount", root, {120, 815}, {300, 40});
    p.customerCountImage = &dots.sceneObject();
    for (int i = 0; i < 5; ++i) {
        Image& dot = UI::CreateImage(world, "Dot " + std::to_string(i), dots.transform(),
                                     {-120 + 60.0f * static_cast<float>(i), 0}, {36, 36}, Color::white());
        dot.raycastTarget = false;
        p.customerCountItem.emplace_back(&dot);
    }
    p.customerStartColor = kCoin;
    p.customerEndColor = Hex(0xFFFFFF, 0.45f);
    // Settings, top right, with its drawer.
    p.setUpButton = &MakeButton(world, "SetUpButton", root, {440, 860}, {130, 130}, Hex(0x546E7A), "=", 64);
    Image& drawer = UI::CreateImage(world, "SetupBase", root, {440, 560}, {150, 420}, Hex(0x37474F, 0.9f));
    drawer.type = Image::Type::Filled;
    drawer.fillMethod = Image::FillMethod::Vertical;
    drawer.fillOrigin = 1;
    p.setupBaseImage = &drawer;
    p.audioButton =
        &MakeButton(world, "AudioButton", drawer.transform(), {0, 120}, {120, 110}, kAccept, "SND", 36);
    p.vibrateButton =
        &MakeButton(world, "VibrateButton", drawer.transform(), {0, -10}, {120, 110}, kAccept, "VIB", 36);
    p.linkButton =
        &MakeButton(world, "LinkButton", drawer.transform(), {0, -140}, {120, 110}, Hex(0x90A4AE), "i", 48);
    p.audioSprite = {std::make_shared<Sprite>(Sprite{"ui/sound_off", {120, 110}}),
                     std::make_shared<Sprite>(Sprite{"ui/sound_on", {120, 110}})};
    p.vibrateSprite = {std::make_shared<Sprite>(Sprite{"ui/vibrate_off", {120, 110}}),
                       std::make_shared<Sprite>(Sprite{"ui/vibrate_on", {120, 110}})};
    // Shortcuts down the right edge.
    RectTransform& trophyArea = UI::CreateRect(world, "TrophyArea", root, {450, 380}, {140, 140});
    p.trophyButton =
        &MakeButton(world, "TrophyButton", trophyArea.transform(), {0, 0}, {130, 130}, kCoin, "$", 64);
    p.upgradeButton = &MakeButton(world, "UpgradeButton", root, {450, 220}, {130, 130}, kWood, "UP", 48);
    Image& red = UI::CreateImage(world, "RedDot", p.upgradeButton->transform(), {50, 50}, {36, 36}, kRefuse);
    red.raycastTarget = false;
    p.redDot_UpGrade = &red.sceneObject();
    p.shopManagerButton =
        &MakeButton(world, "ShopManagerButton", root, {450, 60}, {130, 130}, kVideo, "MGR", 40);
    p.shopManagerText = &Label(world, "ShopManagerText", p.shopManagerButton->transform(), "", 26,
                               Color::white(), {0, -90}, {260, 50});
    return p.sceneObject();
}

SceneObject& BuildGamePlayPanel(World& world, Transform* parent) {
    auto& p = Root<GamePlayPanel>(world, parent, "GamePlayPanel", true);
    Image& card = Card(world, "Card", p.transform(), {0, -520}, {820, 420});
    Label(world, "Title", card.transform(), "A new day awaits", 60, kInk, {0, 120}, {760, 90});
    p.playButton =
        &MakeButton(world, "PlayButton", card.transform(), {0, -60}, {520, 170}, kAccept, "PLAY", 80);
    return p.sceneObject();
}

// --- counter -----------------------------------------------------------------------------------

SceneObject& BuildCheckOutPanel(World& world, Transform* parent) {
    auto& p = Root<CheckOutPanel>(world, parent, "CheckOutPanel", true);
    Transform& root = p.transform();
    Image& bubble = Card(world, "BubbleImage", root, {-60, 330}, {760, 300}, Color::white());
    Image& tail = UI::CreateImage(world, "Tail", bubble.transform(), {-120, -170}, {70, 70}, Color::white());
    tail.transform().SetLocalEulerAngles({0, 0, 45});
    tail.raycastTarget = false;
    p.bubbleImage = &bubble.transform();
    RectTransform& first = UI::CreateRect(world, "PleaseItem_1", bubble.transform(), {}, {740, 280});
    Label(world, "Ask", first.transform(), "How about", 50, kInk, {0, 70}, {700, 70});
    p.moneyText_1 = &Label(world, "MoneyText_1", first.transform(), "$ 0", 96, kAccept, {0, -40}, {700, 120});
    RectTransform& second = UI::CreateRect(world, "PleaseItem_2", bubble.transform(), {}, {740, 280});
    Label(world, "Ask", second.transform(), "Then how about", 50, kInk, {0, 70}, {700, 70});
    p.moneyText_2 = &Label(world, "MoneyText_2", second.transform(), "$ 0", 96, kVideo, {0, -40}, {700, 120});
    second.sceneObject().SetActive(false);
    p.pleaseItem_1 = &first.sceneObject();
    p.pleaseItem_2 = &second.sceneObject();
    p.endText = &Label(world, "EndText", bubble.transform(), "", 64, kInk, {0, 0}, {720, 260});
    p.endText->sceneObject().SetActive(false);
    p.acceptButton =
        &MakeButton(world, "AcceptButton", root, {-230, -700}, {400, 170}, kAccept, "ACCEPT", 64);
    p.bargainButton =
        &MakeButton(world, "BargainButton", root, {230, -700}, {400, 170}, kVideo, "BARGAIN", 64);
    RectTransform& end = UI::CreateRect(world, "EndPanel", root, {0, -700}, {900, 200});
    p.hereyouGO =
        &MakeButton(world, "HereyouGoButton", end.transform(), {0, 0}, {640, 180}, kCoin, "HERE YOU GO!", 64);
    end.sceneObject().SetActive(false);
    p.endPanel = &end.sceneObject();
    return p.sceneObject();
}

SceneObject& BuildInputPricePanel(World& world, Transform* parent) {
    auto& p = Root<InputPricePanel>(world, parent, "InputPricePanel", false);
    p.inputLayerMask = LayerMask{1u << kInputPriceLayer};
    return p.sceneObject();
}

SceneObject& BuildSaleTitlePanel(World& world, Transform* parent) {
    auto& p = Root<SaleTitlePanel>(world, parent, "SaleTitlePanel", true);
    Image& banner =
        UI::CreateImage(world, "Banner", p.transform(), {0, 620}, {1000, 120}, Hex(0xE53935, 0.92f));
    banner.raycastTarget = false;
    p.SPECIAL_OFFER = &Label(world, "SPECIAL_OFFER", banner.transform(), "SPECIAL OFFER", 64).sceneObject();
    p.SALE_AS_HIGHER_PRICE =
        &Label(world, "SALE_AS_HIGHER_PRICE", banner.transform(), "SELL AT A HIGHER PRICE!", 58)
             .sceneObject();
    return p.sceneObject();
}

SceneObject& BuildSelectAntBasePanel(World& world, Transform* parent) {
    // No fading group: it stays up while the camera shows the stand and every other panel is faded.
    auto& p = Root<SelectAntBasePanel>(world, parent, "SelectAntBasePanel", false);
    Transform& root = p.transform();
    Label(world, "Title", root, "Choose a stand", 64, Color::white(), {0, 760}, {900, 100});
    p.leftButton = &MakeButton(world, "LeftButton", root, {-400, -640}, {160, 160}, Hex(0x546E7A), "<", 80);
    p.rightButton = &MakeButton(world, "RightButton", root, {400, -640}, {160, 160}, Hex(0x546E7A), ">", 80);
    p.selectButton = &MakeButton(world, "SelectButton", root, {0, -640}, {460, 170}, kAccept, "SELECT", 64);
    p.select_AD_Button =
        &MakeButton(world, "SelectADButton", root, {0, -640}, {460, 170}, kVideo, "UNLOCK (AD)", 56);
    return p.sceneObject();
}

SceneObject& BuildPayTaxesPanel(World& world, Transform* parent) {
    auto& p = Root<PayTaxesPanel>(world, parent, "PayTaxesPanel", true);
    Image& card = Card(world, "Card", p.transform(), {0, 0}, {860, 900});
    Label(world, "Title", card.transform(), "DAY COMPLETE", 72, kInk, {0, 340}, {800, 100});
    Label(world, "TaxCaption", card.transform(), "Taxes", 54, kInk, {0, 220}, {800, 80});
    p.offText = &Label(world, "OffText", card.transform(), "", 54, kRefuse, {0, 140}, {800, 80});
    p.moneyText = &Label(world, "MoneyText", card.transform(), "", 84, kRefuse, {0, 40}, {800, 110});
    p.afterTaxEarnText =
        &Label(world, "AfterTaxEarnText", card.transform(), "", 48, kInk, {0, -70}, {800, 80});
    p.adButton =
        &MakeButton(world, "TaxAdButton", card.transform(), {0, -200}, {600, 150}, kVideo, "NO TAX (AD)", 56);
    p.noButton = &MakeButton(world, "PayButton", card.transform(), {0, -360}, {600, 150}, kAccept, "PAY", 64);
    return p.sceneObject();
}

void Register(AssetRegistry& assets, PanelName name, PrefabBuilder build) {
    assets.RegisterPrefab("UI/Panel/" + std::string(ToString(name)), std::move(build));
}

}  // namespace

void RegisterShopPanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    Register(assets, PanelName::MainPanel, BuildMainPanel);
    Register(assets, PanelName::GamePlayPanel, BuildGamePlayPanel);
    Register(assets, PanelName::CheckOutPanel, BuildCheckOutPanel);
    Register(assets, PanelName::InputPricePanel, BuildInputPricePanel);
    Register(assets, PanelName::SaleTitlePanel, BuildSaleTitlePanel);
    Register(assets, PanelName::SelectAntBasePanel, BuildSelectAntBasePanel);
    Register(assets, PanelName::PayTaxesPanel, BuildPayTaxesPanel);
}

}  // namespace af
