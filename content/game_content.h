#pragma once
// Everything the game adds on top of the framework when it starts: the trading rules behind the logic
// centre, the game's random generator for the data records, and (as they are built) the game's own
// scenes, panels, models and sounds, which replace the framework's placeholders by name.
namespace af {

class World;

// Call once per world, after the framework registered its scenes and before "StartScene" loads.
void RegisterGameContent(World& world);

}  // namespace af
