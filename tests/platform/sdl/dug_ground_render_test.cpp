// A dig as pixels: where the dug mesh still lies at the original ground level inside the terrain's
// hole cells it shows the same ground as the terrain next to it, so the hole cells' square border
// does not show; deeper down it shows earth.
#include <cmath>
#include <memory>

#include "burrow_test_scene.h"
#include "game_dig.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "sdl_fixture.h"

namespace aftest {
using namespace af;
namespace {

constexpr float kGround = 10;

class DugGroundRender : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped()) return;
        // Ambient only: a pixel's colour is the surface's own.
        SdlLighting flat;
        flat.color = {0, 0, 0, 1};
        flat.ambient = flat.groundAmbient = {1, 1, 1, 1};
        sdl().SetLighting(flat);
    }
    void TearDown() override {
        if (opened_) sdl().SetLighting(SdlLighting{});
    }
};

int Diff(Pixel a, Pixel b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST_F(DugGroundRender, TheGroundColourRunsOnAcrossTheHoleBorderUntilTheDigGoesDown) {
    aftest::BurrowTestScene scene;
    burrow::BurrowSystem& system =
        scene.AddPreparedTerrain({.resolution = 65, .size = 64, .height = kGround});
    // Plain layers (grass, earth) shared by the terrain and its dug meshes, so a pixel tells the layer.
    auto ground = std::make_shared<Material>("Ground", MaterialKind::Splat);
    ground->AddSplatLayer(SplatLayer{Color(0.45f, 0.7f, 0.25f), "", {1, 1}});
    ground->AddSplatLayer(SplatLayer{Color(0.6f, 0.4f, 0.25f), "", {1, 1}});
    system.Materials = {ground};
    system.transform().parent()->sceneObject().GetComponent<Terrain>()->materialTemplate = ground;
    // A short trench dug as the excavation step digs: one finger stroke, sinking as it is held.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(aftest::GameDig(system, {28.0f + 0.7f * i, kGround - 0.2f - 0.1f * i, 30.0f + 0.3f * i}));
        scene.world.Step(0.02f);
    }
    scene.world.Step(0.02f);
    const TerrainData& data =
        *system.transform().parent()->sceneObject().GetComponent<Terrain>()->terrainData;
    ASSERT_GT(aftest::HoleCount(data), 0) << "the dig opened the terrain";
    // Straight down on the dig, 1 unit = 48 pixels.
    Camera& cam = MakeCamera(scene.world, {32, 40, 32}, {90, 0, 0});
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(10);
    scene.world.Step(0.02f);
    sdl().Render(scene.world);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(Capture(rgb, w, h));
    const float perUnit = h / 20.0f;
    auto pixel = [&](float x, float z) {
        return At(rgb, w, static_cast<int>(w / 2 + (x - 32) * perUnit),
                  static_cast<int>(h / 2 - (z - 32) * perUnit));
    };
    auto surfaceY = [&](float x, float z) {
        RaycastHit hit;
        return scene.world.System<PhysicsWorld>().Raycast({x, 30, z}, {0, -1, 0}, hit) ? hit.point.y : -1.0f;
    };
    // Along every border between a surface cell and a hole cell: a point on the terrain a quarter
    // cell out, and one on the dug mesh a quarter cell in. Where the dug mesh is still at (or within
    // a hand's breadth of) the ground level, both show the same ground.
    int atGround = 0;
    const Pixel grass = pixel(20, 44);
    float deepest = kGround;
    Pixel deepestPixel = grass;
    const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int z = 20; z < 44; ++z)
        for (int x = 20; x < 44; ++x) {
            if (!data.IsHole(x, z)) continue;
            const float centreY = surfaceY(x + 0.5f, z + 0.5f);
            if (centreY > 0 && centreY < deepest) {
                deepest = centreY;
                deepestPixel = pixel(x + 0.5f, z + 0.5f);
            }
            for (const auto& d : step) {
                if (data.IsHole(x + d[0], z + d[1])) continue;
                // The shared edge's midpoint, and a quarter cell to either side of it.
                const float ex = x + 0.5f + 0.5f * d[0], ez = z + 0.5f + 0.5f * d[1];
                const float ix = ex - 0.25f * d[0], iz = ez - 0.25f * d[1];
                const float y = surfaceY(ix, iz);
                if (y < kGround - 0.2f || y > kGround + 0.05f) continue;
                ++atGround;
                const Pixel outside = pixel(ex + 0.25f * d[0], ez + 0.25f * d[1]), inside = pixel(ix, iz);
                EXPECT_LE(Diff(outside, inside), 6)
                    << "hole cell " << x << ", " << z << ": terrain " << outside << ", dug mesh "
                    << kGround - y << " below ground " << inside;
            }
        }
    EXPECT_GT(atGround, 3) << "too few border points lie at the ground level";
    // Down in the dig it is earth, not grass.
    EXPECT_LT(deepest, kGround - 0.5f);
    EXPECT_GT(Diff(deepestPixel, grass), 20) << "the dig's bottom at " << deepest << ": " << deepestPixel;
}

}  // namespace
}  // namespace aftest
