#pragma once
// The navigation demo (`antfoundry --sandbox navigation`): an agent walks from A to B around a wall;
// the wall is removed, the surface rebuilds asynchronously and the new path is shorter. Prints what
// happens; returns 0 when everything behaved.
namespace af {
class World;
int RunNavigationSandbox(World& world, int frames);
}  // namespace af
