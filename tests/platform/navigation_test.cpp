#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "navigation_test_support.h"
#include "platform/log/log.h"
#include "platform/terrain/terrain.h"

namespace af {
namespace {

using namespace aftest;

// A 40 x 40 floor (4 x 4 tiles of 64 voxels); a wall 1 thick, 2 high, from z = -7 to 7 across x = 0
// between A and B (it reaches the 4 middle tiles).
class Navigation : public ::testing::Test {
protected:
    Navigation() {
        Shown(world, "Floor", PlaneMesh(40, 8), {0, 0, 0});
        wall = &Shown(world, "Wall", BoxMesh({1, 2, 14}), {0, 1, 0});
        surface = &world.CreateObject("Surface").AddComponent<NavMeshSurface>();
        nav().SetWaitForBuilds(true);
    }
    NavigationWorld& nav() { return world.System<NavigationWorld>(); }
    float PathLength(Vector3 from, Vector3 to) {
        NavMeshPath p;
        if (!nav().CalculatePath(from, to, p)) return -1;
        EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
        return p.Length();
    }
    NavMeshAgent& Agent(Vector3 at, float speed) {
        auto& go = world.CreateObject("Ant");
        go.transform().SetPosition(at);
        auto& a = go.AddComponent<NavMeshAgent>();
        a.SetSpeed(speed);
        return a;
    }
    // Frames until the agent stops with its path done (or the limit).
    int WalkFrames(NavMeshAgent& a, int limit = 2000) {
        for (int f = 1; f <= limit; ++f) {
            world.Step(0.02f);
            if (!a.pathPending() && a.remainingDistance() <= a.stoppingDistance()) return f;
        }
        return -1;
    }

    World world;
    SceneObject* wall = nullptr;
    NavMeshSurface* surface = nullptr;
    const Vector3 A{-6, 0, 0}, B{6, 0, 0};
};

TEST_F(Navigation, BuildsWalkableFloorAroundTheWall) {
    surface->BuildNavMesh();
    ASSERT_TRUE(surface->navMeshData());
    EXPECT_EQ(surface->navMeshData()->tileCount(), 16);
    EXPECT_GT(surface->navMeshData()->polygonCount(), 0);
    NavMeshHit hit;
    ASSERT_TRUE(nav().SamplePosition({3, 0.5f, 4}, hit, 1.0f));
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
    EXPECT_NEAR(hit.position.x, 3, 0.05f);
    EXPECT_EQ(hit.mask, 1 << NavMeshAreas::Walkable);
    // Nothing walkable near a point far above, or off the floor.
    EXPECT_FALSE(nav().SamplePosition({3, 8, 4}, hit, 1.0f));
    EXPECT_FALSE(nav().SamplePosition({50, 0, 0}, hit, 2.0f));
    // Inside the wall: the nearest walkable point is beyond its face plus the agent radius.
    ASSERT_TRUE(nav().SamplePosition({0.1f, 0, 0}, hit, 3.0f));
    EXPECT_GE(std::fabs(hit.position.x), 0.5f + 0.5f - 0.2f);
}

TEST_F(Navigation, PathGoesAroundTheWall) {
    surface->BuildNavMesh();
    float len = PathLength(A, B);
    // Around an end of the wall (z = 7, plus the agent's half metre): at least 2 * sqrt(6^2 + 7.5^2).
    EXPECT_GT(len, 2 * std::sqrt(36.0f + 7.5f * 7.5f) - 0.3f);
    EXPECT_LT(len, 2 * std::sqrt(36.0f + 8.2f * 8.2f));
}

TEST_F(Navigation, AgentArrivesAtTheSetSpeed) {
    surface->BuildNavMesh();
    const float speed = 3.5f, stop = 1.0f;
    NavMeshAgent& a = Agent(A, speed);
    a.SetStoppingDistance(stop);
    ASSERT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.SetDestination(B));
    EXPECT_TRUE(a.pathPending());
    float len = PathLength(A, B);
    float fastest = 0;
    int frames = 0;
    for (int f = 1; f <= 1000 && frames == 0; ++f) {
        world.Step(0.02f);
        fastest = std::max(fastest, a.velocity().magnitude());
        if (!a.pathPending() && a.remainingDistance() <= stop) frames = f;
    }
    ASSERT_GT(frames, 0);
    EXPECT_LE(Vector3::Distance(a.transform().position(), B), stop + 0.1f);
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LE(fastest, speed * 1.01f);
    // Average over the walk, after the speed-up (acceleration 8: under half a second).
    float walked = len - stop;
    float seconds = frames * 0.02f - speed / a.acceleration() * 0.5f;
    EXPECT_NEAR(walked / seconds, speed, speed * 0.1f);
    // It faces where it walked (east, +x) at the end.
    EXPECT_GT(a.transform().forward().x, 0.3f);
    // It stays stopped.
    Vector3 here = a.transform().position();
    world.RunFrames(50);
    EXPECT_LT(Vector3::Distance(a.transform().position(), here), 0.05f);
}

TEST_F(Navigation, RebuildWithoutTheWallShortensThePath) {
    surface->BuildNavMesh();
    auto data = surface->navMeshData();
    float before = PathLength(A, B);
    int tiles = data->tileCount();
    // Unchanged sources rebuild nothing.
    auto same = surface->UpdateNavMesh();
    world.Step(0.02f);
    ASSERT_TRUE(same.isDone());
    EXPECT_EQ(same.changedTiles(), 0);

    NavMeshAgent& a = Agent(A, 3.5f);
    a.SetStoppingDistance(0.5f);
    a.SetDestination(B);
    world.RunFrames(10);
    float remainingWithWall = a.remainingDistance();
    EXPECT_GT(remainingWithWall, 14);

    wall->GetComponent<MeshRenderer>()->SetEnabled(false);
    int called = 0;
    auto op = surface->UpdateNavMesh();
    op.OnCompleted([&] { ++called; });
    EXPECT_FALSE(op.isDone());
    world.Step(0.02f);  // swapped in at the start of this frame
    ASSERT_TRUE(op.isDone());
    EXPECT_EQ(called, 1);
    // Only the tiles the wall touched were rebuilt.
    EXPECT_EQ(op.changedTiles(), 4);
    EXPECT_EQ(data->tileCount(), tiles);
    float after = PathLength(A, B);
    EXPECT_NEAR(after, 12, 0.3f);
    EXPECT_LT(after, before - 5);
    // The walking agent asked again and now goes straight.
    world.RunFrames(3);
    EXPECT_LT(a.remainingDistance(), remainingWithWall - 5);
    EXPECT_GT(WalkFrames(a), 0);
    EXPECT_LT(Vector3::Distance(a.transform().position(), B), 0.6f);
}

TEST_F(Navigation, AsyncBuildArrivesWithoutWaiting) {
    nav().SetWaitForBuilds(false);
    auto op = surface->UpdateNavMesh();  // from nothing
    // Headless frames take no time; give the worker real time (generously).
    int frames = 0;
    while (!op.isDone() && frames < 5000) {
        world.Step(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++frames;
    }
    ASSERT_TRUE(op.isDone());
    EXPECT_EQ(nav().pendingBuilds(), 0);
    NavMeshHit hit;
    EXPECT_TRUE(nav().SamplePosition({5, 0, 5}, hit, 0.5f));
}

TEST_F(Navigation, AgentWaitsForAMeshThenSetsOut) {
    NavMeshAgent& a = Agent({-6, 0, -9}, 5);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.SetDestination({-6, 0, -3}));
    EXPECT_TRUE(a.pathPending());
    world.RunFrames(5);
    EXPECT_EQ(a.transform().position(), Vector3(-6, 0, -9));
    surface->BuildNavMesh();
    EXPECT_GT(WalkFrames(a), 0);
    EXPECT_LT(Vector3::Distance(a.transform().position(), {-6, 0, -3}), 0.1f);
}

TEST_F(Navigation, NotWalkableAreaIsAvoided) {
    // A strip across the whole floor at z = 4..5 marked not walkable: no way from z = 2 to z = 8.
    auto& strip = Shown(world, "Lava", PlaneMesh(40, 2), {0, 0.05f, 4.5f});
    strip.transform().SetLocalScale({1, 1, 0.025f});
    auto& mod = strip.AddComponent<NavMeshModifier>();
    mod.overrideArea = true;
    mod.area = NavMeshAreas::NotWalkable;
    surface->BuildNavMesh();
    NavMeshPath p;
    nav().CalculatePath({-8, 0, 2}, {-8, 0, 8}, p);
    EXPECT_EQ(p.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(p.corners.empty());
    EXPECT_LT(p.corners.back().z, 4.0f);
    // Left out of the build instead, the strip does not block.
    mod.ignoreFromBuild = true;
    surface->UpdateNavMesh();
    world.Step(0.02f);
    EXPECT_TRUE(nav().CalculatePath({-8, 0, 2}, {-8, 0, 8}, p));
    EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
}

TEST_F(Navigation, WarpStopAndMovesByCode) {
    surface->BuildNavMesh();
    NavMeshAgent& a = Agent(A, 4);
    a.SetDestination({-6, 0, -8});
    world.RunFrames(20);
    a.SetIsStopped(true);
    world.RunFrames(30);
    Vector3 held = a.transform().position();
    world.RunFrames(20);
    EXPECT_LT(Vector3::Distance(held, a.transform().position()), 0.02f);
    a.SetIsStopped(false);
    EXPECT_GT(WalkFrames(a), 0);
    EXPECT_LT(Vector3::Distance(a.transform().position(), {-6, 0, -8}), 0.1f);

    ASSERT_TRUE(a.Warp({7, 0, 7}));
    EXPECT_LT(Vector3::Distance(a.transform().position(), {7, 0, 7}), 0.15f);  // the mesh is a voxel high
    EXPECT_FALSE(a.hasPath());
    EXPECT_FALSE(a.Warp({70, 0, 70}));

    // Moved by code (a tween, a parent): the agent continues from there.
    ASSERT_TRUE(a.Warp({7, 0, 7}));
    a.SetDestination({7, 0, -7});
    world.RunFrames(5);
    a.transform().SetPosition({3, 0, 0});
    world.Step(0.02f);
    EXPECT_LT(Vector3::Distance(a.transform().position(), {3, 0, 0}), 0.2f);
    EXPECT_GT(WalkFrames(a), 0);
    EXPECT_LT(Vector3::Distance(a.transform().position(), {7, 0, -7}), 0.1f);
}

TEST_F(Navigation, RemovedDataTakesAgentsOffAndBackOn) {
    surface->BuildNavMesh();
    NavMeshAgent& a = Agent(A, 4);
    a.SetDestination({-6, 0, 8});
    world.RunFrames(10);
    surface->RemoveData();
    EXPECT_FALSE(a.isOnNavMesh());
    NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition(A, hit, 1));
    surface->AddData();
    world.Step(0.02f);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_GT(WalkFrames(a), 0);
    EXPECT_LT(Vector3::Distance(a.transform().position(), {-6, 0, 8}), 0.1f);
}

TEST_F(Navigation, ManyAgentsShareTheCrowd) {
    surface->BuildNavMesh();
    std::vector<NavMeshAgent*> ants;
    for (int i = 0; i < 80; ++i) {
        ants.push_back(&Agent({-9.0f + (i % 8) * 0.8f, 0, -9.0f + (i / 8) * 0.8f}, 5));
        ants.back()->SetRadius(0.2f);
        ants.back()->SetDestination({8, 0, 8});
    }
    for (auto* a : ants)
        EXPECT_TRUE(a->isOnNavMesh());
    world.RunFor(12.0f);
    int near = 0;
    for (auto* a : ants)
        near += Vector3::Distance(a->transform().position(), {8, 0, 8}) < 4.0f;
    EXPECT_GT(near, 60);
}

}  // namespace
}  // namespace af

namespace af {
namespace {

// A flat 32 x 32 terrain (33 x 33 samples) cornered at (-16, 0, -16).
class NavigationTerrain : public ::testing::Test {
protected:
    NavigationTerrain() {
        data = std::make_shared<TerrainData>();
        data->SetHeightmapResolution(33);
        data->SetSize({32, 10, 32});
        auto& go = world.CreateObject("Terrain");
        go.transform().SetPosition({-16, 0, -16});
        go.AddComponent<Terrain>().terrainData = data;
        surface = &world.CreateObject("Surface").AddComponent<NavMeshSurface>();
        world.System<NavigationWorld>().SetWaitForBuilds(true);
    }
    World world;
    std::shared_ptr<TerrainData> data;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavigationTerrain, HolesCutAfterCollectingSplitTheMesh) {
    std::vector<NavMeshBuildSource> sources;
    surface->CollectSources(sources);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].shape, NavMeshBuildSourceShape::Terrain);
    Bounds b = surface->CalculateWorldBounds(sources);
    EXPECT_EQ(b.min(), Vector3(-16, 0, -16));
    EXPECT_EQ(b.max(), Vector3(16, 0, 16));
    auto data0 =
        NavMeshBuilder::BuildNavMeshData(surface->GetBuildSettings(), sources, b, {}, Quaternion::identity());
    surface->SetNavMeshData(data0);
    auto& nav = world.System<NavigationWorld>();
    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath({-10, 0, 0}, {10, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    int tiles = data0->tileCount();
    // A trench across the whole terrain at world x = 0..2, cut after the sources were collected.
    data->SetHoles(16, 0, Grid2D<bool>(32, 2, false));
    auto op = NavMeshBuilder::UpdateNavMeshDataAsync(data0, surface->GetBuildSettings(), sources, b, &world);
    world.Step(0.02f);
    ASSERT_TRUE(op.isDone());
    EXPECT_GT(op.changedTiles(), 0);
    EXPECT_LT(op.changedTiles(), tiles);
    nav.CalculatePath({-10, 0, 0}, {10, 0, 0}, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({1, 0, 5}, hit, 0.4f));
    EXPECT_TRUE(nav.SamplePosition({-5, 0, 5}, hit, 0.4f));
}

}  // namespace
}  // namespace af
