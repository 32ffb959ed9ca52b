#pragma once
// The panel after the scale settles: how close the player is to unlocking the next smelt object (a
// bar that fills from the last piece's mark to this one's, the object's picture, its percentage),
// then Next. The object unlocks when the bar fills; every object unlocked: no bar, Next at once.
// Next shows the "Measure" interstitial and then raises MeasurePanelNext.
//
// Children used: the figures line, the bar's fill image "sliderImage" (Filled), its label, the picture,
// "NextButton"; the bar's grandparent is the whole progress widget (hidden when nothing is left to unlock).
#include "framework/ui/ui_base.h"
#include "platform/core/object.h"

namespace af {

class Button;
class Image;
class ModelAllData;
class Text;

class MeasurePanel : public UIBase {
public:
    static constexpr const char* kAdPlacement = "Measure";

    Ref<Image> sliderImage;
    Ref<Text> sliderText;
    Ref<Image> showImage;
    Ref<Button> nextButton;
    Ref<Text> figuresText;  // the piece's height, weight and estimated price, one line
    ModelAllData* allData = nullptr;
    bool isNumPlus = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;

private:
    void ShowBar();
    void ShowFigures();
    void ShowNext(bool shown);
    void Next();

    int nextIndex_ = -1;
    bool leaving_ = false;
};

}  // namespace af
