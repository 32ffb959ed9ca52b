#include "minigames/minigame_content.h"

#include "minigames/layout/minigame_panel_layouts.h"

namespace af {

void RegisterMinigameContent(World& world) {
    RegisterMinigamePanels(world);
}

}  // namespace af
