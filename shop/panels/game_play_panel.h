#pragma once
// The start-of-day panel: one play button. Its first press in a run of the application asks the
// logic centre to start the day (which sends the player to the saved scene); every later press
// leaves for the next mini-game of the rotation pull-the-pin ("Scene_0" + level), step on the ant,
// ant-crowd run.
#include <string>

#include "framework/ui/ui_base.h"
#include "platform/ui/button.h"

namespace af {

class ModelAllData;
class ModelIsShowPanel;

class GamePlayPanel : public UIBase {
public:
    Ref<Button> playButton;  // layout
    ModelAllData* allData = nullptr;
    ModelIsShowPanel* isShowPanel = nullptr;

    void Init() override;
    void Show() override;
    void PlayButton();

    // The mini-game scene for a rotation index (0, 1, 2) and pull-the-pin level.
    static std::string MiniGameScene(int32_t minGameIndex, int32_t pullSceneCount);

private:
    int shows_ = 0;  // openings so far (the play button's request may open the panel again)
};

}  // namespace af
