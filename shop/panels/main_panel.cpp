/*
 * Keeps the on-screen money, day, dots, switches and red dot in step with the stored model, and
 * turns button presses into messages or panels. Init wires the buttons and bus handlers; Show
 * redraws from the model at each opening and takes the stored money as the shown value. Code that
 * changes the money writes the model first and then fires ShowMoney, which animates the difference
 * between stored and shown. _moneyNumber is thus the baseline of the next animation, and
 * overwriting it early loses that difference. allData may be null, so the handlers that use it
 * test it first.
 */
#include "shop/panels/main_panel.h"

#include <cmath>
#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "data/money.h"
#include "framework/ads/game_analytics.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "framework/sound/sound_controller.h"
#include "framework/sound/sound_switches.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/browser/browser.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"
#include "shop/day/shop_calendar.h"
#include "shop/panels/money_text.h"
#include "shop/scene/shop_scene_main_script.h"
#include "shop/upgrade/shop_manager_controller.h"

#ifndef AF_PRIVACY_POLICY_URL
// Fallback only: a build that defines the macro itself supplies its own page.
#define AF_PRIVACY_POLICY_URL "https://antfoundry.example/privacy"
#endif

namespace af {
namespace {

// The second colour tag is left open on purpose; CollectLabel closes it after the amount.
constexpr const char* kCollectOpening = "<color=#FFFFFF><b>COLLECT:</b></color><color=#FFEE00>$";

}  // namespace

// Amounts below 1000 stay plain. Above, the value is held as whole hundredths of a thousand: 1234
// gives 123 and reads 1.23k, while 1995 rounds up to 200 and reads 2k.
std::string MainPanel::CollectLabel(int32_t m) {
    std::string amount;
    if (m < 1000) {
        amount = std::to_string(m);
    } else {
        // m / 1000 to two decimals, halves away from zero, in the shortest form: 1500 -> 1.5k.
        const int64_t hundredths = (static_cast<int64_t>(m) + 5) / 10;
        amount = std::to_string(hundredths / 100);
        int64_t frac = hundredths % 100;
        if (frac != 0) {
            amount += '.';
            // The tens digit is written even when it is 0, so 1050 (105 hundredths) reads 1.05k
            // and not 1.5k. A trailing 0 is dropped below.
            amount += static_cast<char>('0' + frac / 10);
            if (frac % 10 != 0) amount += static_cast<char>('0' + frac % 10);
        }
        amount += "k";
    }
    return kCollectOpening + amount + "</color>";
}

// Level 0 costs 1500, level 1 costs 2250 and level 3 costs 5062, the half of 5062.5 being cut off.
int32_t MainPanel::UpgradePrice(int32_t level) {
    return static_cast<int32_t>(1000.0 * std::pow(1.5, static_cast<double>(level) + 1.0));
}

void MainPanel::MoneyNumber(int32_t value) {
    _moneyNumber = value;
    if (moneyText) moneyText->SetText(FormatMoney(value));
}

bool MainPanel::IsAudio() const {
    // The namespace qualifier matters: a plain IsAudio() here would find this member and call
    // itself without end. IsVibrate needs it for the same reason.
    return af::IsAudio();
}
void MainPanel::IsAudio(bool on) {
    SetAudio(on);
}
bool MainPanel::IsVibrate() const {
    return af::IsVibrate();
}
void MainPanel::IsVibrate(bool on) {
    SetVibrate(on);
}

// The flag makes repeated calls harmless, so no handler is added twice. Removal builds each
// binding anew from the same object and method, so the two directions must go on using identical
// pairs; sharing one body keeps them matched.
void MainPanel::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    auto bus = [on](MsgManagerType key, const MsgCallback& cb) {
        on ? MsgManager::Add(key, cb) : MsgManager::Remove(key, cb);
    };
    bus(MsgManagerType::ShowMoney, MsgManager::Bind(this, &MainPanel::ShowMoney));
    bus(MsgManagerType::RefreshShopManagerMoney, MsgManager::Bind(this, &MainPanel::RefreshShopManagerMoney));
    bus(MsgManagerType::RedDot_UpGrade, MsgManager::Bind(this, &MainPanel::RedDot_UpGrade));
    auto shopInit = LogicCenter::Bind(this, &MainPanel::ShopInit);
    on ? LogicCenter::AddSend(LogicType_Send::ShopInit, shopInit)
       : LogicCenter::RemoveSend(LogicType_Send::ShopInit, shopInit);
}

void MainPanel::Init() {
    UIBase::Init();
    auto attach = [](const Ref<Button>& b, std::function<void()> fn) {
        if (b) b->onClick.AddListener(std::move(fn));
    };
    attach(setUpButton, [this] { SetUpButton(); });
    attach(audioButton, [this] { AudioButton(); });
    attach(vibrateButton, [this] { VibrateButton(); });
    attach(linkButton, [this] { LinkButton(); });
    attach(trophyButton, [this] { TrophyButton(); });
    attach(upgradeButton, [this] { UpGradeButton(); });
    attach(shopManagerButton, [this] { ShopManagerButton(); });
    if (moneyTransFX && moneyTransFX->transform().childCount() > 0)
        moneyFX = moneyTransFX->transform().GetChild(0)->sceneObject().GetComponent<ParticleSystem>();
    allData = ModelManager::GetModel<ModelAllData>();
    Subscribe(true);
    // The resting place is read before any flight has moved the text. ShowMoney puts the text back
    // here each time, so an interrupted flight does not shift the start of the next one.
    if (moneyUpText) moneyUpTextPos = moneyUpText->rectTransform().anchoredPosition();
    // The shop manager's jar runs from here for the rest of the app's run.
    ShopManagerController::Ensure(world(), true);
    ApplySwitchSprites();
    ApplySoundSwitches(SoundController::Find());
}

void MainPanel::OnDestroy() {
    // The handlers are bound to this object, so they must leave the bus before it goes.
    Subscribe(false);
}

void MainPanel::ApplySwitchSprites() {
    auto show = [](const Ref<Image>& icon, const Ref<Button>& button,
                   const std::shared_ptr<const Sprite>& sprite) {
        // The separate icon wins, then the button's own image. With neither, or with no sprite
        // set, the picture is left as it is.
        Image* img = icon ? icon.get() : button ? button->sceneObject().GetComponent<Image>() : nullptr;
        if (img && sprite) img->SetSprite(sprite);
    };
    show(audioIcon, audioButton, audioSprite[IsAudio() ? 1 : 0]);
    show(vibrateIcon, vibrateButton, vibrateSprite[IsVibrate() ? 1 : 0]);
}

void MainPanel::Show() {
    UIBase::Show();
    if (moneyFX) moneyFX->Stop();
    allData = ModelManager::GetModel<ModelAllData>();
    if (!allData) return;
    const ConfigMainData& main = allData->MainData();
    // Takes the stored amount as the new baseline without an animation, so a later ShowMoney shows
    // only what changed after this opening.
    MoneyNumber(main.money);
    if (dayText) dayText->SetText("DAY " + std::to_string(main.day));
    const bool shopDay = allData->ShopData().ShowAntDataListCount() > 0 && main.sceneName == "ShopScene";
    if (trophyButton)
        if (Transform* area = trophyButton->transform().parent()) area->sceneObject().SetActive(shopDay);
    if (customerCountImage) customerCountImage->SetActive(shopDay);
    isShowSetupImage = false;
    if (setupBaseImage) {
        // A fill still running would go on writing the amount after the reset below, so it is
        // stopped first. The flag is cleared as well, so the next press opens the drawer.
        Tweens::Kill(*setupBaseImage);
        setupBaseImage->SetFillAmount(0);
        setupBaseImage->sceneObject().SetActive(false);
    }
    // The switches are applied whenever the main screen comes up (each scene has its own player).
    ApplySwitchSprites();
    ApplySoundSwitches(SoundController::Find());
    RedDot_UpGrade();
}

void MainPanel::ShowMoney() {
    if (!allData) return;
    const int32_t money = allData->MainData().money;
    // With 1000 shown and 1500 stored the change is +500. The subtraction is done in 64 bits and
    // clamped, because two 32-bit amounts of opposite sign can lie further apart than 32 bits
    // hold.
    const int32_t change = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(money) - _moneyNumber, INT32_MIN, INT32_MAX));
    if (Text* up = moneyUpText.get()) {
        Tweens::Kill(up->transform());
        up->rectTransform().SetAnchoredPosition(moneyUpTextPos);
        up->SetText(change > 0 ? "<color=green>+" + std::to_string(change) + "</color>"
                               : "<color=red>" + std::to_string(change) + "</color>");
        up->sceneObject().SetActive(true);
        Transform* parent = up->transform().parent();
        if (parent && parent->childCount() > 2) {
            // The callback runs a second later, when the text may be gone, so it holds a Ref and
            // tests it rather than keeping the raw pointer.
            Ref<Text> ref = up;
            Tweens::Move(up->transform(), parent->GetChild(2)->position(), kMoneyFlySeconds)
                .OnComplete([ref] {
                    if (ref) ref->sceneObject().SetActive(false);
                });
        }
    }
    // Coins fly for gains only, and only gains are reported to analytics. Spending still gets the
    // floating text and the sound.
    if (change > 0) {
        if (RectTransform* fx = moneyTransFX.get()) {
            Tweens::Kill(fx->transform());
            fx->SetAnchoredPosition({0, 0});
            Vector3 local = fx->transform().localPosition();
            fx->transform().SetLocalPosition({local.x, local.y, 1});
            if (moneyFX) moneyFX->Play();
            // Without a money label the coins stay where they are, but the tween still runs its
            // second and then stops them.
            Vector3 target =
                moneyText ? moneyText->transform().position() + Vector3{0, 0, 1} : fx->transform().position();
            Ref<ParticleSystem> coins = moneyFX;
            Tweens::Move(fx->transform(), target, kMoneyFlySeconds).OnComplete([coins] {
                if (coins) coins->Stop();
            });
        }
        analytics::MoneyNumber(money, change);
    }
    // Must follow the computation of the change: it moves the baseline, and done earlier every
    // change would come out as 0.
    MoneyNumber(money);
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->bills_add_to_bar);
    RedDot_UpGrade();
}

void MainPanel::RedDot_UpGrade() {
    if (!redDot_UpGrade || !allData) return;
    const ConfigShopUpGradeData& up = allData->ShopUpGradeData();
    const ConfigInitialLoadData& tables = allData->InitialLoadData();
    if (up.furnitureLevel >= static_cast<int32_t>(tables.furnitureData.size()) ||
        up.decoLevel >= static_cast<int32_t>(tables.decoData.size())) {
        redDot_UpGrade->SetActive(false);
        return;
    }
    const int32_t money = allData->MainData().money;
    // One affordable upgrade is enough. With both levels at 0 the dot lights at 1500 and stays
    // dark at 1499.
    redDot_UpGrade->SetActive(money >= UpgradePrice(up.furnitureLevel) ||
                              money >= UpgradePrice(up.decoLevel));
}

void MainPanel::RefreshShopManagerMoney() {
    if (shopManagerText && allData)
        shopManagerText->SetText(CollectLabel(allData->MainData().shopManagerMoney));
}

// Dots from count onward are hidden; those up to and including position get the start colour. With
// count 4 and position 1, dots 0 and 1 have the start colour, 2 and 3 the end colour, and the rest
// are off.
void MainPanel::ShopInit(const std::shared_ptr<ShopInitDataClass>&) {
    if (!allData) return;
    const ProgressDots dots = ProgressDotsFor(allData->MainData().day, allData->MainData().shopCount);
    for (size_t i = 0; i < customerCountItem.size(); ++i) {
        Image* dot = customerCountItem[i].get();
        if (!dot) continue;
        const auto index = static_cast<int32_t>(i);
        dot->sceneObject().SetActive(index < dots.count);
        dot->color = index <= dots.position ? customerStartColor : customerEndColor;
    }
}

void MainPanel::SetUpButton() {
    isShowSetupImage = !isShowSetupImage;
    if (Image* drawer = setupBaseImage.get()) {
        Tweens::Kill(*drawer);
        if (isShowSetupImage) {
            // The object is switched on before the fill starts, while closing switches it off only
            // after the fill has reached 0, so both movements can be seen.
            drawer->sceneObject().SetActive(true);
            drawer->SetFillAmount(0);
            Tweens::Fill(*drawer, 1, kDrawerSeconds);
        } else {
            Ref<Image> ref = drawer;
            Tweens::Sequence()
                .Append(Tweens::Fill(*drawer, 0, kDrawerSeconds))
                .AppendCallback([ref] {
                    if (ref) ref->sceneObject().SetActive(false);
                })
                .SetLink(*this);
        }
    }
    ButtonFeedback();
}

void MainPanel::AudioButton() {
    ButtonFeedback();
    IsAudio(!IsAudio());
    ApplySwitchSprites();
    ApplySoundSwitches(SoundController::Find());
}

void MainPanel::VibrateButton() {
    // The confirming pulse comes first, so switching vibration off still gives one.
    ButtonFeedback();
    IsVibrate(!IsVibrate());
    ApplySwitchSprites();
    ApplySoundSwitches(SoundController::Find());
}

void MainPanel::LinkButton() {
    ButtonFeedback();
    browser::OpenURL(AF_PRIVACY_POLICY_URL);
}

void MainPanel::TrophyButton() {
    ButtonFeedback();
    // Stops only when a shop script exists and has no customer type. In a scene without that
    // script the message is still sent.
    if (auto* shop = world().FindObjectOfType<ShopSceneMainScript>(); shop && !shop->GetNpcType()) return;
    MsgManager::Invoke(MsgManagerType::OpenStockPanel);
}

void MainPanel::UpGradeButton() {
    ButtonFeedback();
    UIManager& ui = Singleton<UIManager>::Instance();
    ui.HideCanvasGroup();
    ui.OpenUI(PanelName::UpGradePanel);
}

void MainPanel::ShopManagerButton() {
    ButtonFeedback();
    if (!allData) return;
    ConfigMainData& main = allData->MainData();
    if (!main.isShopManager) {
        Singleton<UIManager>::Instance().OpenUI(PanelName::ShopManagerPanel);
        return;
    }
    // An empty jar ends here, so no ShowMoney is fired for a change of nothing.
    if (main.shopManagerMoney <= 0) return;
    // The sum stops at the limit instead of wrapping. Both stored amounts are settled before
    // ShowMoney is fired, because its handler reads the model at once to work out the gain.
    main.money = SaturatingAdd(main.money, main.shopManagerMoney);
    main.shopManagerMoney = 0;
    if (shopManagerText) shopManagerText->SetText(CollectLabel(0));
    MsgManager::Invoke(MsgManagerType::ShowMoney);
}

}  // namespace af
