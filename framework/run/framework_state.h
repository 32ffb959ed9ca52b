#pragma once
// The framework's run-wide static state (the bus, the logic centre's tables, the model registry,
// the scene manager's memory, the panel manager and the asset cache) lives for the whole run. A new
// run in the same process (tests, a restart of RunGame) starts from here.
namespace af {

// Forgets every bus callback, answer listener and registered model, the current level and scene
// name, the cached panels and assets; puts the SDK stand-ins (policy, progress and event statistics),
// haptics, the data and shipped folders (back to their defaults) and GameManager's wait for SDK
// workers back as a fresh process has them. The installed trading rules factory is kept.
//
// A test fixture calls this in SetUp, then sets what it needs (its own data folder, a policy tweak),
// and calls it again in TearDown.
void ResetFrameworkState();

}  // namespace af
