/*
 * Hands one world first to the panel registration, then to the component registration.
 */
#include "minigames/minigame_content.h"

#include "minigames/layout/minigame_panel_layouts.h"
#include "minigames/minigame_components.h"

namespace af {

void RegisterMinigameContent(World& world) {
    RegisterMinigamePanels(world);
    RegisterMinigameComponents(world);
}

}  // namespace af
