// Navigation after digging: the static snapshot without chunk meshes, and updates that add them.
#include <gtest/gtest.h>

#include <algorithm>

#include "burrow/runtime/burrow_nav_mesh_runtime.h"
#include "burrow_test_scene.h"
#include "game_dig.h"
#include "platform/navigation/navigation_world.h"
#include "platform/render/mesh_renderer.h"

namespace burrow {
namespace {

using aftest::BurrowTestScene;
using aftest::ChunkAt;
using aftest::GameDig;

// A flat, upward-facing square of side `size` centred on its object.
std::shared_ptr<af::Mesh> Plane(float size) {
    auto mesh = std::make_shared<af::Mesh>();
    const float h = size * 0.5f;
    const af::Vector3 v[4] = {{-h, 0, -h}, {h, 0, -h}, {-h, 0, h}, {h, 0, h}};
    // Each triangle winds so that the cross product of its first two edges points up: for 0, 2, 1
    // that is (0, 0, size) x (size, 0, 0) = (0, size * size, 0). Swapping two indices would turn a
    // triangle face down.
    const int t[6] = {0, 2, 1, 1, 2, 3};
    mesh->SetVertices(v, 4);
    mesh->SetTriangles(t, 6);
    mesh->RecalculateBounds();
    return mesh;
}

// Makes a scene object that draws `mesh`. The position is set after parenting and through
// SetPosition, so `at` is meant in world space even under a parent.
af::SceneObject& Shown(af::World& world, const char* name, std::shared_ptr<af::Mesh> mesh, af::Vector3 at,
                       af::Transform* parent = nullptr) {
    af::SceneObject& go = world.CreateObject(name, parent);
    go.transform().SetPosition(at);
    go.AddComponent<af::MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<af::MeshRenderer>();
    return go;
}

struct NavFixture {
    NavFixture() {
        scene.world.System<af::NavigationWorld>().SetWaitForBuilds(true);
        // The dig site sits away from the origin so that terrain-relative chunk boxes would show.
        system = &scene.AddPreparedTerrain({.position = {100, 0, 50}});
        // The yard covers x 60..100 and z 50..90 at height 10. It gives the surface something
        // static to walk on, whatever the digs do to the terrain.
        Shown(scene.world, "Yard", Plane(40), {80, 10, 70});
        surface = &scene.world.CreateObject("Surface").AddComponent<af::NavMeshSurface>();
    }
    BurrowTestScene scene;
    BurrowSystem* system = nullptr;
    af::NavMeshSurface* surface = nullptr;
};

TEST(BurrowNavMeshRuntime, SnapshotLeavesChunkMeshesOut) {
    NavFixture f;
    // With the terrain at (100, 0, 50) this is local (20, 9.8, 20), which falls in chunk (0, 0, 0)
    // at 32 units per chunk.
    ASSERT_TRUE(GameDig(*f.system, {120, 9.8f, 70}));
    ASSERT_TRUE(ChunkAt(*f.system, {0, 0, 0})->HasVisualMesh());
    std::vector<af::NavMeshBuildSource> all;
    f.surface->CollectSources(all);
    ASSERT_GT(all.size(), 1u);  // the yard and the chunk's levels

    auto& nav = f.scene.world.CreateObject("Nav").AddComponent<BurrowNavMeshRuntime>();
    // The component has already found the surface and the system when AddComponent returns, so
    // both have to exist before it is added.
    ASSERT_EQ(nav.surfaces.size(), 1u);
    ASSERT_EQ(nav.burrowSystems.size(), 1u);
    nav.CollectNavMeshSources();
    // The yard and the terrain (with its holes) stay; no chunk level does.
    const auto& initial = nav.initialNavMeshBuildSourcesPerSurface[0];
    // The one dug chunk contributes a source for each of its three levels of detail; the snapshot
    // holds everything but those.
    ASSERT_EQ(initial.size(), all.size() - 3);
    for (const af::NavMeshBuildSource& s : initial)
        EXPECT_EQ(s.component->sceneObject().GetComponent<ChunkObject>(), nullptr);
    EXPECT_EQ(std::count_if(initial.begin(), initial.end(),
                            [](const af::NavMeshBuildSource& s) {
                                return s.component->sceneObject().name() == "Yard";
                            }),
              1);
    // The working list reserves room for at least 100 sources beyond the static ones, so an update
    // can append that many chunk meshes without reallocating.
    EXPECT_GE(nav.navMeshBuildSources[0].capacity(), initial.capacity() + 100);
}

TEST(BurrowNavMeshRuntime, UpdateAddsEveryChunkMeshAndCallsBack) {
    NavFixture f;
    auto& nav = f.scene.world.CreateObject("Nav").AddComponent<BurrowNavMeshRuntime>();
    // Taken before the digs, so the chunk source checked below can only come from the update.
    nav.CollectNavMeshSources();
    ASSERT_TRUE(GameDig(*f.system, {120, 9.8f, 70}));
    // Local x 21 is still in chunk (0, 0, 0). Two digs in one chunk must add one source, not two.
    ASSERT_TRUE(GameDig(*f.system, {121, 9.6f, 70}));
    bool done = false;
    nav.UpdateNavMeshAsync([&] { done = true; });
    // Refreshed at once: the static sources, then the chunk's level-0 mesh placed with the chunk's transform.
    const size_t statics = nav.initialNavMeshBuildSourcesPerSurface[0].size();
    ASSERT_EQ(nav.navMeshBuildSources[0].size(), statics + 1);
    const af::NavMeshBuildSource& chunkSource = nav.navMeshBuildSources[0][statics];
    Chunk* chunk = ChunkAt(*f.system, {0, 0, 0});
    EXPECT_EQ(chunkSource.sourceObject.get(), chunk->chunkLodGroup->GetMeshForNavigation().get());
    // The chunk's origin in world space: the terrain's (100, 0, 50) plus the 0.001 by which a
    // chunk is lifted.
    EXPECT_EQ(chunkSource.transform.MultiplyPoint3x4({0, 0, 0}), af::Vector3(100, 0.001f, 50));
    EXPECT_EQ(chunkSource.component.get(), chunk);
    // Grown over the chunk box in world space: x 100..132, z 50..82.
    const af::Bounds b = nav.boundsPerSurface[0];
    EXPECT_LE(b.min().x, 100.0f);
    EXPECT_GE(b.max().x, 132.0f);
    EXPECT_GE(b.max().z, 82.0f);
    // The callback arrives from the frame loop. Ten frames bound the wait, so a callback that
    // never comes fails the check below instead of hanging the test.
    for (int i = 0; i < 10 && !done; ++i)
        f.scene.world.Step(0.02f);
    EXPECT_TRUE(done);
    ASSERT_TRUE(f.surface->navMeshData());
    EXPECT_GT(f.surface->navMeshData()->polygonCount(), 0);
    af::NavMeshHit hit;
    // The yard's centre has to remain walkable, which shows that the update kept the static
    // sources beside the chunk mesh.
    EXPECT_TRUE(f.scene.world.System<af::NavigationWorld>().SamplePosition({80, 10, 70}, hit, 1.0f));
}

TEST(BurrowNavMeshRuntime, ASurfaceWithNothingToWalkOnLosesItsData) {
    NavFixture f;
    af::SceneObject& lot = f.scene.world.CreateObject("Lot");
    auto& second = lot.AddComponent<af::NavMeshSurface>();
    // Limits this surface to objects under the lot. If it also gathered the yard it would never
    // run out of sources.
    second.collectObjects = af::CollectObjects::Children;
    af::SceneObject& pad = Shown(f.scene.world, "Pad", Plane(10), {300, 0, 300}, &lot.transform());
    second.BuildNavMesh();
    af::NavMeshHit hit;
    auto& navWorld = f.scene.world.System<af::NavigationWorld>();
    // Proves that the pad was walkable first; without this the final negative check would pass
    // even if nothing had ever been built.
    ASSERT_TRUE(navWorld.SamplePosition({300, 0, 300}, hit, 1.0f));

    pad.SetActive(false);  // nothing left under the second surface when the snapshot is taken
    auto& nav = f.scene.world.CreateObject("Nav").AddComponent<BurrowNavMeshRuntime>();
    ASSERT_EQ(nav.surfaces.size(), 2u);
    nav.CollectNavMeshSources();
    bool done = false;
    nav.UpdateNavMeshAsync([&] { done = true; });
    for (int i = 0; i < 10 && !done; ++i)
        f.scene.world.Step(0.02f);
    ASSERT_TRUE(done);
    // The pad is back, yet the spot must stay unwalkable: the update worked from the snapshot
    // taken while the pad was off.
    pad.SetActive(true);
    EXPECT_FALSE(navWorld.SamplePosition({300, 0, 300}, hit, 1.0f));
    // Emptying one surface must not cost the other its data, so the yard is still found.
    EXPECT_TRUE(navWorld.SamplePosition({80, 10, 70}, hit, 1.0f));
}

}  // namespace
}  // namespace burrow
