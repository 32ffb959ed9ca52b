#pragma once
// The mini-games' behaviours as scene files name them, with the fields a level designer sets.
#include "platform/core/world.h"

namespace af {

void RegisterMinigameComponents(World& world);

}  // namespace af
