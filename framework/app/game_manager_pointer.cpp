// The pointer test of the touch-driven workshop steps.
#include "framework/app/game_manager.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace af {

bool GameManager::IsPointerOverUIObject() {
    World* world = World::CurrentOrNull();
    if (!world || Input::TouchCount() == 0) return false;
    return world->System<UISystem>().IsPrimaryPointerOverUI();
}

}  // namespace af
