#pragma once
// The crowd run's start hint ("drag to lead the crowd"), shown until the first tap.
#include "framework/ui/ui_base.h"

namespace af {

class Scene_JoinPanel : public UIBase {
public:
    static constexpr const char* kProgressionName = "JoinScene";
    void Show() override;
    void Hide() override;
};

}  // namespace af
