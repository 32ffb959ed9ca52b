// Particles as pixels: blended over what is behind them, hidden behind nearer surfaces, round dots
// that face the camera from any side.
#include <cmath>
#include <memory>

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

constexpr Pixel kOrange{255, 128, 0};

// An unlit orange square of side 2 at the origin in the xy plane.
void AddOrangeSquare(World& world) {
    auto m = std::make_shared<Mesh>();
    const Vector3 v[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const int t[] = {0, 2, 1, 0, 3, 2};
    m->SetVertices(v, 4);
    m->SetTriangles(t, 6);
    m->RecalculateBounds();
    SceneObject& go = world.CreateObject("Square");
    go.AddComponent<MeshFilter>().SetSharedMesh(m);
    auto mat = std::make_shared<Material>("Orange", MaterialKind::Unlit);
    mat->SetColor(Color(1.0f, 0.5f, 0.0f, 1));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(mat);
}

// One still particle of `size` and `color` at `position`.
ParticleSystem& AddParticle(World& world, Vector3 position, float size, Color color) {
    SceneObject& go = world.CreateObject("Particle");
    go.transform().SetPosition(position);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.startLifetime = 100;
    ps.startSpeed = 0;
    ps.startSize = size;
    ps.startColor = color;
    ps.shape.type = ParticleShapeType::Point;
    ps.Emit(1);
    return ps;
}

struct Frame {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    Pixel at(int x, int y) const { return SdlTest::At(rgb, w, x, y); }
    Pixel centre() const { return at(w / 2, h / 2); }
};

using ParticlesRender = SdlTest;

TEST_F(ParticlesRender, HalfTransparentParticleBlendsOverTheOpaqueSurfaceBehindIt) {
    World world;
    MakeCamera(world, {0, 0, -5}, {0, 0, 0});
    AddOrangeSquare(world);
    AddParticle(world, {0, 0, -2}, 1, Color(0, 0, 1, 0.5f));
    world.Step(0.02f);
    sdl().Render(world);
    Frame f;
    ASSERT_TRUE(Capture(f.rgb, f.w, f.h));
    // Half blue over orange.
    EXPECT_TRUE(Near(f.centre(), {128, 64, 128}, 4)) << f.centre();
    EXPECT_EQ(sdl().stats().particles, 1);
    EXPECT_EQ(sdl().stats().renderers, 1);
}

TEST_F(ParticlesRender, ParticleBehindASurfaceIsHidden) {
    World world;
    MakeCamera(world, {0, 0, -5}, {0, 0, 0});
    AddOrangeSquare(world);
    AddParticle(world, {0, 0, 2}, 1, Color(0, 0, 1, 1));
    world.Step(0.02f);
    sdl().Render(world);
    Frame f;
    ASSERT_TRUE(Capture(f.rgb, f.w, f.h));
    EXPECT_TRUE(Near(f.centre(), kOrange)) << f.centre();
}

TEST_F(ParticlesRender, ParticlesAreRoundDotsFacingTheCameraFromAnySide) {
    // Looking at the same particle along +z and along -x: a quad fixed in one plane would be edge-on
    // to one of the cameras.
    for (Vector3 euler : {Vector3(0, 0, 0), Vector3(0, -90, 0)}) {
        World world;
        const Vector3 eye = euler.y == 0 ? Vector3(0, 0, -5) : Vector3(5, 0, 0);
        Camera& cam = MakeCamera(world, eye, euler);
        AddParticle(world, {0, 0, 0}, 2, Color(0, 1, 0, 1));
        world.Step(0.02f);
        sdl().Render(world);
        Frame f;
        ASSERT_TRUE(Capture(f.rgb, f.w, f.h));
        EXPECT_TRUE(Near(f.centre(), {0, 255, 0})) << f.centre();
        // Pixels per world unit at the particle's distance of 5.
        const float ppu = f.h / (2 * std::tan(cam.fieldOfView() * 0.5f * Mathf::Deg2Rad) * 5);
        // Inside the inner half of the radius: solid. Towards the quad's corner: the sky.
        const Pixel inner = f.at(f.w / 2 + static_cast<int>(0.4f * ppu), f.h / 2);
        EXPECT_TRUE(Near(inner, {0, 255, 0})) << inner;
        const Pixel corner =
            f.at(f.w / 2 + static_cast<int>(0.85f * ppu), f.h / 2 - static_cast<int>(0.85f * ppu));
        EXPECT_TRUE(Near(corner, kSkyPixel)) << corner;
    }
}

TEST_F(ParticlesRender, StoppedAndClearedSystemsDrawNothing) {
    World world;
    MakeCamera(world, {0, 0, -5}, {0, 0, 0});
    ParticleSystem& ps = AddParticle(world, {0, 0, 0}, 2, Color(0, 1, 0, 1));
    auto mat = std::make_shared<Material>("Tint", MaterialKind::Unlit);
    mat->SetColor(Color(1, 0, 1, 1));  // the material colour multiplies the particle's: green x magenta
    ps.material = mat;
    world.Step(0.02f);
    sdl().Render(world);
    Frame f;
    ASSERT_TRUE(Capture(f.rgb, f.w, f.h));
    EXPECT_TRUE(Near(f.centre(), {0, 0, 0})) << f.centre();
    ps.Clear();
    world.Step(0.02f);
    sdl().Render(world);
    ASSERT_TRUE(Capture(f.rgb, f.w, f.h));
    EXPECT_TRUE(Near(f.centre(), kSkyPixel)) << f.centre();
    EXPECT_EQ(sdl().stats().particles, 0);
}

}  // namespace
}  // namespace aftest
