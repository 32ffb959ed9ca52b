#pragma once
// The counter over the food pile: the pieces still to be picked up, placed over the pile's point.
#include "framework/ui/ui_base.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace af {

class Text;

class Scene_FoodPanel : public UIBase {
public:
    static constexpr const char* kProgressionName = "FoodScene";
    Ref<Text> numberText;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void SceneFoodText(int count);
    void SceneFoodTransform(Vector3 worldPoint);

private:
    bool registered_ = false;
};

}  // namespace af
