#pragma once
// The generator that data rules draw from when no generator is passed in. The game points it at
// its own seeded generator at start-up; tests point it at an af::ScriptedRandom.
#include "platform/random/random.h"

namespace af {

Random& GameRandom();
// nullptr restores the built-in generator (seed 1).
void SetGameRandom(Random* random);

}  // namespace af
