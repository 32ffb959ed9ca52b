#pragma once
// The heads-up display every play scene opens: money with its gain animation, the day, the shop
// day's progress dots, a settings drawer (sound, vibration, privacy page) and the shortcuts to the
// stock (trophy), the upgrades and the shop manager.
//
// The money shown follows the stored money only through ShowMoney, which every change of
// ConfigMainData.money fires. The progress dots change only when a shop day starts (ShopInit).
// The references are set by the panel's layout.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/logic/logic_types.h"
#include "framework/ui/ui_base.h"
#include "platform/assets/sprite.h"
#include "platform/core/scene_object.h"
#include "platform/math/vector.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace af {

class ModelAllData;
class ParticleSystem;

class MainPanel : public UIBase {
public:
    static constexpr float kDrawerSeconds = 0.3f;
    static constexpr float kMoneyFlySeconds = 1.0f;

    // --- layout ---
    Ref<Button> setUpButton;
    Ref<Button> trophyButton;  // its parent object is the trophy area
    Ref<Button> upgradeButton;
    Ref<Button> shopManagerButton;
    Ref<Image> setupBaseImage;  // the drawer, a filled image
    Ref<Button> audioButton;
    Ref<Button> vibrateButton;
    Ref<Button> linkButton;
    Ref<SceneObject> customerCountImage;  // the strip of progress dots
    std::vector<Ref<Image>> customerCountItem;
    Color customerStartColor = Color::white();
    Color customerEndColor = Color::gray();
    Ref<SceneObject> redDot_UpGrade;
    Ref<Text> shopManagerText;
    Ref<Text> dayText;
    Ref<Text> moneyText;
    Ref<Text> moneyUpText;  // its parent's third child is where the floating text flies
    Ref<RectTransform> moneyTransFX;
    std::array<std::shared_ptr<const Sprite>, 2> audioSprite;    // 0 off, 1 on
    std::array<std::shared_ptr<const Sprite>, 2> vibrateSprite;  // 0 off, 1 on
    // The images that show the switches' sprites (a button's icon); the button's own image if unset.
    Ref<Image> audioIcon, vibrateIcon;
    // --- state ---
    Ref<ParticleSystem> moneyFX;  // the first child of moneyTransFX
    Vector2 moneyUpTextPos;
    ModelAllData* allData = nullptr;
    bool isShowSetupImage = false;

    int32_t MoneyNumber() const { return _moneyNumber; }
    // Stores the value and writes the money label ("0,000" from 1000 on).
    void MoneyNumber(int32_t value);
    bool IsAudio() const;
    void IsAudio(bool on);
    bool IsVibrate() const;
    void IsVibrate(bool on);

    void Init() override;
    void Show() override;
    void OnDestroy() override;

    void ShowMoney();
    void RefreshShopManagerMoney();
    void RedDot_UpGrade();
    void ShopInit(const std::shared_ptr<ShopInitDataClass>& data);

    void SetUpButton();
    void AudioButton();
    void VibrateButton();
    void LinkButton();
    void TrophyButton();
    void UpGradeButton();
    void ShopManagerButton();

    // The collect label of the shop manager for m collected ("$999", "$1.5k", "$2k").
    static std::string CollectLabel(int32_t m);
    // Next upgrade price at `level`: the integer part of 1000 x 1.5^(level + 1).
    static int32_t UpgradePrice(int32_t level);

private:
    void Subscribe(bool on);
    void ApplySwitchSprites();

    int32_t _moneyNumber = 0;
    bool subscribed_ = false;
};

}  // namespace af
