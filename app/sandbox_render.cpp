// `--sandbox render`: a lit, vertex-coloured cube turning above a splat terrain with a hole, drawn by
// the window backend. Shows the light and ambient, materials, splat layers and hole cells.
#include "app/sandbox_render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/sandbox.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"

#if AF_HAVE_SDL
#include "platform/sdl/sdl_loop.h"
#endif

namespace {

using namespace af;

// A unit cube with one colour per face, normals out.
std::shared_ptr<Mesh> ColouredCube() {
    // The face loop pairs normals and colours by index, so both arrays must keep the same order.
    const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Color c[6] = {{0.9f, 0.3f, 0.2f}, {0.2f, 0.7f, 0.9f}, {0.95f, 0.85f, 0.3f},
                        {0.4f, 0.4f, 0.4f}, {0.3f, 0.8f, 0.4f}, {0.8f, 0.4f, 0.9f}};
    std::vector<Vector3> v, normals;
    std::vector<Color> colors;
    std::vector<int> tris;
    for (int f = 0; f < 6; ++f) {
        const Vector3 nn = n[f];
        // The first edge direction must not be parallel to the normal, or the cross product below
        // would be zero and the face would collapse to a line. The top and bottom faces therefore
        // take X, the others Y.
        const Vector3 a = std::fabs(nn.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // Since b is nn x a, a x b gives nn back on every face, so one corner order winds all six
        // the same way about their normals.
        const Vector3 b = Vector3::Cross(nn, a);
        const int base = static_cast<int>(v.size());
        // The corners go round the square, not across it. Each face gets its own four vertices, 24
        // in all, because a corner shared between faces could not hold three normals and colours.
        // For the +X face, a is +Y and b is +Z, so the first corner is (0.5, -0.5, -0.5).
        for (auto [s, t] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            v.push_back((nn + a * static_cast<float>(s) + b * static_cast<float>(t)) * 0.5f);
            normals.push_back(nn);
            colors.push_back(c[f]);
        }
        // Two triangles split the square along the diagonal from base to base + 2; the second
        // face, with base 4, gives 4, 5, 6 and 4, 6, 7.
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(v.data(), static_cast<int>(v.size()));
    m->SetNormals(normals.data(), static_cast<int>(normals.size()));
    m->SetColors(colors.data(), static_cast<int>(colors.size()));
    m->SetTriangles(tris.data(), static_cast<int>(tris.size()));
    m->RecalculateBounds();
    return m;
}

class Spin final : public Behaviour {
public:
    Vector3 degreesPerSecond{20, 45, 0};
    // Scaling by the frame time keeps the turning rate the same at any frame rate: a 0.02 s frame
    // adds 0.9 degrees about y.
    void Update() override { transform().Rotate(degreesPerSecond * world().time().deltaTime()); }
};

// A dial whose fill goes round once every two seconds.
class Sweep final : public Behaviour {
public:
    void Update() override {
        if (Image* img = GetComponent<Image>()) {
            // Half the time, less its whole part, gives a fill from 0 up to but not including 1:
            // at 3 s, 1.5 becomes 0.5, and at 4 s it is back to 0.
            const float t = static_cast<float>(world().time().time() * 0.5);
            img->SetFillAmount(t - std::floor(t));
        }
    }
};

void BuildHud(World& world) {
    world.System<UISystem>();
    Canvas& canvas = UI::CreateCanvas(world, "UI_Canvas");
    Image& bar =
        UI::CreateImage(world, "TopBar", canvas.transform(), {0, 0}, {0, 260}, Color(0, 0, 0, 0.45f));
    // Anchors on both top corners with the pivot on the top edge keep the bar flush with the top
    // at full width, hanging 260 units down.
    bar.rectTransform().SetAnchors({0, 1}, {1, 1});
    bar.rectTransform().SetPivot({0.5f, 1});
    bar.rectTransform().SetSizeDelta({0, 260});
    bar.rectTransform().SetAnchoredPosition({0, 0});
    Text& label = UI::CreateText(world, "Label", bar.transform(),
                                 "<b>Render sandbox</b>\n<color=#FFD24A>lit cube</color>, "
                                 "<color=green>splat terrain</color>, <color=#FF8A3D>a hole</color>",
                                 46, TextAnchor::MiddleLeft);
    label.color = Color::white();
    label.rectTransform().SetSizeDelta({-300, 0});
    label.rectTransform().SetAnchoredPosition({-100, 0});
    Image& dial =
        UI::CreateImage(world, "Dial", bar.transform(), {400, 0}, {170, 170}, Color(0.3f, 0.8f, 1.0f));
    dial.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The fill amount that Sweep writes each frame shows only on an image of the Filled type.
    dial.type = Image::Type::Filled;
    dial.fillMethod = Image::FillMethod::Radial360;
    dial.fillOrigin = 2;
    dial.sceneObject().AddComponent<Sweep>();
}

void BuildScene(World& world) {
    SceneObject& camGo = world.CreateObject("Main Camera");
    camGo.SetTag(std::string(Camera::kMainCameraTag));
    // Pitched down 35 degrees from a height of 7, the view's centre line meets height 0 about 10
    // units ahead, near z = 6, right under the cube.
    camGo.transform().SetPosition({8, 7, -4});
    camGo.transform().SetEulerAngles({35, 0, 0});
    Camera& cam = camGo.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0.55f, 0.72f, 0.86f, 1};
    cam.SetFieldOfView(50);

    SceneObject& cube = world.CreateObject("Cube");
    cube.transform().SetPosition({8, 3.2f, 6});
    cube.transform().SetLocalScale({2, 2, 2});
    cube.AddComponent<MeshFilter>().SetSharedMesh(ColouredCube());
    auto lit = std::make_shared<Material>("Cube", MaterialKind::Standard);
    // Lets the face colours stored in the mesh show on the lit surface.
    lit->vertexColors = true;
    cube.AddComponent<MeshRenderer>().SetSharedMaterial(lit);
    cube.AddComponent<Spin>();

    // A 16 x 16 terrain: a gentle hill, grass with an earth band, a hole in front of the cube.
    SceneObject& tgo = world.CreateObject("Terrain");
    Terrain& terrain = tgo.AddComponent<Terrain>();
    auto data = std::make_shared<TerrainData>();
    // 33 samples make 32 intervals, so over 16 units one sample step is 0.5 units. The sample
    // positions below rely on this.
    const int res = 33;
    data->SetHeightmapResolution(res);
    data->SetSize({16, 4, 16});
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) {
            // The hill peaks at sample (16, 22), which is x = 8, z = 11 in the world, behind the
            // cube as the camera sees it. The stored height is 0.25 there and falls to about 0.012
            // at the side edge, where dx is -1 and dz is 0.
            const float dx = (x - 16) / 16.0f, dz = (z - 22) / 16.0f;
            data->SetHeight(x, z, 0.25f * std::exp(-3.0f * (dx * dx + dz * dz)));
        }
    data->SetAlphamapResolution(res, 3);
    AlphamapBlock splat(res, res, 3);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) {
            // The band is full at the middle column and fades to nothing five samples to either
            // side: x = 18 gives 0.6, leaving 0.4 for layer 0. The two weights add up to 1 at
            // every sample.
            const float band = std::clamp(1.0f - std::fabs(static_cast<float>(x - 16)) / 5.0f, 0.0f, 1.0f);
            // The block is indexed row first, z then x, the reverse of SetHeight's x then z.
            splat.at(z, x, 0) = 1 - band;
            splat.at(z, x, 1) = band;
        }
    data->SetAlphamaps(0, 0, splat);
    // False marks a cell as cut out. Four cells from 14 and 6, at 0.5 units each, open the ground
    // from x = 7 to 9 and z = 3 to 5.
    data->SetHoles(14, 6, Grid2D<bool>(4, 4, false));
    terrain.terrainData = data;

    // Something to see through the hole.
    SceneObject& below = world.CreateObject("Below");
    // Scaled to 3 x 1 x 3, this block spans x 6.5 to 9.5 and z 2.5 to 5.5, half a unit past the
    // hole on each side, with its top at y = -1.
    below.transform().SetPosition({8, -1.5f, 4});
    below.transform().SetLocalScale({3, 1, 3});
    below.AddComponent<MeshFilter>().SetSharedMesh(ColouredCube());
    auto glow = std::make_shared<Material>("Glow", MaterialKind::Unlit);
    glow->SetColor({1.0f, 0.55f, 0.1f, 1});
    below.AddComponent<MeshRenderer>().SetSharedMaterial(glow);
    BuildHud(world);
}

}  // namespace

// The scene is built before the backend is chosen, so `world` is filled even when the build has no
// window and the result is 2.
int RunRenderSandboxTo(af::World& world, int frames, const std::string& screenshot) {
    BuildScene(world);
#if AF_HAVE_SDL
    std::printf("render sandbox: a turning cube over a splat terrain with a hole (%d frames)\n", frames);
    af::SdlRunOptions run;
    run.frames = frames;
    run.screenshot = screenshot;
    const int rc = af::RunWindowed(world, run);
    if (rc == 1) std::fprintf(stderr, "render sandbox: no window could be opened\n");
    return rc;
#else
    (void)frames;
    (void)screenshot;
    std::fprintf(stderr, "render sandbox: this build has no window backend\n");
    return 2;
#endif
}

int RunRenderSandbox(af::World& world, int frames) {
    return RunRenderSandboxTo(world, frames, "");
}
