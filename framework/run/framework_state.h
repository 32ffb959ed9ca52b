#pragma once
// The framework's run-wide static state (the bus, the logic centre's tables, the model registry,
// the scene manager's memory, the panel manager and the asset cache) lives for the whole run. A new
// run in the same process (tests, a restart of RunGame) starts from here.
namespace af {

// Forgets every bus callback, answer listener and registered model, the current level and scene
// name, the cached panels and assets. The installed trading rules factory is kept.
void ResetFrameworkState();

}  // namespace af
