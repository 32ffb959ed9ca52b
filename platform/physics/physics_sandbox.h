#pragma once
// The physics demo (`antfoundry --sandbox physics`): a ball dropped on a floor, a trigger crossed by a
// tagged mover, a camera ray through a screen point with and without its layer, and a floor mesh
// replaced by one with a hole. Prints what happens; returns 0 when everything behaved.
namespace af {
class World;
int RunPhysicsSandbox(World& world, int frames);
}  // namespace af
