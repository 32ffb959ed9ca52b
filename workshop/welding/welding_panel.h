#pragma once
// The welding panel: a hint to drag the broken parts back, and Next once the gun has finished.
#include "framework/ui/ui_base.h"
#include "platform/core/object.h"

namespace af {

class Button;
class SceneObject;

class WeldingPanel : public UIBase {
public:
    Ref<Button> nextButton;
    Ref<SceneObject> hint;  // "drag the parts back", hidden with Next

    void Init() override;
    void Show() override;
    void Hide() override;

    void ShowNextButton();

private:
    bool subscribed_ = false;
};

}  // namespace af
