#pragma once
// Everything the mini-games add to a world at start-up: their panels and their scenes.
#include "platform/core/world.h"

namespace af {

void RegisterMinigameContent(World& world);

}  // namespace af
