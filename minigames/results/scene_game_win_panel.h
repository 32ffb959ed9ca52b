#pragma once
// The panel every won mini-game opens. It grows in after a short pause, credits the fixed prize once
// (1.8 s after opening), then shows its next button; next plays an interstitial and returns the
// player to the saved scene (after a shop day, the workshop).
#include <string>

#include "framework/ui/ui_base.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace af {

class Button;
class Text;
class Transform;

class Scene_GameWinPanel : public UIBase {
public:
    static constexpr int kPrize = 500;
    static constexpr const char* kAdPlacement = "MiniGame";
    static constexpr float kGrowDelaySeconds = 1.5f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kShineDegreesPerSecond = -90.0f;

    Ref<Button> nextButton;
    Ref<Text> moneyText;
    Ref<Transform> radialShineImage;
    int moneyNumber = kPrize;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    void NexyButton();

private:
    void CreditPrize();

    Sequence showSequence_;
    bool credited_ = false;  // this opening's prize is paid
    bool leaving_ = false;   // next was pressed; a second press must not load twice
};

}  // namespace af
