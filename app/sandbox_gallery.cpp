// `--sandbox gallery`: the model kit's catalogue on turntables: every ant-art piece on a stand in a
// metal, the five stands, the four metals, and the nine customer looks (walking, carrying, talking,
// shaking their heads in turn), each with its label. Headless it builds the same scene, runs it and
// prints what it shows.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/sandbox.h"
#include "content/models/ant_art_layout.h"
#include "content/models/ant_base_builder.h"
#include "content/models/customer_figure.h"
#include "content/models/mesh_builder.h"
#include "content/models/model_kit.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"

#if AF_HAVE_SDL
#include "platform/sdl/sdl_loop.h"
#endif

namespace {

using namespace af;
using models::ModelKit;

// Lays out a sheet of 3D models with UI labels, then runs it in a window or headless. Gallery
// turns canvas coordinates into world points, so a model and its label are placed in the same
// units; for a cell, Table makes the turning parent, Fit scales the model into the cell and Label
// writes beneath. BuildGallery has to create the camera and canvas first, because those helpers
// use them unchecked. An environment variable can replace the sheet with a close-up. Once frames
// run, Turntable and Performer provide the motion.
constexpr float kCanvasW = 1080, kCanvasH = 1920;
// Both how far the camera stands back from z = 0 and the depth at which At places the models;
// WorldPerCanvas holds for this depth alone.
constexpr float kCameraDistance = 60;
// Vertical angle in degrees. The camera and WorldPerCanvas must use the same value, or Fit would
// size models wrongly for their cells.
constexpr float kFov = 22;

class Turntable final : public Behaviour {
public:
    float degreesPerSecond = 30;
    // Multiplying by the frame's duration keeps the speed independent of frame rate: 30 degrees
    // per second over 0.02 s is a turn of 0.6.
    void Update() override { transform().Rotate({0, degreesPerSecond * world().time().deltaTime(), 0}); }
};

// Cycles a customer through walking, carrying, talking and shaking its head.
class Performer final : public Behaviour {
public:
    // Seconds added to the world clock, so that performers sharing one clock can be in different
    // acts.
    float offset = 0;
    void Update() override {
        Animator* a = GetComponent<Animator>();
        if (!a) return;
        const float t = static_cast<float>(world().time().time()) + offset;
        // An act lasts two seconds and four make a cycle: t = 5 gives 2 (talking), t = 9 gives 4 %
        // 4 = 0 (walking) again. The cast rounds toward zero, so the slightly negative t at the
        // start of a close-up still counts as act 0.
        const int act = static_cast<int>(t / 2.0f) % 4;
        // The act one frame ago, worked out from the clock instead of being stored; it differs
        // from `act` just on the frame that crosses a boundary.
        const int last = static_cast<int>((t - world().time().deltaTime()) / 2.0f) % 4;
        // The flags describe a lasting state and are rewritten each frame. Walk stays on through
        // act 1, so the figure carries while walking.
        a->SetBool("Walk", act == 0 || act == 1);
        a->SetBool("Carry", act == 1);
        a->SetBool("IsIdle", act != 1);
        // A trigger is a single event, so it is set on the frame that enters the act; setting it
        // throughout would keep asking for the gesture again.
        if (act != last && act == 2) a->SetTrigger("Talking");
        if (act != last && act == 3) a->SetTrigger("No");
    }
};

// Joins the renderers' boxes under `root` into one world-space box. With no renderer it returns a
// default Bounds, which Fit's lower limits on size allow for.
Bounds RenderBounds(SceneObject& root) {
    bool any = false;
    Bounds b;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        const Bounds rb = r->bounds();
        // The first box is taken as it is; growing a default box instead would pull its own
        // position into the result.
        if (!any) {
            b = rb;
            any = true;
        } else {
            b.Encapsulate(rb.min());
            b.Encapsulate(rb.max());
        }
    }
    return b;
}

// Shared state and helpers for placing cells. It lives on BuildGallery's stack and does not own
// the world, camera or canvas it refers to.
struct Gallery {
    World& world;
    Camera* camera = nullptr;
    Transform* canvas = nullptr;
    // Tables made so far; Table uses it for the object's name and to vary the speed.
    int items = 0;
    // Built by the first Fit that wants a plate and reused by later ones.
    std::shared_ptr<Mesh> plateMesh;
    std::shared_ptr<Material> plateMaterial;

    // World point at the centre of a canvas cell (canvas units from the bottom left).
    Vector3 At(Vector2 canvasPoint) const {
        // Canvas units become viewport fractions, so (540, 960) is (0.5, 0.5), the middle of the
        // view. The camera must already have its final position and angle.
        return camera->ViewportToWorldPoint(
            {canvasPoint.x / kCanvasW, canvasPoint.y / kCanvasH, kCameraDistance});
    }
    // World units per canvas unit at the turntables' depth.
    float WorldPerCanvas() const {
        // At distance d the view is 2 d tan(fov / 2) high: 120 times tan 11° is about 23.3 world
        // units, spread over 1920 canvas units, or roughly 0.012 each.
        return 2 * kCameraDistance * std::tan(kFov * 0.5f * 3.14159265f / 180) / kCanvasH;
    }

    // Scales `go` (already under a turntable at the cell) to fill a cell of the given canvas size.
    void Fit(SceneObject& turntable, SceneObject& go, Vector2 cell, bool plate = true) {
        // Measured in world units while the table is still at scale 1. A second Fit on the same
        // table would measure an already scaled model and get the factor wrong.
        const Bounds b = RenderBounds(go);
        // The factor 0.8 leaves a tenth of the cell free on each side; a cell 216 wide gives the
        // model about 2.1 world units.
        const float w = cell.x * WorldPerCanvas() * 0.8f, h = cell.y * WorldPerCanvas() * 0.8f;
        // The model turns about its upright axis, so its depth comes to face the camera too; the
        // larger of the two has to fit the width.
        const float across = std::max(b.size().x, b.size().z);
        // The smaller ratio satisfies width and height together, and the 1e-3 floor avoids
        // dividing by zero for an empty or flat box.
        const float s = std::min(w / std::max(across, 1e-3f), h / std::max(b.size().y, 1e-3f));
        // Centre the model's box on the turntable (in the table's own, turned axes).
        const Vector3 c = turntable.transform().InverseTransformPoint(b.center);
        // Puts the box's centre on the table's origin so the model spins about its middle. This
        // works because `go` is a direct child of the table and its local position uses the same
        // axes.
        go.transform().SetLocalPosition(go.transform().localPosition() - c);
        // Scaling the table instead of the model lets the plate, added below in unscaled units,
        // grow with it.
        turntable.transform().SetLocalScale({s, s, s});
        if (!plate) return;
        // The turntable itself: a cream plate under the model's foot.
        if (!plateMesh) {
            models::MeshBuilder m;
            m.SetColor(Color::FromRGB24(0xFFF8EC));
            m.Cylinder(0.05f, 1.0f, 0.97f, 40, 0.02f);
            m.SetColor(Color::FromRGB24(0xD7C4A8));
            // Set between the two cylinders, so the first stays in place and the second, darker
            // one is lowered by 0.03.
            m.SetTransform(models::Xform::At({0, -0.03f, 0}));
            m.Cylinder(0.04f, 1.03f, 1.03f, 40, 0.015f);
            plateMesh = m.Build();
        }
        SceneObject& p = world.CreateObject("Plate", &turntable.transform());
        // Half the model's width would be 0.5, so 0.62 lets the plate stand out around it: a model
        // 2 units across gets r = 1.24.
        const float r = 0.62f * across;
        // The model is centred on the origin, so its foot is half its height below. The plate goes
        // lower still by its own thickness of 0.05, scaled by r like the rest of it.
        p.transform().SetLocalPosition({0, -0.5f * b.size().y - 0.05f * r, 0});
        p.transform().SetLocalScale({r, r, r});
        p.AddComponent<MeshFilter>().SetSharedMesh(plateMesh);
        p.AddComponent<MeshRenderer>().SetSharedMaterial(plateMaterial);
    }

    SceneObject& Table(Vector2 canvasPoint, float spin) {
        SceneObject& t = world.CreateObject("Turntable " + std::to_string(items++));
        t.transform().SetPosition(At(canvasPoint));
        t.transform().SetEulerAngles({0, spin, 0});
        // `items` was already raised for the name, so the first three tables turn at 35, 45 and 25
        // degrees per second, and then the pattern repeats.
        t.AddComponent<Turntable>().degreesPerSecond = 25 + 10 * static_cast<float>(items % 3);
        return t;
    }

    void Label(const std::string& text, Vector2 canvasPoint, int size, Color color = Color::white(),
               float width = 300) {
        Text& label = UI::CreateText(world, "Label " + text, *canvas, text, size, TextAnchor::MiddleCenter);
        label.color = color;
        RectTransform& r = label.rectTransform();
        // Anchoring to the bottom left corner gives labels the same coordinates that At takes, so
        // a label and its model can be placed from one cell centre.
        r.SetAnchors({0, 0}, {0, 0});
        r.SetSizeDelta({width, static_cast<float>(size) * 1.6f});
        r.SetAnchoredPosition(canvasPoint);
    }

    void Band(float yBottom, float height, Color c) {
        Image& img = UI::CreateImage(world, "Band", *canvas, {0, 0}, {kCanvasW, height}, c);
        img.rectTransform().SetAnchors({0, 0}, {0, 0});
        // With the pivot in the lower left corner, `yBottom` is the band's lower edge and not its
        // middle.
        img.rectTransform().SetPivot({0, 0});
        img.rectTransform().SetAnchoredPosition({0, yBottom});
    }
};

// A soft warm gradient behind everything (unlit, so it never darkens), like a shop-window wall.
void BuildBackdrop(World& world, const Camera& cam) {
    // 25 units behind the models, so they stand in front of the wall.
    const float depth = kCameraDistance + 25;
    const Color top = Color::FromRGB24(0xF7EBDA), bottom = Color::FromRGB24(0xE6CFAE);
    models::MeshBuilder b;
    const int rows = 8;
    for (int j = 0; j <= rows; ++j) {
        const float v = static_cast<float>(j) / rows;
        b.SetColor(Color::Lerp(bottom, top, v));
        for (int i = 0; i <= 1; ++i) {
            // Runs from -0.1 to 1.1 of the view in both directions, so the wall reaches past the
            // screen edges and shows no border.
            const Vector3 p =
                cam.ViewportToWorldPoint({-0.1f + 1.2f * static_cast<float>(i), -0.1f + 1.2f * v, depth});
            b.AddVertex(p, (cam.transform().position() - p).normalized());
        }
    }
    // Expects the vertices row by row as added above: 2 in a row, and 9 rows for 8 strips.
    b.GridTriangles(0, 2, rows + 1);
    SceneObject& wall = world.CreateObject("Backdrop");
    wall.AddComponent<MeshFilter>().SetSharedMesh(b.Build());
    auto unlit = std::make_shared<Material>("Backdrop", MaterialKind::Unlit);
    // The gradient exists only in the vertex colours, so the material has to be told to use them.
    unlit->vertexColors = true;
    wall.AddComponent<MeshRenderer>().SetSharedMaterial(unlit);
}

// One piece large, bare and as dug (earth still on it): `AF_GALLERY_ONLY="Ant Art 001"`.
bool BuildCloseUp(World& world, Gallery& g, ModelKit& kit, const std::string& name) {
    // The name is looked up before anything is created, so on an unknown one the caller can go on
    // to build the full gallery in the same world.
    const models::ModelTemplate* t = kit.AntArt(name);
    if (!t) return false;
    for (int copy = 0; copy < 2; ++copy) {
        const Vector2 at{540, copy ? 520.0f : 1330.0f};
        SceneObject& table = g.Table(at, 0);
        // Replaces the varied speed from Table so that the two copies turn together.
        table.GetComponent<Turntable>()->degreesPerSecond = 20;
        SceneObject& piece = t->Instantiate(world, &table.transform());
        // The lower copy shows its earth. This comes before Fit, so the box is measured with the
        // earth switched on.
        if (copy) piece.transform().GetChild(models::ant_art::kEarth)->sceneObject().SetActive(true);
        g.Fit(table, piece, {1000, 760});
        g.Label("<b>" + name + (copy ? "</b>  as dug" : "</b>"), {at.x, at.y - 400}, 40,
                Color::FromRGB24(0x4E342E));
    }
    return true;
}

// Four customers large, one per act (walk, carry, talk, no): `AF_GALLERY_ONLY=NPC`.
void BuildCustomerCloseUp(World& world, Gallery& g, ModelKit& kit) {
    for (int i = 0; i < 4; ++i) {
        // A grid of two by two: customers 0 and 1 at the top (x 270 and 810), 2 and 3 below.
        const Vector2 at{270.0f + 540.0f * static_cast<float>(i % 2), i < 2 ? 1150.0f : 250.0f};
        SceneObject& stage = world.CreateObject("Stage");
        stage.transform().SetPosition(g.At(at));
        stage.transform().SetEulerAngles({0, 160, 0});
        SceneObject& npc = kit.InstantiateCustomer(world, &stage.transform());
        // The customer's first children are its looks, one per index. Leaving one active shows a
        // single figure; here looks 0, 2, 4 and 6 are used.
        for (int l = 0; l < models::kCustomerLookCount; ++l)
            npc.transform().GetChild(l)->sceneObject().SetActive(l == i * 2);
        // With --frames 60 (1.2 s), customer i is 0.9 s into act i.
        npc.AddComponent<Performer>().offset = 2.0f * static_cast<float>(i) - 0.3f;
        // Makes 1.6 model units span 700 canvas units: 700 times 0.01215 is about 8.5 world units,
        // so s is about 5.3.
        const float s = 700 * g.WorldPerCanvas() / 1.6f;
        stage.transform().SetLocalScale({s, s, s});
    }
}

void BuildGallery(World& world) {
    std::shared_ptr<ModelKit> kit = models::RegisterModelKit(world);
    world.System<UISystem>();

    SceneObject& camGo = world.CreateObject("Main Camera");
    camGo.SetTag(std::string(Camera::kMainCameraTag));
    // From 14 up and 60 back, a downward tilt of 13.5 degrees meets z = 0 at about 14 - 14.4 =
    // -0.4, close to the world origin.
    camGo.transform().SetPosition({0, 14, -kCameraDistance});
    camGo.transform().SetEulerAngles({13.5f, 0, 0});
    Camera& cam = camGo.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::FromRGB24(0xF3E5D0);
    cam.SetFieldOfView(kFov);

    Canvas& canvas = UI::CreateCanvas(world, "UI_Canvas");
    Gallery g{world, &cam, &canvas.transform()};
    g.plateMaterial = kit->materials().VertexColour();
    BuildBackdrop(world, cam);
    // "NPC" is tested first; other values are tried as the name of a piece. A name the kit doesn't
    // know falls through to the full sheet.
    if (const char* only = std::getenv("AF_GALLERY_ONLY")) {
        if (std::string(only) == "NPC") {
            BuildCustomerCloseUp(world, g, *kit);
            return;
        }
        if (BuildCloseUp(world, g, *kit, only)) return;
    }

    // Section bands behind the rows (drawn over the 3D view, so kept faint and low).
    g.Band(1800, 120, Color(0.25f, 0.17f, 0.12f, 0.85f));
    g.Label("<b>ANT FOUNDRY  ·  MODEL KIT</b>", {540, 1860}, 52, Color::FromRGB24(0xFFC107), 1000);

    // Ant art: 14 pieces in rows of 5, 5, 4, each on a stand in a metal.
    const auto& sites = kit->sites();
    // Fixes the layout at 14 cells. The loop also stops when the kit's list ends, so a shorter
    // list leaves cells empty.
    const int perRow[3] = {5, 5, 4};
    const float rowTop = 1790, rowH = 330;
    size_t piece = 0;
    for (int row = 0; row < 3; ++row) {
        // The cell's middle, raised by 20 to leave room for the two label lines: 1645, 1315 and
        // 985 for the three rows.
        const float cy = rowTop - rowH * (static_cast<float>(row) + 0.5f) + 20;
        for (int c = 0; c < perRow[row] && piece < sites.size(); ++c, ++piece) {
            const float cw = kCanvasW / 5;
            const float cx = cw * (static_cast<float>(c) + 0.5f);
            // Metals repeat after 4 pieces and stands after 5, so a metal and stand pair would
            // first recur at piece 20, beyond the 14 shown.
            const auto metal = static_cast<AntArtColor>(piece % 4);
            SceneObject& t = g.Table({cx, cy + 22}, static_cast<float>(piece) * 40);
            // A common parent lets Fit measure, centre and scale the piece and its stand as one
            // model.
            SceneObject& group = world.CreateObject("Ant", &t.transform());
            SceneObject& model = kit->AntArt(sites[piece].name)->Instantiate(world, &group.transform());
            SceneObject& stand =
                kit->AntBase(static_cast<int>(piece % 5)).Instantiate(world, &group.transform());
            // The stand's first child marks where the piece sits. Both are children of `group`,
            // with the stand left where it was instantiated.
            model.transform().SetLocalPosition(stand.transform().GetChild(0)->localPosition());
            if (auto* body = model.transform().GetChild(models::ant_art::kBody)) {
                const auto& m = kit->materials().Metal(metal);
                body->sceneObject().GetComponent<MeshRenderer>()->SetSharedMaterial(m);
                // The parts under the body's first child take the next metal, giving a two-tone
                // piece: piece 3 has metal 3 on the body and metal 0 there.
                for (MeshRenderer* r :
                     body->GetChild(0)->sceneObject().GetComponentsInChildren<MeshRenderer>())
                    r->SetSharedMaterial(kit->materials().Metal(static_cast<AntArtColor>((piece + 1) % 4)));
            }
            g.Fit(t, group, {cw, rowH - 105});
            const int rarity = sites[piece].rarity;
            // The game's rarity hues, deepened to read on the cream wall.
            const char* rarityColour[3] = {"#1E88E5", "#D49B00", "#AB47BC"};
            const char* sizeName[4] = {"S", "M", "L", "XL"};
            g.Label("<b>" + sites[piece].name + "</b>", {cx, cy - rowH * 0.5f + 38}, 26,
                    Color::FromRGB24(0x4E342E));
            // Rarity and size count from 1 and the arrays from 0, so size 3 reads entry 2, "L".
            // Clamping keeps other values inside the arrays.
            g.Label(std::string("<color=") + rarityColour[std::clamp(rarity, 1, 3) - 1] + ">" +
                        (rarity == 3   ? "Legendary"
                         : rarity == 2 ? "Rare"
                                       : "Common") +
                        "</color> " + sizeName[std::clamp(sites[piece].size, 1, 4) - 1],
                    {cx, cy - rowH * 0.5f + 10}, 24, Color::FromRGB24(0x6D4C41));
        }
    }

    // The last cell of the third row: a piece as it comes out of the ground, earth still on it.
    {
        // The third row holds four pieces, which leaves its fifth column free: centre x 972, y
        // 985.
        const float cw = kCanvasW / 5, cx = cw * 4.5f, cy = rowTop - rowH * 2.5f + 20;
        SceneObject& t = g.Table({cx, cy + 22}, 60);
        SceneObject& piece = kit->AntArt("Ant Art 006")->Instantiate(world, &t.transform());
        piece.transform().GetChild(models::ant_art::kEarth)->sceneObject().SetActive(true);
        g.Fit(t, piece, {cw, rowH - 105});
        g.Label("<b>Ant Art 006</b>", {cx, cy - rowH * 0.5f + 38}, 26, Color::FromRGB24(0x4E342E));
        g.Label("as dug", {cx, cy - rowH * 0.5f + 10}, 24, Color::FromRGB24(0x6D4C41));
    }

    // Stands.
    const float standY = 1790 - 3 * rowH - 100;
    for (int i = 0; i < models::kAntBaseCount; ++i) {
        const float cw = kCanvasW / 5, cx = cw * (static_cast<float>(i) + 0.5f);
        SceneObject& t = g.Table({cx, standY + 20}, 20.0f * static_cast<float>(i));
        SceneObject& stand = kit->AntBase(i).Instantiate(world, &t.transform());
        // Stands get no plate, since they are themselves what a piece rests on.
        g.Fit(t, stand, {cw, 150}, false);
        g.Label("<b>Ant Base " + std::to_string(i) + "</b>", {cx, standY - 68}, 26,
                Color::FromRGB24(0x4E342E));
    }

    // Metals: a polished ball and a small cast of each.
    const float metalY = standY - 200;
    for (int m = 0; m < 4; ++m) {
        const float cw = kCanvasW / 4, cx = cw * (static_cast<float>(m) + 0.5f);
        SceneObject& t = g.Table({cx, metalY + 30}, 30.0f * static_cast<float>(m));
        SceneObject& ball = world.CreateObject("Ball", &t.transform());
        models::MeshBuilder b;
        b.Ellipsoid({0.5f, 0.5f, 0.5f}, 36, 24);
        // Applied after the ball is added, so just the ring moves to its side; both end up in one
        // mesh with one material.
        b.SetTransform(models::Xform::At({0.95f, -0.2f, 0}));
        b.Torus(0.28f, 0.12f, 28, 12);
        ball.AddComponent<MeshFilter>().SetSharedMesh(b.Build());
        ball.AddComponent<MeshRenderer>().SetSharedMaterial(
            kit->materials().Metal(static_cast<AntArtColor>(m)));
        g.Fit(t, ball, {cw * 0.8f, 130});
        g.Label("<b>" + models::MetalMaterialName(static_cast<AntArtColor>(m)) + "</b>", {cx, metalY - 78},
                26, Color::FromRGB24(0x4E342E));
    }

    // Customers: the nine looks in one row, each performing.
    const float npcY = metalY - 300;
    for (int i = 0; i < models::kCustomerLookCount; ++i) {
        const float cw = kCanvasW / 9, cx = cw * (static_cast<float>(i) + 0.5f);
        // A plain object and not a Table, so the customer keeps its direction instead of spinning.
        SceneObject& t = world.CreateObject("Stage " + std::to_string(i));
        t.transform().SetPosition(g.At({cx, npcY - 60}));
        t.transform().SetEulerAngles({0, 180 + (i % 2 ? 20.0f : -20.0f), 0});
        SceneObject& npc = kit->InstantiateCustomer(world, &t.transform());
        for (int l = 0; l < models::kCustomerLookCount; ++l)
            npc.transform().GetChild(l)->sceneObject().SetActive(l == i);
        // Neighbours are 0.45 s apart, so the row is spread over 3.6 s of the 8 s cycle and shows
        // different acts at once.
        npc.AddComponent<Performer>().offset = 0.45f * static_cast<float>(i);
        const float s = 250 * g.WorldPerCanvas() / 1.6f;
        t.transform().SetLocalScale({s, s, s});
        g.Label("<b>Look " + std::to_string(i) + "</b>", {cx, npcY - 98}, 24, Color::FromRGB24(0x4E342E));
    }
    size_t shown = 0;
    // Counts per renderer: a mesh shared by several, such as the plate, is added for each of them,
    // and a renderer with no mesh adds nothing.
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>())
        shown += static_cast<size_t>(r->mesh() ? r->mesh()->vertexCount() : 0);
    std::printf("gallery: %zu pieces, %d stands, 4 metals, %d customer looks; %zu vertices shown\n",
                sites.size(), models::kAntBaseCount, models::kCustomerLookCount, shown);
}

}  // namespace

int RunGallerySandboxTo(af::World& world, int frames, const std::string& screenshot) {
    BuildGallery(world);
#if AF_HAVE_SDL
    af::SdlRunOptions run;
    run.frames = frames;
    run.screenshot = screenshot;
    run.window.windowWidth = af::gSandboxWindow.width;
    run.window.windowHeight = af::gSandboxWindow.height;
    run.window.msaa = af::gSandboxWindow.msaa;
    // Frame times (step and draw) after a short warm-up, for the median printed at the end.
    std::vector<double> frameMs;
    auto last = std::chrono::steady_clock::now();
    // Captures locals by reference, which holds because RunWindowed returns before they go out of
    // scope.
    run.onFrame = [&](af::World&, af::SdlBackend&, int frame) {
        const auto now = std::chrono::steady_clock::now();
        if (frame > 10) frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        // Updated during the warm-up too; otherwise the first sample would span all the skipped
        // frames.
        last = now;
    };
    const int rc = af::RunWindowed(world, run);
    // A run that ends within the warm-up has no samples, and the median below would index an empty
    // vector.
    if (!frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        std::printf("gallery: median frame %.1f ms over %zu frames\n", frameMs[frameMs.size() / 2],
                    frameMs.size());
    }
    if (rc == 1) std::fprintf(stderr, "gallery sandbox: no window could be opened\n");
    return rc;
#else
    (void)frames;
    (void)screenshot;
    std::fprintf(stderr, "gallery sandbox: this build has no window backend\n");
    return 2;
#endif
}

int RunGallerySandbox(af::World& world, int frames) {
    BuildGallery(world);
    world.RunFrames(frames);
    std::printf("gallery: ran %d frames headless, %zu objects\n", frames, world.objectCount());
    return 0;
}
