// The passes draw from the lists the renderers, particle systems and terrains keep of themselves: what
// is switched off, deactivated, destroyed or lives in another world must drop out of the next frame,
// and what comes back must be drawn again.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "sdl_fixture.h"

namespace aftest {
using namespace af;
namespace {

struct Drawn {
    SceneObject* object;
    MeshRenderer* renderer;
    ParticleSystem* particles;
};

// A square with a still particle in front of the camera.
Drawn AddThing(World& world) {
    auto m = std::make_shared<Mesh>();
    const Vector3 v[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const int t[] = {0, 2, 1, 0, 3, 2};
    m->SetVertices(v, 4);
    m->SetTriangles(t, 6);
    m->RecalculateBounds();
    SceneObject& go = world.CreateObject("Thing");
    go.AddComponent<MeshFilter>().SetSharedMesh(m);
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(std::make_shared<Material>("Plain", MaterialKind::Unlit));
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.startLifetime = 100;
    ps.startSpeed = 0;
    ps.shape.type = ParticleShapeType::Point;
    ps.Emit(1);
    return {&go, &r, &ps};
}

using DrawRegistry = SdlTest;

TEST_F(DrawRegistry, WhatIsSwitchedOffLeavesTheFrameAndWhatComesBackIsDrawn) {
    struct Case {
        std::string name;
        std::function<void(Drawn&)> hide, show;  // show may be empty: gone for good
        int renderersHidden, particlesHidden;    // drawn while hidden
    };
    const Case cases[] = {
        {"renderer disabled", [](Drawn& d) { d.renderer->SetEnabled(false); },
         [](Drawn& d) { d.renderer->SetEnabled(true); }, 0, 1},
        {"particles disabled", [](Drawn& d) { d.particles->SetEnabled(false); }, {}, 1, 0},
        {"object deactivated", [](Drawn& d) { d.object->SetActive(false); },
         [](Drawn& d) { d.object->SetActive(true); }, 0, 0},
        {"object destroyed", [](Drawn& d) { d.object->world().Destroy(*d.object); }, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        MakeCamera(world, {0, 0, -5}, {0, 0, 0});
        Drawn d = AddThing(world);
        // Another world's things are never drawn with this one.
        World other;
        AddThing(other);
        world.Step(0.02f);
        sdl().Render(world);
        ASSERT_EQ(sdl().stats().renderers, 1);
        ASSERT_EQ(sdl().stats().particles, 1);
        c.hide(d);
        world.Step(0.02f);
        sdl().Render(world);
        EXPECT_EQ(sdl().stats().renderers, c.renderersHidden);
        EXPECT_EQ(sdl().stats().particles, c.particlesHidden);
        if (!c.show) continue;
        c.show(d);
        world.Step(0.02f);
        sdl().Render(world);
        EXPECT_EQ(sdl().stats().renderers, 1);
    }
}

}  // namespace
}  // namespace aftest
