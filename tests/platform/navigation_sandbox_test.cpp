#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/navigation/navigation_sandbox.h"

namespace af {
namespace {

// The demo checks its own story (arrival, asynchronous rebuild, shorter path).
TEST(NavigationSandbox, RunsToTheEnd) {
    World world;
    EXPECT_EQ(RunNavigationSandbox(world, 0), 0);
}

}  // namespace
}  // namespace af
