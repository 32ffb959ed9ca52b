#pragma once
// The level's progress label: the share of the level's ants already in the goal, as "NN%".
#include "framework/ui/ui_base.h"
#include "platform/core/object.h"

namespace af {

class Text;

class Scene_PullPanel : public UIBase {
public:
    static constexpr const char* kProgressionName = "PullScene";
    Ref<Text> numberText;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void ScenePullText(int percent);

private:
    bool registered_ = false;
};

}  // namespace af
