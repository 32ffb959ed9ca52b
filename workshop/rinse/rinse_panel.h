#pragma once
// The rinsing panel: a progress bar while the player washes, Next when the cast is clean, and the
// broken-piece notice when a part broke off (the piece shown without its parts, red where they were,
// with "weld it" for a rewarded advertisement and a Next that carries on with the broken piece, which
// only appears after a moment so the player reads the notice first).
//
// The broken piece is shown in the scene, at the object "ShowAntPosition" (its position, rotation and
// scale) and under it, in front of the rinsing camera; the object is shown with the notice.
#include <string>

#include "framework/ui/ui_base.h"
#include "platform/core/scene_object.h"
#include "platform/math/geometry.h"

namespace af {

class Button;
class Slider;

class RinsePanel : public UIBase {
public:
    static constexpr float kBarSpeed = 10;  // bar units per second towards its target
    static constexpr float kNoticeDelaySeconds = 0.5f;
    static constexpr float kBadNextDelaySeconds = 2;
    static constexpr float kBadNextGrowSeconds = 0.3f;
    static constexpr const char* kShowAntPosition = "ShowAntPosition";

    Ref<SceneObject> hideImage;  // the "drag to rinse" hint
    Ref<Button> nextButton;
    Ref<Slider> upSlider;
    Ref<SceneObject> badPanel;
    Ref<Button> badAdButton;
    Ref<Button> badNextButton;
    Color showAntColor{0.9f, 0.1f, 0.1f, 1};  // tint of the scars where parts broke off
    float sliderValue = 0;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    void UpSlider(float value);
    void NextButton();
    void Bad(std::string antName);

private:
    void ShowNotice(const std::string& antName);
    void OnNext();
    void OnBadAd();
    void OnBadNext();

    Ref<SceneObject> shownAnt_;
    bool subscribed_ = false;
};

}  // namespace af
