#pragma once
// The panel every lost mini-game opens: a three-step countdown (digits shown from sprite 2 down to
// 0) during which a rewarded advertisement lets the player continue, then a decline button. Both ways
// reload the running mini-game, so a mini-game is only left by winning it.
#include <memory>
#include <vector>

#include "framework/ui/ui_base.h"
#include "platform/assets/sprite.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"
#include "platform/tween/tween.h"

namespace af {

class Button;
class Image;
class Transform;

class Scene_GameOverPanel : public UIBase {
public:
    static constexpr const char* kAdPlacementPrefix = "GameOver:";
    static constexpr float kGrowDelaySeconds = 1.5f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kDigitSeconds = 0.9f;
    static constexpr float kShineDegreesPerSecond = -90.0f;

    Ref<Transform> tryAgain;
    Ref<Transform> radialShineImage;
    Ref<Image> numberImage;
    Ref<Button> coutinueButton;
    Ref<Button> noThanksButton;
    // Index 0, 1, 2: the digits shown last, second and first.
    std::vector<std::shared_ptr<const Sprite>> numberSprites;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    void CoutinueButton();
    void NoThanksButton();

private:
    void Countdown();
    void EndCountdown();
    void ReloadScene();

    Sequence showSequence_;
    Vector3 tryAgainPosition_;  // where the caption starts on every opening
    Vector3 tryAgainScale_{1, 1, 1};
    bool leaving_ = false;
};

}  // namespace af
