#pragma once
// The pour's panel: a hint to hold a finger on the scene (`hideImage`, which lets the pointer
// through to the scene), a bar for how much metal has run, and Next once the pour is done.
#include "framework/ui/ui_base.h"
#include "platform/core/scene_object.h"

namespace af {

class Button;
class Slider;

class PouringPanel : public UIBase {
public:
    Ref<SceneObject> hideImage;
    Ref<Button> nextButton;
    Ref<Slider> uoSlider;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void PouringPanelUpSlider(float value);
    void PouringPanelNextButton();

private:
    void Subscribe(bool on);
    void NextButton();

    bool subscribed_ = false;
    bool leaving_ = false;
};

}  // namespace af
