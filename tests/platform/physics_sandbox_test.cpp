#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/physics_sandbox.h"

namespace af {
namespace {

// The demo checks its own story (rest, trigger tags, masked ray, hole); it must keep telling it.
TEST(PhysicsSandbox, RunsToTheEnd) {
    World world;
    EXPECT_EQ(RunPhysicsSandbox(world, 0), 0);
}

}  // namespace
}  // namespace af
