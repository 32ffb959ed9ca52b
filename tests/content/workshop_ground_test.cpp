// The workshop's diggable yard on its scene file: a prepared terrain with a mound under each hill,
// navigation over it that the ants can walk from the entry point to the hole, and a dig that opens
// the ground and is followed by the navigation.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "burrow/runtime/burrow_master_runtime.h"
#include "burrow/system/burrow_system.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/physics_world.h"
#include "platform/terrain/terrain.h"
#include "terrain_holes.h"
#include "workshop/ground/dug_ground_navigation.h"
#include "workshop_scene_fixture.h"

namespace aftest {
namespace {

using namespace af;

TEST(WorkshopGround, TheYardIsAPreparedTerrainWithAMoundUnderEveryHill) {
    const auto start = std::chrono::steady_clock::now();
    WorkshopScene w;
    ASSERT_TRUE(w.loaded);
    std::printf("workshop scene loaded in %.0f ms (game set-up included)\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    SceneObject* ground = w.world.Find("Ground");
    ASSERT_NE(ground, nullptr);
    auto* terrain = ground->GetComponent<Terrain>();
    ASSERT_TRUE(terrain && terrain->terrainData);
    auto* system = w.world.FindObjectOfType<burrow::BurrowSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsInitialized());
    for (const char* hill : {"AntPosition (1)", "AntPosition (2)", "AntPosition (3)"}) {
        SceneObject* go = w.world.Find(hill);
        ASSERT_NE(go, nullptr) << hill;
        const Vector3 p = go->transform().position();
        const float hole = terrain->SampleHeight(p);
        const float crown = terrain->SampleHeight(p + Vector3{0.2f, 0, 0});
        const float yard = terrain->SampleHeight(p + Vector3{1.0f, 0, -0.9f});
        EXPECT_GT(crown, yard + 0.2f) << hill << " has no mound";
        EXPECT_LT(hole, crown - 0.03f) << hill << " has no entry hole";
        EXPECT_NEAR(hole + terrain->GetPosition().y, p.y, 0.03f) << hill << " does not sit in its hole";
        // The ants' way in: from the entry point over the mound to the hole's rim, close enough (along
        // the ground) for an ant to count as arrived.
        NavMeshPath path;
        const Vector3 entry = go->transform().GetChild(0)->position();
        ASSERT_TRUE(w.world.System<NavigationWorld>().CalculatePath(entry, p, path)) << hill;
        ASSERT_FALSE(path.corners.empty()) << hill;
        const Vector3 end = path.corners.back();
        EXPECT_LT(Vector2::Distance({end.x, end.z}, {p.x, p.z}), 0.15f) << hill;
    }
}

TEST(WorkshopGround, ADigOpensTheYardAndTheNavigationFollows) {
    WorkshopScene w;
    ASSERT_TRUE(w.loaded);
    auto* runtime = w.world.FindObjectOfType<burrow::BurrowMasterRuntime>();
    auto* follower = w.world.FindObjectOfType<DugGroundNavigation>();
    auto* terrain = w.world.Find("Ground")->GetComponent<Terrain>();
    ASSERT_TRUE(runtime && follower && terrain);
    const Vector3 spot{0.8f, 0, -0.6f};
    ASSERT_EQ(HoleCount(*terrain->terrainData), 0);
    for (int i = 0; i < 12; ++i) {
        runtime->ModifyAsyncBuffured(spot, burrow::BrushType::Sphere, burrow::ActionType::Dig, 1, 4.0f, 0.7f,
                                     true, true, 8.0f, false, false);
        w.player.RunFor(1.0f / 30.0f);
    }
    // Rebuilds are spaced out while digging goes on; one follows within a second or so.
    w.player.RunUntil(
        [&] { return !runtime->IsRunningAsync() && follower->Rebuilds() > 0 && !follower->IsUpdating(); }, 5);
    EXPECT_GT(HoleCount(*terrain->terrainData), 0) << "the height field never opened";
    EXPECT_GT(follower->Rebuilds(), 0) << "the navigation never followed the dig";
    // The dug pit is ground to stand on: a ray from above meets it below the old surface.
    RaycastHit hit;
    ASSERT_TRUE(w.world.System<PhysicsWorld>().Raycast(Ray{spot + Vector3{0, 3, 0}, {0, -1, 0}}, hit));
    EXPECT_LT(hit.point.y, -0.3f);
}

}  // namespace
}  // namespace aftest
