#pragma once
// The excavation panel: a bar that fills with the seconds of digging (times the ant hill's level, so
// every hill completes after four seconds), the three rarity titles along it revealed one by one as
// the bar passes 4, 8 and 12, a "hold to dig" hint while digging, and Next once the bar is full. At
// the end the hill's own title (a copy of its badge) flies to the middle of the bar and grows.
//
// Made once by its layout (content/workshop) and reused on every visit; Show resets it. Listens to
// MsgManagerType::ExcavateSlider from creation on; Next raises ExcavatePanelNext after the
// interstitial "Excavate".
#include <array>
#include <cstdint>

#include "framework/ui/ui_base.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace af {

class ModelAllData;

class ExcavatePanel final : public UIBase {
public:
    static constexpr float kTitleStep = 4.0f;  // bar value per revealed title
    static constexpr float kHiddenTitleScale = 0.8f;
    static constexpr float kFinalTitleScale = 2.2f;

    // --- set by the layout ---
    Ref<SceneObject> hideImage;
    Ref<Button> nextButton;
    Ref<Slider> slider;                              // range 0..12 at least
    std::array<Ref<Transform>, 3> titreBaseList;     // badges: Common, Rare, Legendary
    std::array<Ref<SceneObject>, 3> titreRoundList;  // the highlight behind each badge

    // --- state ---
    ModelAllData* allData = nullptr;
    float sliderEndValue = 4;
    int sliderValue_X_Num = 1;
    bool isEnd = false;
    Ref<SceneObject> titreTempObj;

    bool IsCommon() const { return _isCommon; }
    bool IsRare() const { return _isRare; }
    bool IsLegendary() const { return _isLegendary; }
    void IsCommon(bool v) { SetTitle(0, _isCommon = v); }
    void IsRare(bool v) { SetTitle(1, _isRare = v); }
    void IsLegendary(bool v) { SetTitle(2, _isLegendary = v); }

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void ExcavateSlider(float seconds);
    void OnNext();

private:
    void SetTitle(int index, bool revealed);
    void EndCheck();
    int32_t Count() const;

    bool _isCommon = false, _isRare = false, _isLegendary = false;
    bool subscribed_ = false;
    int level_ = 1;  // the chosen hill's level
};

}  // namespace af
