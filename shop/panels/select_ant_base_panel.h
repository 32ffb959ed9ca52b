#pragma once
// Choosing the stand a picked piece is presented on, while the camera shows the counter. Left and
// right step through the stands (wrapping); a free stand can be taken, a locked one is unlocked by a
// rewarded advertisement ("ReemplazarAntBase"). Each step shows the stand under the piece
// (ReemplazarAntBase_Next with "Ant Base " + index); taking it sends ReemplazarAntBase_Selset.
#include <cstdint>

#include "framework/ui/ui_base.h"
#include "platform/ui/button.h"

namespace af {

class ModelAllData;

class SelectAntBasePanel : public UIBase {
public:
    Ref<Button> leftButton, rightButton, selectButton, select_AD_Button;  // layout
    int32_t antBaseData_Index = 0;
    ModelAllData* allData = nullptr;

    void Init() override;
    void Show() override;
    void ReemplazarAntBase();
    void LeftButton();
    void RightButton();
    void Select_Button();
    void Select_AD_Button();

private:
    int32_t StandCount() const;
};

}  // namespace af
