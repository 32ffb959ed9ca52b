#include "minigames/minigame_content.h"

#include "minigames/layout/result_panel_layouts.h"

namespace af {

void RegisterMinigameContent(World& world) {
    RegisterMinigamePanels(world);
}

}  // namespace af
