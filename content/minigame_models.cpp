/*
 * Builds small meshes from scene-file parameters and registers the builder functions, with their
 * parameter defaults, in a world's model registry. The builders share no state: each call fills a
 * fresh MeshBuilder, whose colour and transform stay in force until they are set again, so the
 * order of the Set calls matters. Registration also makes one shared material, which takes over
 * its asset path, whereas the two general-purpose shapes give way to models already registered
 * under their names.
 */
#include "content/minigame_models.h"

#include "content/models/mesh_builder.h"
#include "platform/assets/asset_registry.h"
#include "platform/render/material.h"
#include "platform/scenefile/scene_files.h"

namespace af {
namespace {

using models::MeshBuilder;
using models::Xform;
using scenefile::Json;
using scenefile::ModelParam;
using scenefile::ModelParams;

// The four ellipsoids overlap along z so that the body shows no gaps: the waist spans -0.08 to
// 0.02, the thorax -0.04 to 0.14 and the head 0.10 to 0.26.
std::shared_ptr<Mesh> AntBody(const ModelParams& p) {
    MeshBuilder b;
    b.Reserve(1200, 6000);
    const Color c = p.Color("color");
    b.SetColor(c);
    // Along +z: abdomen behind, a small waist, thorax, head in front.
    b.SetTransform(Xform::At({0, 0.11f, -0.2f}, {-12, 0, 0}));
    b.Ellipsoid({0.13f, 0.11f, 0.17f});
    b.SetTransform(Xform::At({0, 0.1f, -0.03f}));
    b.Ellipsoid({0.04f, 0.04f, 0.05f}, 10, 8);
    b.SetTransform(Xform::At({0, 0.11f, 0.05f}));
    b.Ellipsoid({0.07f, 0.065f, 0.09f});
    b.SetTransform(Xform::At({0, 0.13f, 0.18f}));
    b.Ellipsoid({0.085f, 0.08f, 0.08f});
    // Antennae and eyes.
    b.SetColor(Color{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1});
    for (float side : {-1.0f, 1.0f}) {
        // The capsule's ends are in model coordinates, so the transform left by the previous shape
        // must be cleared first.
        b.SetTransform(Xform::At({0, 0, 0}));
        b.Capsule({side * 0.03f, 0.19f, 0.22f}, {side * 0.09f, 0.28f, 0.31f}, 0.008f, 6);
        b.SetColor(Color::white());
        b.SetTransform(Xform::At({side * 0.05f, 0.15f, 0.24f}));
        b.Ellipsoid({0.022f, 0.022f, 0.016f}, 8, 6);
        b.SetColor(Color{0.05f, 0.05f, 0.06f, 1});
        // Set forward so that the pupil's front, at z 0.261, clears the white's front at 0.256.
        b.SetTransform(Xform::At({side * 0.052f, 0.152f, 0.255f}));
        b.Ellipsoid({0.011f, 0.011f, 0.006f}, 6, 4);
        // Back to the darker shade, or the second antenna would take the pupil's colour.
        b.SetColor(Color{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1});
    }
    return b.Build();
}

// With the hip mounted at the thorax's height of 0.11, the last point of the tube lands at y 0.
std::shared_ptr<Mesh> AntLeg(const ModelParams& p) {
    MeshBuilder b;
    b.SetColor(p.Color("color"));
    // From the hip at the origin out along +x, a knee up, the foot down to the floor.
    const Vector3 points[4] = {{0, 0, 0}, {0.09f, 0.05f, 0}, {0.17f, -0.03f, 0}, {0.21f, -0.11f, 0}};
    const float radii[4] = {0.014f, 0.012f, 0.009f, 0.006f};
    b.Tube(points, radii, 4, 6, 4);
    return b.Build();
}

// The ball, cap and fuse path scale with the radius, while the fuse's thickness and the spark keep
// fixed sizes.
std::shared_ptr<Mesh> Bomb(const ModelParams& p) {
    MeshBuilder b;
    const float r = p.Number("radius");
    b.SetColor(Color{0.16f, 0.18f, 0.2f, 1});
    b.Ellipsoid({r, r, r}, 20, 14);
    b.SetColor(Color{0.55f, 0.56f, 0.58f, 1});
    // At 0.85 r the ball is still about 0.53 r in radius, wider than the cap's 0.28 r, so the
    // cap's lower rim is buried.
    b.SetTransform(Xform::At({0, r * 0.85f, 0}));
    b.Cylinder(r * 0.3f, r * 0.28f, r * 0.28f, 12, 0.01f);
    b.SetColor(Color{0.9f, 0.78f, 0.55f, 1});
    b.SetTransform(Xform::At({0, 0, 0}));
    const Vector3 fuse[3] = {{0, r * 1.1f, 0}, {r * 0.15f, r * 1.35f, 0}, {r * 0.3f, r * 1.45f, 0}};
    const float fr[3] = {0.02f, 0.018f, 0.015f};
    b.Tube(fuse, fr, 3, 6, 4);
    b.SetColor(Color{1.0f, 0.6f, 0.1f, 1});
    b.SetTransform(Xform::At({r * 0.32f, r * 1.47f, 0}));
    b.Ellipsoid({0.05f, 0.05f, 0.05f}, 8, 6);
    return b.Build();
}

std::shared_ptr<Mesh> Kernel(const ModelParams& p) {
    MeshBuilder b;
    b.SetColor(p.Color("color"));
    const float s = p.Number("size");
    // Lifted so that the kernel rests just above its origin: at size 0.12 its lowest point is 0.06
    // - 0.054 = 0.006.
    b.SetTransform(Xform::At({0, s * 0.5f, 0}));
    b.Ellipsoid({s * 0.55f, s * 0.45f, s * 0.5f}, 10, 8);
    return b.Build();
}

std::shared_ptr<Mesh> RoundedBox(const ModelParams& p) {
    MeshBuilder b;
    b.SetColor(p.Color("color"));
    b.RoundedBox(p.Vector3("size"), p.Number("radius"));
    return b.Build();
}

std::shared_ptr<Mesh> Cylinder(const ModelParams& p) {
    MeshBuilder b;
    b.SetColor(p.Color("color"));
    const float h = p.Number("height");
    b.SetTransform(Xform::At({0, -h / 2, 0}));
    b.Cylinder(h, p.Number("radius"), p.Number("radiusTop"), 24, p.Number("bevel"));
    return b.Build();
}

}  // namespace

void RegisterMinigameModels(World& world) {
    scenefile::ModelRegistry& models = world.System<scenefile::SceneFiles>().models();
    models.Register("minigame_ant_body", {{"color", ModelParam::Color, "#1c1c1f"}}, AntBody);
    models.Register("minigame_ant_leg", {{"color", ModelParam::Color, "#141416"}}, AntLeg);
    models.Register("minigame_bomb", {{"radius", ModelParam::Number, 0.3, 0.05f, 5.0f}}, Bomb);
    models.Register(
        "minigame_kernel",
        {{"color", ModelParam::Color, "#ffc107"}, {"size", ModelParam::Number, 0.12, 0.01f, 2.0f}}, Kernel);
    // Registered only if the name is free, so a model that is already there keeps serving the
    // scenes that use it.
    if (!models.Contains("rounded_box"))
        models.Register("rounded_box",
                        {{"size", ModelParam::Vector3, Json::array({1, 1, 1})},
                         {"radius", ModelParam::Number, 0.1, 0.0f, 10.0f},
                         {"color", ModelParam::Color, "#ffffff"}},
                        RoundedBox);
    if (!models.Contains("cylinder"))
        models.Register("cylinder",
                        {{"height", ModelParam::Number, 1.0, 0.001f, 100.0f},
                         {"radius", ModelParam::Number, 0.5, 0.0f, 100.0f},
                         {"radiusTop", ModelParam::Number, 0.5, 0.0f, 100.0f},
                         {"bevel", ModelParam::Number, 0.0, 0.0f, 10.0f},
                         {"color", ModelParam::Color, "#ffffff"}},
                        Cylinder);

    auto crowd = std::make_shared<Material>("Materials/Crowd Ant");
    crowd->SetColor(Color{0.09f, 0.09f, 0.11f, 1});
    crowd->SetFloat("_Glossiness", 0.8f);
    crowd->SetFloat("_Metallic", 0.1f);
    AssetRegistry& assets = world.System<AssetRegistry>();
    // Frees the path first, so that the material made here holds it even if something else was
    // registered there before.
    assets.Unregister("Materials/Crowd Ant");
    assets.Register<Material>("Materials/Crowd Ant", std::shared_ptr<const Material>(crowd));
}

}  // namespace af
