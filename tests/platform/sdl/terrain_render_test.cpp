// The terrain pass follows the terrain: heights written after a draw show on the next frame, and the
// terrain's own splat material decides its colours.
#include <memory>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/sdl/terrain_pass.h"
#include "platform/terrain/terrain.h"
#include "sdl_fixture.h"

namespace aftest {
using namespace af;
namespace {

Terrain& MakeTerrain(World& world, int res, Vector3 size) {
    Terrain& t = world.CreateObject("Terrain").AddComponent<Terrain>();
    t.terrainData = std::make_shared<TerrainData>();
    t.terrainData->SetHeightmapResolution(res);
    t.terrainData->SetSize(size);
    return t;
}

Pixel Look(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

class TerrainRender : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped()) return;
        // Ambient only: surfaces show their layer colours as they are.
        SdlLighting flat;
        flat.color = {0, 0, 0, 1};
        flat.ambient = {1, 1, 1, 1};
        flat.groundAmbient = {1, 1, 1, 1};
        sdl().SetLighting(flat);
    }
    void TearDown() override {
        if (opened_) sdl().SetLighting(SdlLighting{});
    }
    Pixel RenderCentre(World& world) {
        world.Step(0.02f);
        sdl().Render(world);
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        if (!Capture(rgb, w, h)) return {-1, -1, -1};
        return Mean(rgb, w, w / 2, h / 2, 12);
    }
};

TEST_F(TerrainRender, HeightsWrittenAfterTheFirstDrawShowOnTheNextFrame) {
    World world;
    // Eye 2 units up, looking level along +z over a 10 x 10 terrain: flat ground stays below the
    // view's centre.
    MakeCamera(world, {5, 2, -10}, {0, 0, 0});
    Terrain& t = MakeTerrain(world, 11, {10, 10, 10});
    EXPECT_TRUE(Near(RenderCentre(world), kSkyPixel)) << "flat ground first";
    // A ramp rising to 10 units at the far edge crosses eye level half-way in front of the camera.
    Grid2D<float> ramp(11, 11);
    for (int z = 0; z < 11; ++z)
        for (int x = 0; x < 11; ++x)
            ramp.at(z, x) = z / 10.0f;
    t.terrainData->SetHeights(0, 0, ramp);
    const Pixel p = RenderCentre(world);
    EXPECT_TRUE(Near(p, Look(::af::sdl::DefaultLayerLook(0)), 10)) << p;
}

TEST_F(TerrainRender, TheTerrainsMaterialTemplateGivesItsLayersAndTint) {
    World world;
    Camera& cam = MakeCamera(world, {5, 20, 5}, {90, 0, 0});
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(6);
    Terrain& t = MakeTerrain(world, 11, {10, 1, 10});
    t.terrainData->SetAlphamapResolution(11, 2);  // layer 0 everywhere
    auto mat = std::make_shared<Material>("Ground", MaterialKind::Splat);
    mat->AddSplatLayer(SplatLayer{Color(1, 1, 0), "", {1, 1}});
    mat->AddSplatLayer(SplatLayer{Color(0, 0, 1), "", {1, 1}});
    t.materialTemplate = mat;
    EXPECT_TRUE(Near(RenderCentre(world), {255, 255, 0})) << "layer 0 of the material";
    mat->SetColor(Color(1, 0.5f, 1, 1));
    EXPECT_TRUE(Near(RenderCentre(world), {255, 128, 0})) << "tinted";
    t.materialTemplate = nullptr;
    const Pixel p = RenderCentre(world);
    EXPECT_TRUE(Near(p, Look(::af::sdl::DefaultLayerLook(0)), 10)) << "defaults without a material: " << p;
}

}  // namespace
}  // namespace aftest
