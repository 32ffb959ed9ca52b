// World::Current(): the newest live world, whatever order worlds are destroyed in.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.h"

namespace af {
namespace {

TEST(CurrentWorld, IsTheNewestWorldStillAlive) {
    World* before = World::CurrentOrNull();
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    auto c = std::make_unique<World>();
    EXPECT_EQ(World::CurrentOrNull(), c.get());

    // Out of order: the current world stays, and the destroyed one is never handed out again.
    a.reset();
    EXPECT_EQ(World::CurrentOrNull(), c.get());
    c.reset();
    EXPECT_EQ(World::CurrentOrNull(), b.get());
    b.reset();
    EXPECT_EQ(World::CurrentOrNull(), before);
}

TEST(CurrentWorld, AWorldDestroyedBeneathTheCurrentOneIsForgotten) {
    World* before = World::CurrentOrNull();
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    a.reset();
    b.reset();
    EXPECT_EQ(World::CurrentOrNull(), before);
}

}  // namespace
}  // namespace af
