// The key light as pixels: a box throws its shadow onto the ground beside it (attached at its foot,
// the open ground fully lit), metals get a highlight, and edges are smoothed by multisampling.
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/core/world.h"
#include "platform/mesh/box_mesh.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "sdl_fixture.h"
#include "temp_folder.h"

namespace aftest {
using namespace af;
namespace {

float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
int LinearToByte(float c) {
    c = std::fmin(std::fmax(c, 0.0f), 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
    return static_cast<int>(s * 255 + 0.5f);
}

// A flat square of side `size` on the xz plane, facing up.
std::shared_ptr<Mesh> FlatSquare(float size) {
    auto m = std::make_shared<Mesh>();
    const float h = size * 0.5f;
    const Vector3 v[] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    const Vector3 n[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    const int t[] = {0, 2, 1, 0, 3, 2};
    m->SetVertices(v, 4);
    m->SetNormals(n, 4);
    m->SetTriangles(t, 6);
    m->RecalculateBounds();
    return m;
}

MeshRenderer& Add(World& world, const char* name, std::shared_ptr<Mesh> mesh, Vector3 at,
                  std::shared_ptr<Material> mat) {
    SceneObject& go = world.CreateObject(name);
    go.transform().SetPosition(at);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(std::move(mat));
    return r;
}

class LightingRender : public SdlTest {
protected:
    void TearDown() override {
        if (opened_) sdl().SetLighting(SdlLighting{});
    }
    // Renders and reads the picture of a top-down orthographic camera showing x, z in [-5, 5].
    void Shoot(World& world) {
        world.Step(0.02f);
        sdl().Render(world);
        ASSERT_TRUE(Capture(rgb_, w_, h_));
    }
    // The pixel showing world point (x, 0, z) from the top-down camera.
    Pixel GroundAt(float x, float z) const {
        const float perUnit = h_ / 10.0f;
        return At(rgb_, w_, static_cast<int>(w_ / 2 + x * perUnit), static_cast<int>(h_ / 2 - z * perUnit));
    }
    static Camera& TopDown(World& world) {
        Camera& cam = MakeCamera(world, {0, 20, 0}, {90, 0, 0});
        cam.SetOrthographic(true);
        cam.SetOrthographicSize(5);
        return cam;
    }
    std::vector<uint8_t> rgb_;
    int w_ = 0, h_ = 0;
};

TEST_F(LightingRender, ABoxOnTheGroundCastsItsShadowBesideItAttachedAtItsFoot) {
    // Light falling at 45 degrees towards +x: a 1-unit box standing on the ground shades the strip
    // x in [0.5, 1.5] beside it.
    SdlLighting light;
    light.direction = {1, -1, 0};
    light.color = {0.8f, 0.8f, 0.8f, 1};
    light.ambient = light.groundAmbient = {0.3f, 0.3f, 0.3f, 1};
    sdl().SetLighting(light);
    World world;
    TopDown(world);
    auto white = std::make_shared<Material>("White");
    Add(world, "Ground", FlatSquare(12), {0, 0, 0}, white);
    Add(world, "Box", BoxMesh({1, 1, 1}), {0, 0.5f, 0}, white);
    Shoot(world);
    const int lit = LinearToByte(SrgbToLinear(0.3f) + SrgbToLinear(0.8f) * std::sqrt(0.5f));
    const int shade = LinearToByte(SrgbToLinear(0.3f));
    // Open ground on every side is fully lit: no speckles of self-shadowing.
    for (auto [x, z] : {std::pair{-3.0f, 0.0f}, {3.5f, 0.0f}, {0.0f, 3.0f}, {0.0f, -3.0f}, {1.0f, 2.0f}})
        EXPECT_TRUE(Near(GroundAt(x, z), {lit, lit, lit}, 4))
            << "open ground at " << x << ", " << z << ": " << GroundAt(x, z);
    // The shadow: ambient only in its middle and right at the box's foot (not detached from it).
    for (float x : {0.65f, 1.0f, 1.3f})
        EXPECT_TRUE(Near(GroundAt(x, 0), {shade, shade, shade}, 6))
            << "shadow at x " << x << ": " << GroundAt(x, 0);
    // Its far edge is soft but in place: lit again a little past x = 1.5.
    EXPECT_TRUE(Near(GroundAt(1.8f, 0), {lit, lit, lit}, 6)) << GroundAt(1.8f, 0);
}

TEST_F(LightingRender, AShadowFollowsItsCasterAndAShadowlessLightCastsNone) {
    SdlLighting light;
    light.direction = {1, -1, 0};
    light.ambient = light.groundAmbient = {0.3f, 0.3f, 0.3f, 1};
    sdl().SetLighting(light);
    World world;
    TopDown(world);
    auto white = std::make_shared<Material>("White");
    Add(world, "Ground", FlatSquare(12), {0, 0, 0}, white);
    MeshRenderer& box = Add(world, "Box", BoxMesh({1, 1, 1}), {0, 0.5f, 0}, white);
    Shoot(world);
    const Pixel open = GroundAt(-3, 0);
    EXPECT_LT(GroundAt(1, 0).r, open.r - 40) << "shadow beside the box";
    // The box moves: a still scene's map is kept, a moved caster's shadow moves with it.
    box.transform().SetPosition({-2, 0.5f, 0});
    Shoot(world);
    EXPECT_TRUE(Near(GroundAt(1, 0), open, 4)) << "the old shadow is gone: " << GroundAt(1, 0);
    EXPECT_LT(GroundAt(-1, 0).r, open.r - 40) << "the new one is there: " << GroundAt(-1, 0);
    box.shadowCastingMode = ShadowCastingMode::Off;
    Shoot(world);
    EXPECT_TRUE(Near(GroundAt(-1, 0), open, 4)) << "a box that casts no shadow: " << GroundAt(-1, 0);
}

TEST_F(LightingRender, MetalPropertiesGiveAHighlightWherePlainPaintHasNone) {
    // Light from straight above the camera's eye onto ground seen from above: the mirror direction
    // hits the camera in the middle of the view, so a glossy surface shines there.
    SdlLighting light;
    light.direction = {0, -1, 0};
    light.color = {0.6f, 0.6f, 0.6f, 1};
    light.ambient = light.groundAmbient = {0.2f, 0.2f, 0.2f, 1};
    light.shadows = false;
    sdl().SetLighting(light);
    Pixel centre[2], side[2];
    for (int metal = 0; metal < 2; ++metal) {
        World world;
        Camera& cam = MakeCamera(world, {0, 20, 0}, {90, 0, 0});
        cam.SetFieldOfView(40);
        auto mat = std::make_shared<Material>("Ground");
        mat->SetColor(Color(0.8f, 0.6f, 0.3f, 1));
        if (metal) {
            mat->SetFloat(Material::kMetallic, 1);
            mat->SetFloat(Material::kGlossiness, 0.8f);
            mat->SetColor(Material::kSpecColor, Color(0.9f, 0.75f, 0.45f, 1));
        }
        Add(world, "Ground", FlatSquare(30), {0, 0, 0}, mat);
        Shoot(world);
        centre[metal] = At(rgb_, w_, w_ / 2, h_ / 2);
        side[metal] = At(rgb_, w_, w_ / 2, h_ / 10);
    }
    // Plain paint is lit evenly (the light hits every point of the flat ground alike).
    EXPECT_TRUE(Near(centre[0], side[0], 2)) << centre[0] << " vs " << side[0];
    // The metal's highlight sits where the light's mirror image is and fades away from it.
    EXPECT_GT(centre[1].r + centre[1].g, centre[0].r + centre[0].g + 60) << centre[1];
    EXPECT_GT(centre[1].g, side[1].g + 40) << centre[1] << " vs " << side[1];
}

TEST_F(LightingRender, EdgesAreSmoothedWhenTheContextOffersMultisampling) {
    SdlBackend msaa;
    SdlOptions o;
    o.offscreen = true;
    o.vsync = false;
    o.audio = false;
    o.msaa = 4;
    ASSERT_TRUE(msaa.Open(o));
    World world;
    TopDown(world);
    auto white = std::make_shared<Material>("White", MaterialKind::Unlit);
    // A square turned 30 degrees: its edges cross pixels at every height.
    MeshRenderer& r = Add(world, "Square", FlatSquare(4), {0, 0, 0}, white);
    r.transform().SetEulerAngles({0, 30, 0});
    world.Step(0.02f);
    msaa.Render(world);
    if (msaa.stats().msaaSamples <= 1) GTEST_SKIP() << "no multisampling in this context";
    const TempFolder folder("msaa");
    const std::string path = folder.File("edge.png");
    ASSERT_TRUE(msaa.SaveScreenshot(path));
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    const std::vector<uint8_t> rgb(px, px + static_cast<size_t>(w) * h * 3);
    stbi_image_free(px);
    // Pixels along the edge take in-between values of white and the sky (not just one or the other),
    // in the picture read back after the resolve.
    int between = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel p = At(rgb, w, x, y);
            if (p.r > kSkyPixel.r + 20 && p.r < 235) ++between;
        }
    EXPECT_GT(between, 100);
}

}  // namespace
}  // namespace aftest
