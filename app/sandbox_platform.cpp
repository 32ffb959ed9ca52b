// Strong definitions for the engine-layer demos: a weak reference alone would not pull their code
// out of the platform library.
#include "app/sandbox.h"
#include "platform/navigation/navigation_sandbox.h"
#include "platform/physics/physics_sandbox.h"

int RunPhysicsSandbox(af::World& world, int frames) {
    return af::RunPhysicsSandbox(world, frames);
}
int RunNavigationSandbox(af::World& world, int frames) {
    return af::RunNavigationSandbox(world, frames);
}
