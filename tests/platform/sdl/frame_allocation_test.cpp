// An idle frame of the window does not touch the heap: events are read, the world steps and the 3D
// view and widgets are drawn from storage kept since earlier frames. A scene that keeps drawing the
// same picture is the common case on a phone, and an allocation per frame there grows with every
// renderer and dug chunk.
#include <memory>

#include "allocation_counter.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/sdl/widgets_demo.h"
#include "platform/terrain/terrain.h"
#include "sdl_fixture.h"

namespace aftest {
using namespace af;
namespace {

std::shared_ptr<Mesh> Square() {
    auto m = std::make_shared<Mesh>();
    const Vector3 v[] = {{-0.2f, -0.2f, 0}, {0.2f, -0.2f, 0}, {0.2f, 0.2f, 0}, {-0.2f, 0.2f, 0}};
    const Vector3 n[] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    const int t[] = {0, 2, 1, 0, 3, 2};
    m->SetVertices(v, 4);
    m->SetNormals(n, 4);
    m->SetTriangles(t, 6);
    m->RecalculateBounds();
    return m;
}

// Opaque and see-through squares, a dug terrain, still particles and the widget showcase: every
// pass of the frame has something to draw.
void BuildBusyScene(World& world, WidgetsDemo& demo, int renderers) {
    MakeCamera(world, {0, 2, -8}, {10, 0, 0});
    auto mesh = Square();
    auto opaque = std::make_shared<Material>("Opaque");
    auto glass = std::make_shared<Material>("Glass", MaterialKind::Unlit);
    glass->transparent = true;
    glass->SetColor(Color(0.3f, 0.6f, 1.0f, 0.5f));
    for (int i = 0; i < renderers; ++i) {
        SceneObject& go = world.CreateObject("Square");
        go.transform().SetPosition({(i % 20) * 0.5f - 5.0f, (i / 20) * 0.5f - 2.0f, (i % 3) * 0.3f});
        go.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        go.AddComponent<MeshRenderer>().SetSharedMaterial(i % 4 == 0 ? glass : opaque);
    }

    Terrain& terrain = world.CreateObject("Terrain").AddComponent<Terrain>();
    terrain.transform().SetPosition({-8, -3, 0});
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(33);
    data->SetSize({16, 2, 16});
    data->SetAlphamapResolution(32, 2);
    data->SetHoles(10, 10, Grid2D<bool>(3, 3, false));
    terrain.terrainData = data;

    ParticleSystem& fx = world.CreateObject("Sparks").AddComponent<ParticleSystem>();
    fx.playOnAwake = false;
    fx.startLifetime = 1000;
    fx.startSpeed = 0;
    fx.startSize = 0.3f;
    fx.shape.type = ParticleShapeType::Sphere;
    fx.Emit(40);

    BuildWidgetsDemo(world, demo);
}

using FrameAllocations = SdlTest;

TEST_F(FrameAllocations, AnIdleWindowFrameAllocatesNothing) {
    if (aftest::kSanitizerBuild) GTEST_SKIP() << "allocation counts are only meaningful in a plain build";
    for (int renderers : {10, 300}) {
        World world;
        WidgetsDemo demo;
        BuildBusyScene(world, demo, renderers);
        sdl().Attach(world);
        auto frame = [&] {
            sdl().PumpEvents(world);
            world.Step(0.02f);
            sdl().Render(world);
        };
        // The first frames upload meshes, lay text out and fill the passes' scratch lists.
        for (int i = 0; i < 5; ++i)
            frame();
        ASSERT_GT(sdl().stats().renderers, 0);
        ASSERT_GT(sdl().stats().particles, 0);
        ASSERT_GT(sdl().stats().widgets, 0);
        long allocations = 0;
        {
            aftest::AllocationCounter counted;
            for (int i = 0; i < 10; ++i)
                frame();
            allocations = counted.anyThread();
        }
        EXPECT_EQ(allocations, 0) << "over 10 idle frames with " << renderers << " renderers";
    }
}

}  // namespace
}  // namespace aftest
