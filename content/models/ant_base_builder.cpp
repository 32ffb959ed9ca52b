#include "content/models/ant_base_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/random/random.h"

namespace af::models {
namespace {

constexpr float kPi = 3.14159265358979f;

Color Rgb(uint32_t rgb) {
    return Color::FromRGB24(rgb);
}

// Wooden plinth: a bevelled round block on a darker foot ring.
float WoodPlinth(MeshBuilder& b, Random& rng) {
    const Lumps grain = Lumps::Make(rng, 0.004f, 9);
    b.SetLumps(&grain);
    b.SetColor(Rgb(0x9C6B3F));
    b.Cylinder(0.1f, 0.86f, 0.84f, 40, 0.04f);
    b.SetColor(Rgb(0xC69C6D));
    b.SetTransform(Xform::At({0, 0.08f, 0}));
    b.Cylinder(0.36f, 0.78f, 0.74f, 40, 0.07f);
    b.SetColor(Rgb(0x8A5A33));
    b.SetTransform(Xform::At({0, 0.26f, 0}));
    b.Torus(0.765f, 0.025f, 48, 8);
    return 0.44f;
}

// White marble block on a grey plinth, edges softly rounded.
float MarbleBlock(MeshBuilder& b, Random& rng) {
    const Lumps veins = Lumps::Make(rng, 0.003f, 6);
    b.SetLumps(&veins);
    b.SetColor(Rgb(0x90A4AE));
    b.SetTransform(Xform::At({0, 0.07f, 0}));
    b.RoundedBox({1.7f, 0.14f, 1.7f}, 0.05f);
    b.SetColor(Rgb(0xF5F5F5));
    b.SetTransform(Xform::At({0, 0.39f, 0}));
    b.RoundedBox({1.48f, 0.5f, 1.48f}, 0.09f, 4);
    b.SetColor(Rgb(0xCFD8DC));
    b.SetTransform(Xform::At({0, 0.67f, 0}));
    b.RoundedBox({1.56f, 0.07f, 1.56f}, 0.03f);
    return 0.705f;
}

// Black lacquered hexagon with gold bands top and bottom.
float LacquerHexagon(MeshBuilder& b, Random&) {
    auto hexagon = [&](float radius, float y0, float height, Color c) {
        Vector2 outline[6];
        for (int i = 0; i < 6; ++i) {
            const float a = kPi / 6 + static_cast<float>(i) * kPi / 3;
            outline[i] = {radius * std::cos(a), radius * std::sin(a)};
        }
        // The outline is drawn in xy and extruded along z; turn it so it extrudes upward.
        b.SetTransform({{0, y0, 0}, Quaternion::Euler(-90, 0, 0), {1, 1, 1}});
        b.SetColor(c);
        b.Extrude(outline, 6, height);
    };
    hexagon(0.92f, 0.0f, 0.08f, Rgb(0xE6B422));
    hexagon(0.84f, 0.08f, 0.42f, Rgb(0x232A30));
    hexagon(0.9f, 0.5f, 0.07f, Rgb(0xE6B422));
    // A gold disc set into the top.
    b.SetTransform(Xform::At({0, 0.57f, 0}));
    b.SetColor(Rgb(0xF2C94C));
    b.Cylinder(0.015f, 0.5f, 0.5f, 36, 0.005f);
    return 0.585f;
}

// A turned terracotta column with cream caps.
float TurnedColumn(MeshBuilder& b, Random&) {
    b.SetColor(Rgb(0xF3E5D0));
    b.Cylinder(0.12f, 0.78f, 0.74f, 36, 0.04f);
    const Vector2 profile[] = {{0.0f, 0.1f}, {0.55f, 0.1f},  {0.58f, 0.16f}, {0.42f, 0.24f}, {0.32f, 0.36f},
                               {0.3f, 0.5f}, {0.34f, 0.62f}, {0.46f, 0.7f},  {0.56f, 0.74f}, {0.0f, 0.74f}};
    b.SetColor(Rgb(0xD9825B));
    b.Lathe(profile, static_cast<int>(std::size(profile)), 36);
    b.SetColor(Rgb(0xF3E5D0));
    b.SetTransform(Xform::At({0, 0.72f, 0}));
    b.Cylinder(0.1f, 0.74f, 0.78f, 36, 0.035f);
    b.SetColor(Rgb(0xB86440));
    b.SetTransform(Xform::At({0, 0.2f, 0}));
    b.Torus(0.49f, 0.03f, 36, 8);
    return 0.82f;
}

// Royal stand: stepped gold drum, a red velvet cushion with gold tassels at its corners.
float RoyalStand(MeshBuilder& b, Random& rng) {
    b.SetColor(Rgb(0xD4A017));
    b.Cylinder(0.14f, 0.92f, 0.88f, 44, 0.05f);
    b.SetColor(Rgb(0xE6B422));
    b.SetTransform(Xform::At({0, 0.13f, 0}));
    b.Cylinder(0.28f, 0.76f, 0.7f, 44, 0.06f);
    b.SetColor(Rgb(0xFFD54F));
    b.SetTransform(Xform::At({0, 0.14f, 0}));
    b.Torus(0.85f, 0.035f, 48, 8);
    b.SetTransform(Xform::At({0, 0.41f, 0}));
    b.Torus(0.69f, 0.03f, 48, 8);
    const Lumps plush = Lumps::Make(rng, 0.006f, 7);
    b.SetLumps(&plush);
    b.SetColor(Rgb(0xC62828));
    b.SetTransform(Xform::At({0, 0.5f, 0}));
    b.RoundedBox({1.2f, 0.18f, 1.2f}, 0.085f, 4);
    b.SetLumps(nullptr);
    b.SetColor(Rgb(0xFFC107));
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 4 + static_cast<float>(i) * kPi / 2;
        b.SetTransform(Xform::At({0.8f * std::cos(a), 0.47f, 0.8f * std::sin(a)}));
        b.Ellipsoid({0.05f, 0.075f, 0.05f}, 10, 6);
    }
    return 0.59f;
}

// The stand's mesh at a detail (1: full; smaller: the stand-in for a small view); returns the height
// of its top. Each build starts from the stand's own seed, so both details wear the same grain.
float BuildStand(int index, const std::string& name, float detail, MeshBuilder& b) {
    Random rng(SeedFromName(name.c_str()));
    b.Clear();
    b.SetDetail(detail);
    switch (index) {
        case 0:
            return WoodPlinth(b, rng);
        case 1:
            return MarbleBlock(b, rng);
        case 2:
            return LacquerHexagon(b, rng);
        case 3:
            return TurnedColumn(b, rng);
        default:
            return RoyalStand(b, rng);
    }
}

// The stand-in's segment counts: about a quarter of the vertices, hardly seen on a small stand.
constexpr float kCoarseDetail = 0.5f;

}  // namespace

ModelTemplate BuildAntBase(int index, const KitMaterials& materials) {
    index = std::clamp(index, 0, kAntBaseCount - 1);
    const std::string name = "Ant Base " + std::to_string(index);
    MeshBuilder b;
    b.Reserve(8000, 40000);
    const float top = BuildStand(index, name, 1, b);
    std::shared_ptr<Mesh> fine = b.Build();
    BuildStand(index, name, kCoarseDetail, b);
    ModelTemplate t;
    const int root = t.Add(-1, name);
    t.Add(root, kSocketName, Xform::At({0, top, 0}));
    const bool shiny = index >= 2;
    const int stand =
        t.Add(root, "Stand", {}, std::move(fine), shiny ? materials.Glossy() : materials.VertexColour());
    // A stand made mostly of flat faces gains little from fewer segments: it keeps its one mesh.
    if (b.vertexCount() * 2 <= t.node(stand).mesh->vertexCount()) t.node(stand).coarseMesh = b.Build();
    return t;
}

}  // namespace af::models
