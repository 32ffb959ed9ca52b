#pragma once
// The interface of the mini-games' panels, built in code and registered as panel prefabs
// ("UI/Panel/<name>") and countdown sprites ("Sprite/Countdown <n>").
#include "platform/core/world.h"

namespace af {

void RegisterMinigamePanels(World& world);

}  // namespace af
