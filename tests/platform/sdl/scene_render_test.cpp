// The 3D view as pixels: a mesh's material colour, lighting against ambient, and terrain holes.
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/sdl/terrain_pass.h"
#include "platform/terrain/terrain.h"
#include "sdl_fixture.h"
#include "temp_folder.h"

namespace aftest {
using namespace af;
namespace {

// A square of side `size` in the object's xy plane, facing -z (towards a camera behind it).
std::shared_ptr<Mesh> Square(float size) {
    auto m = std::make_shared<Mesh>();
    const float h = size * 0.5f;
    const Vector3 v[] = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    const Vector3 n[] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    const int t[] = {0, 2, 1, 0, 3, 2};
    m->SetVertices(v, 4);
    m->SetNormals(n, 4);
    m->SetTriangles(t, 6);
    m->RecalculateBounds();
    return m;
}

MeshRenderer& AddMesh(World& world, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
    SceneObject& go = world.CreateObject("Square");
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(std::move(mat));
    return r;
}

Pixel ToPixel(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float LinearToSrgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

using SceneRender = SdlTest;

TEST_F(SceneRender, UnlitSquareShowsItsColourAtTheCentreAndTheSkyAround) {
    World world;
    MakeCamera(world, {0, 0, -5}, {0, 0, 0});
    auto mat = std::make_shared<Material>("Orange", MaterialKind::Unlit);
    mat->SetColor(Color(1.0f, 0.5f, 0.0f, 1));
    AddMesh(world, Square(2), mat);
    world.Step(0.02f);
    sdl().Render(world);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(Capture(rgb, w, h));
    EXPECT_EQ(w, sdl().screenWidth());
    EXPECT_EQ(h, sdl().screenHeight());
    EXPECT_TRUE(Near(At(rgb, w, w / 2, h / 2), {255, 128, 0})) << At(rgb, w, w / 2, h / 2);
    EXPECT_TRUE(Near(At(rgb, w, 2, 2), ToPixel(kSky))) << At(rgb, w, 2, 2);
    EXPECT_EQ(sdl().stats().renderers, 1);
}

TEST_F(SceneRender, LitSurfaceFacingAwayFromTheLightGetsOnlyAmbient) {
    SdlLighting light;
    light.direction = {0, 0, 1};  // shining from the camera into the scene
    light.color = {0.5f, 0.5f, 0.5f, 1};
    light.ambient = {0.2f, 0.2f, 0.2f, 1};
    light.groundAmbient = light.ambient;
    sdl().SetLighting(light);
    const Color white = Color::white();
    for (bool facingLight : {true, false}) {
        World world;
        MakeCamera(world, {0, 0, -5}, {0, 0, 0});
        auto mat = std::make_shared<Material>("Lit");
        mat->SetColor(white);
        MeshRenderer& r = AddMesh(world, Square(2), mat);
        // Turned about y by 180 degrees its normal points along the light instead of against it.
        if (!facingLight) r.transform().SetEulerAngles({0, 180, 0});
        world.Step(0.02f);
        sdl().Render(world);
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        ASSERT_TRUE(Capture(rgb, w, h));
        // Light adds up on linear values: the sRGB picks 0.5 and 0.2 become linear, sum, and show as sRGB.
        const float lit = facingLight ? SrgbToLinear(0.5f) + SrgbToLinear(0.2f) : SrgbToLinear(0.2f);
        const int expected = static_cast<int>(LinearToSrgb(lit) * 255 + 0.5f);
        EXPECT_TRUE(Near(At(rgb, w, w / 2, h / 2), {expected, expected, expected}, 3))
            << (facingLight ? "facing: " : "away: ") << At(rgb, w, w / 2, h / 2);
    }
    sdl().SetLighting(SdlLighting{});
}

TEST_F(SceneRender, TerrainHolesShowWhatIsBelowAndSurfaceShowsItsSplatLayer) {
    SdlLighting flat;
    flat.color = {0, 0, 0, 1};
    flat.ambient = {1, 1, 1, 1};
    flat.groundAmbient = {1, 1, 1, 1};  // colours come out as the layers are
    sdl().SetLighting(flat);
    World world;
    // Looking straight down at a 10 x 10 flat terrain from above its centre.
    Camera& cam = MakeCamera(world, {5, 20, 5}, {90, 0, 0});
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(6);
    SceneObject& go = world.CreateObject("Terrain");
    Terrain& t = go.AddComponent<Terrain>();
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(11);
    data->SetSize({10, 1, 10});
    data->SetAlphamapResolution(11, 2);
    // Layer 1 everywhere.
    AlphamapBlock all(11, 11, 2);
    for (int z = 0; z < 11; ++z)
        for (int x = 0; x < 11; ++x)
            all.at(z, x, 1) = 1;
    data->SetAlphamaps(0, 0, all);
    // A 2 x 2 cell hole at the centre (cells 4..5).
    Grid2D<bool> hole(2, 2, false);
    data->SetHoles(4, 4, hole);
    t.terrainData = data;
    world.Step(0.02f);
    sdl().Render(world);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(Capture(rgb, w, h));
    // Centre: through the hole to the sky colour.
    EXPECT_TRUE(Near(At(rgb, w, w / 2, h / 2), ToPixel(kSky))) << At(rgb, w, w / 2, h / 2);
    // 3 world units off the centre along x: terrain surface in layer 1's default colour.
    const float pxPerUnit = h / 12.0f;
    const Pixel surface = Mean(rgb, w, static_cast<int>(w / 2 + 3 * pxPerUnit), h / 2, 12);
    EXPECT_FALSE(Near(surface, ToPixel(kSky), 20)) << surface;
    EXPECT_TRUE(Near(surface, ToPixel(::af::sdl::DefaultLayerLook(1)), 10)) << surface;
    sdl().SetLighting(SdlLighting{});
}

TEST_F(SceneRender, AHoleCutAfterTheTerrainWasDrawnOpensOnTheNextFrame) {
    World world;
    Camera& cam = MakeCamera(world, {5, 20, 5}, {90, 0, 0});
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(6);
    Terrain& t = world.CreateObject("Terrain").AddComponent<Terrain>();
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(11);
    data->SetSize({10, 1, 10});
    t.terrainData = data;
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    world.Step(0.02f);
    sdl().Render(world);
    ASSERT_TRUE(Capture(rgb, w, h));
    EXPECT_FALSE(Near(At(rgb, w, w / 2, h / 2), ToPixel(kSky), 20)) << "solid ground first";
    // Cut through the delayed path the digging engine uses: nothing shows until the sync.
    data->SetHolesDelayLOD(4, 4, Grid2D<bool>(2, 2, false));
    world.Step(0.02f);
    sdl().Render(world);
    ASSERT_TRUE(Capture(rgb, w, h));
    EXPECT_FALSE(Near(At(rgb, w, w / 2, h / 2), ToPixel(kSky), 20)) << "not published yet";
    data->SyncHoles();
    world.Step(0.02f);
    sdl().Render(world);
    ASSERT_TRUE(Capture(rgb, w, h));
    EXPECT_TRUE(Near(At(rgb, w, w / 2, h / 2), ToPixel(kSky))) << At(rgb, w, w / 2, h / 2);
}

TEST_F(SceneRender, SplatMaterialBlendsLayersByVertexWeightsLikeTheTerrain) {
    SdlLighting flat;
    flat.color = {0, 0, 0, 1};
    flat.ambient = {1, 1, 1, 1};
    flat.groundAmbient = {1, 1, 1, 1};
    sdl().SetLighting(flat);
    // Layers 0-3 weigh through the colour channel, 4-7 through texture channel 1, as dug meshes carry
    // them. Left half: all layer 1; right half: half layer 2, half layer 5.
    const Color layer[8] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0},
                            {0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {0, 0, 0}};
    auto mat = std::make_shared<Material>("Dug", MaterialKind::Splat);
    for (const Color& c : layer)
        mat->AddSplatLayer(SplatLayer{c, "", {1, 1}});
    for (bool right : {false, true}) {
        World world;
        MakeCamera(world, {0, 0, -5}, {0, 0, 0});
        auto mesh = Square(2);
        const Color w0 = right ? Color(0, 0, 0.5f, 0) : Color(0, 1, 0, 0);
        const Vector4 w1 = right ? Vector4(0, 0.5f, 0, 0) : Vector4(0, 0, 0, 0);
        const Color colors[4] = {w0, w0, w0, w0};
        const Vector4 uv1[4] = {w1, w1, w1, w1};
        mesh->SetColors(colors, 4);
        mesh->SetUVs(1, uv1, 4);
        AddMesh(world, mesh, mat);
        world.Step(0.02f);
        sdl().Render(world);
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        ASSERT_TRUE(Capture(rgb, w, h));
        // Layer 1 is green; half blue (layer 2) and half magenta (layer 5) is (0.5, 0, 1).
        const Pixel expected = right ? Pixel{128, 0, 255} : Pixel{0, 255, 0};
        EXPECT_TRUE(Near(At(rgb, w, w / 2, h / 2), expected, 3)) << At(rgb, w, w / 2, h / 2);
    }
    sdl().SetLighting(SdlLighting{});
}

TEST_F(SceneRender, MainTextureIsTintedByTheMaterialColour) {
    // A 2 x 2 texture, registered in code: bottom row white, top row blue (rows bottom to top).
    const uint8_t px[16] = {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    sdl().RegisterTexture("test/two_rows", 2, 2, px);
    World world;
    MakeCamera(world, {0, 0, -5}, {0, 0, 0});
    auto mesh = Square(2);
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->SetUVs(0, uv, 4);
    auto mat = std::make_shared<Material>("Textured", MaterialKind::Unlit);
    mat->SetMainTexture("test/two_rows");
    mat->SetColor(Color(1, 0.5f, 1, 1));
    AddMesh(world, mesh, mat);
    world.Step(0.02f);
    sdl().Render(world);
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(Capture(rgb, w, h));
    // The square spans the middle of the view; sample a quarter of its height above and below centre.
    const int quarter = static_cast<int>(h / (2 * std::tan(30 * Mathf::Deg2Rad) * 5) * 0.5f);
    EXPECT_TRUE(Near(At(rgb, w, w / 2, h / 2 + quarter), {255, 128, 255}, 4))
        << At(rgb, w, w / 2, h / 2 + quarter);
    EXPECT_TRUE(Near(At(rgb, w, w / 2, h / 2 - quarter), {0, 0, 255}, 4))
        << At(rgb, w, w / 2, h / 2 - quarter);
}

TEST_F(SceneRender, AGlesContextDrawsTheSamePicture) {
    SdlBackend gles;
    SdlOptions o;
    o.offscreen = true;
    o.gles = true;
    o.audio = false;
    if (!gles.Open(o)) GTEST_SKIP() << "no GLES 3.0 context here";
    EXPECT_TRUE(gles.gles());
    World world;
    MakeCamera(world, {0, 0, -5}, {0, 0, 0});
    auto mat = std::make_shared<Material>("Orange", MaterialKind::Unlit);
    mat->SetColor(Color(1.0f, 0.5f, 0.0f, 1));
    AddMesh(world, Square(2), mat);
    world.Step(0.02f);
    gles.Render(world);
    sdl().Render(world);
    const aftest::TempFolder folder("gles");
    const std::string path = folder.File("gles.png");
    ASSERT_TRUE(gles.SaveScreenshot(path));
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    std::vector<uint8_t> glesRgb(px, px + static_cast<size_t>(w) * h * 3);
    stbi_image_free(px);
    std::vector<uint8_t> coreRgb;
    int cw = 0, ch = 0;
    ASSERT_TRUE(Capture(coreRgb, cw, ch));
    ASSERT_EQ(w, cw);
    ASSERT_EQ(h, ch);
    EXPECT_TRUE(Near(At(glesRgb, w, w / 2, h / 2), {255, 128, 0})) << At(glesRgb, w, w / 2, h / 2);
    EXPECT_TRUE(Near(At(glesRgb, w, 2, 2), At(coreRgb, w, 2, 2)));
}

}  // namespace
}  // namespace aftest
