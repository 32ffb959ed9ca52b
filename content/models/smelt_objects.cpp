/*
 * Small models are assembled from primitives in two meshes, one painted and one bare metal, and
 * offered as prefabs. BuildSmeltObject picks a shape function by name; that function fills the two
 * builders of a Maker and finishes with the metal it is made of. Registration happens once per
 * world and delays each build until its prefab is first requested, after which the stored template
 * is reused. A builder's colour and transform stay in force until they are set again, so the order
 * of calls inside a shape function matters.
 */
#include "content/models/smelt_objects.h"

#include <string>

#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"

namespace af::models {
namespace {

Color Rgb(uint32_t rgb) {
    return Color::FromRGB24(rgb);
}

// Builds one model from up to two meshes: the painted surfaces (vertex colours, glossy) and the bare
// metal (the object's metal material, so it melts into what it looks like).
class Maker {
public:
    // The materials are held by reference and must outlive the Maker. The root is an empty node,
    // and both meshes hang below it without an offset.
    Maker(std::string_view name, const KitMaterials& materials) : materials_(materials) {
        root_ = t_.Add(-1, std::string(name));
        paint_.Reserve(2000, 8000);
        metal_.Reserve(2000, 8000);
    }
    MeshBuilder& paint() { return paint_; }
    MeshBuilder& metal() { return metal_; }
    ModelTemplate Finish(AntArtColor metal) {
        // A builder that received no shapes adds no node, so a lump of scrap gets just its metal
        // child. When both exist, the paint is child 0.
        if (paint_.vertexCount() > 0) t_.Add(root_, "Paint", {}, paint_.Build(), materials_.Glossy());
        if (metal_.vertexCount() > 0) t_.Add(root_, "Metal", {}, metal_.Build(), materials_.Metal(metal));
        // This moves the template out, so Finish can be called once per Maker. The explicit move
        // is needed because a member isn't moved on return by itself.
        return std::move(t_);
    }

private:
    const KitMaterials& materials_;
    ModelTemplate t_;
    int root_ = 0;
    MeshBuilder paint_, metal_;
};

ModelTemplate PopCan(Maker& m) {
    MeshBuilder& p = m.paint();
    p.SetColor(Rgb(0xE53935));
    p.SetTransform(Xform::At({0, 0.03f, 0}));
    p.Cylinder(0.2f, 0.075f, 0.075f, 24, 0.01f);
    p.SetColor(Rgb(0xFFFFFF));
    p.SetTransform(Xform::At({0, 0.11f, 0}));
    // The band's radius is 0.002 larger than the can's 0.075, so it shows in front of the body
    // instead of lying in the same surface.
    p.Cylinder(0.03f, 0.077f, 0.077f, 24);
    MeshBuilder& a = m.metal();
    // The profile starts and ends at radius 0, which closes it on the axis. The count given to
    // Lathe includes the repeated point.
    const Vector2 rim[] = {{0, 0}, {0.06f, 0}, {0.075f, 0.03f}, {0.075f, 0.03f}, {0.065f, 0.05f}, {0, 0.05f}};
    a.SetTransform(Xform::At({0, 0, 0}));
    a.Lathe(rim, 6, 24);
    // The lid goes where the body ends: 0.03 plus its height of 0.2.
    a.SetTransform(Xform::At({0, 0.23f, 0}));
    a.Cylinder(0.02f, 0.075f, 0.06f, 24, 0.005f);
    a.SetTransform(Xform::At({0.02f, 0.255f, 0}, {0, 0, 0}, {1, 0.3f, 1}));
    a.Torus(0.018f, 0.006f, 14, 6);
    return m.Finish(AntArtColor::Aluminum);
}

ModelTemplate Globe(Maker& m) {
    MeshBuilder& p = m.paint();
    p.SetColor(Rgb(0x29B6F6));
    p.SetTransform(Xform::At({0, 0.19f, 0}));
    p.Ellipsoid({0.11f, 0.11f, 0.11f}, 22, 14);
    p.SetColor(Rgb(0x66BB6A));
    // The green patches are ellipsoids sunk into the sphere. This one's centre is 0.09 from the
    // sphere's centre, inside the radius of 0.11, so just its outer part is visible.
    p.SetTransform(Xform::At({0.04f, 0.23f, -0.07f}, {20, 30, 0}));
    p.Ellipsoid({0.05f, 0.04f, 0.03f}, 12, 8);
    p.SetTransform(Xform::At({-0.07f, 0.16f, -0.06f}, {-10, 60, 0}));
    p.Ellipsoid({0.04f, 0.05f, 0.025f}, 12, 8);
    p.SetTransform(Xform::At({0.08f, 0.14f, 0.04f}, {0, -40, 20}));
    p.Ellipsoid({0.03f, 0.04f, 0.03f}, 12, 8);
    MeshBuilder& a = m.metal();
    a.SetTransform(Xform::At({0, 0, 0}));
    a.Cylinder(0.025f, 0.08f, 0.06f, 24, 0.008f);
    // The stem runs from 0.02 to 0.08, which is the sphere's lowest point, 0.19 minus 0.11. Moving
    // the sphere means changing the stem as well.
    a.SetTransform(Xform::At({0, 0.02f, 0}));
    a.Cylinder(0.06f, 0.015f, 0.012f, 12);
    // The ring shares the sphere's centre. Its inner edge is at 0.125 minus 0.008, or 0.117, which
    // leaves 0.007 around the sphere.
    a.SetTransform(Xform::At({0, 0.19f, 0}, {90, 0, 23}));
    a.Torus(0.125f, 0.008f, 28, 6);
    return m.Finish(AntArtColor::Gold);
}

ModelTemplate FryingPan(Maker& m) {
    MeshBuilder& a = m.metal();
    // The profile runs out along the underside, up to the rim and back along the inside, which
    // gives the pan a floor 0.015 thick.
    const Vector2 bowl[] = {{0, 0},           {0.1f, 0},       {0.12f, 0.01f}, {0.135f, 0.045f},
                            {0.125f, 0.045f}, {0.11f, 0.015f}, {0, 0.015f}};
    a.SetTransform(Xform::At({0, 0, 0}));
    a.Lathe(bowl, 7, 28);
    MeshBuilder& p = m.paint();
    p.SetColor(Rgb(0x3E2723));
    p.Capsule({0.13f, 0.04f, 0}, {0.24f, 0.06f, 0}, 0.016f, 10);
    p.SetColor(Rgb(0x263238));
    // The dark disc starts at 0.016, just above the pan's inner floor at 0.015, so the two
    // surfaces don't coincide.
    p.SetTransform(Xform::At({0, 0.016f, 0}));
    p.Cylinder(0.003f, 0.1f, 0.1f, 28);
    return m.Finish(AntArtColor::Iron);
}

ModelTemplate Extinguisher(Maker& m) {
    MeshBuilder& p = m.paint();
    p.SetColor(Rgb(0xD32F2F));
    p.Capsule({0, 0.06f, 0}, {0, 0.22f, 0}, 0.06f, 18);
    p.SetColor(Rgb(0xFFFFFF));
    p.SetTransform(Xform::At({0, 0.13f, 0}));
    p.Cylinder(0.05f, 0.061f, 0.061f, 18);
    // The hose points are in model coordinates. Without this reset the band's offset would still
    // apply and lift the first point from 0.3 to 0.43.
    p.SetTransform({});
    p.SetColor(Rgb(0x212121));
    const Vector3 hose[] = {
        {0.02f, 0.3f, 0}, {0.07f, 0.3f, 0.02f}, {0.08f, 0.2f, 0.05f}, {0.075f, 0.12f, 0.06f}};
    const float radii[] = {0.012f, 0.012f, 0.012f, 0.012f};  // one per point
    p.Tube(hose, radii, 4, 8, 5);
    MeshBuilder& a = m.metal();
    a.SetTransform(Xform::At({0, 0.28f, 0}));
    a.Cylinder(0.035f, 0.025f, 0.02f, 14, 0.004f);
    // The nozzle is also given in model coordinates, so the valve's offset of 0.28 has to be
    // cleared first.
    a.SetTransform({});
    a.Capsule({-0.01f, 0.32f, 0}, {-0.07f, 0.34f, 0}, 0.01f, 8);
    return m.Finish(AntArtColor::Copper);
}

ModelTemplate Axe(Maker& m) {
    MeshBuilder& p = m.paint();
    p.SetColor(Rgb(0xA1887F));
    p.Capsule({0, 0.01f, 0}, {0, 0.34f, 0}, 0.015f, 10);
    MeshBuilder& a = m.metal();
    const Vector2 head[] = {{-0.02f, 0},     {0.03f, -0.01f}, {0.12f, -0.045f}, {0.13f, 0.0f},
                            {0.12f, 0.065f}, {0.03f, 0.03f},  {-0.02f, 0.03f}};
    // The z offset is half of the head's 0.03 depth, which centres the blade across the handle at
    // z 0.
    a.SetTransform(Xform::At({-0.01f, 0.27f, -0.015f}));
    a.Extrude(head, 7, 0.03f);
    return m.Finish(AntArtColor::Iron);
}

ModelTemplate Controller(Maker& m) {
    MeshBuilder& p = m.paint();
    p.SetColor(Rgb(0x37474F));
    p.SetTransform(Xform::At({0, 0.11f, 0}));
    p.RoundedBox({0.2f, 0.12f, 0.03f}, 0.012f);
    p.SetColor(Rgb(0x29B6F6));
    // The grips are 0.06 wide and centred 0.13 from the middle, so their inner sides meet the
    // body's edges at 0.1.
    p.SetTransform(Xform::At({-0.13f, 0.11f, 0}));
    p.RoundedBox({0.06f, 0.13f, 0.035f}, 0.025f);
    p.SetColor(Rgb(0xEF5350));
    p.SetTransform(Xform::At({0.13f, 0.11f, 0}));
    p.RoundedBox({0.06f, 0.13f, 0.035f}, 0.025f);
    p.SetColor(Rgb(0xB3E5FC));
    // The screen spans z -0.018 to -0.014 and the body's face is at -0.015, so it stands out by
    // 0.003.
    p.SetTransform(Xform::At({0, 0.11f, -0.016f}));
    p.RoundedBox({0.16f, 0.09f, 0.004f}, 0.002f);
    MeshBuilder& a = m.metal();
    a.SetTransform(Xform::At({0, 0.045f, 0}));
    a.RoundedBox({0.26f, 0.02f, 0.05f}, 0.008f);
    return m.Finish(AntArtColor::Aluminum);
}

ModelTemplate CableCoil(Maker& m) {
    MeshBuilder& a = m.metal();
    for (int i = 0; i < 4; ++i) {
        // Rings sit 0.035 apart, at 0.03, 0.065, 0.1 and 0.135. The wire is 0.032 thick, which
        // leaves a small gap before the tilt.
        a.SetTransform(Xform::At({0, 0.03f + 0.035f * static_cast<float>(i), 0}, {0, 40.0f * i, 4}));
        a.Torus(0.09f, 0.016f, 24, 8);
    }
    // Without the reset the tail would take on the last ring's height and rotation.
    a.SetTransform({});
    const Vector3 tail[] = {
        {0.09f, 0.14f, 0}, {0.13f, 0.2f, 0.02f}, {0.1f, 0.27f, 0.05f}, {0.04f, 0.28f, 0.04f}};
    const float radii[] = {0.012f, 0.012f, 0.012f, 0.012f};  // one per point
    a.Tube(tail, radii, 4, 8, 5);
    MeshBuilder& p = m.paint();
    p.SetColor(Rgb(0xFFA000));
    p.SetTransform(Xform::At({0, 0.012f, 0}));
    p.Cylinder(0.16f, 0.06f, 0.06f, 18);
    return m.Finish(AntArtColor::Copper);
}

ModelTemplate Trophy(Maker& m) {
    MeshBuilder& a = m.metal();
    const Vector2 cup[] = {{0, 0.03f},     {0.03f, 0.03f}, {0.012f, 0.06f}, {0.012f, 0.13f}, {0.03f, 0.15f},
                           {0.09f, 0.22f}, {0.1f, 0.3f},   {0.092f, 0.3f},  {0.08f, 0.23f},  {0, 0.2f}};
    a.Lathe(cup, 10, 28);
    // Each handle is two capsules meeting at x 0.14, y 0.22. The next pair repeats them with x
    // negated, so a change on one side has to be made on the other.
    a.Capsule({0.095f, 0.27f, 0}, {0.14f, 0.22f, 0}, 0.01f, 8);
    a.Capsule({0.14f, 0.22f, 0}, {0.06f, 0.18f, 0}, 0.01f, 8);
    a.Capsule({-0.095f, 0.27f, 0}, {-0.14f, 0.22f, 0}, 0.01f, 8);
    a.Capsule({-0.14f, 0.22f, 0}, {-0.06f, 0.18f, 0}, 0.01f, 8);
    MeshBuilder& p = m.paint();
    p.SetColor(Rgb(0x5D4037));
    // The base is 0.035 high and centred at half of that, so it stands on y 0 and overlaps the
    // cup's foot, which starts at 0.03.
    p.SetTransform(Xform::At({0, 0.0175f, 0}));
    p.RoundedBox({0.13f, 0.035f, 0.13f}, 0.008f);
    return m.Finish(AntArtColor::Gold);
}

ModelTemplate Scrap(Maker& m, AntArtColor metal) {
    MeshBuilder& a = m.metal();
    a.SetTransform(Xform::At({0, 0.08f, 0}, {10, 20, 5}));
    a.RoundedBox({0.18f, 0.14f, 0.12f}, 0.03f);
    return m.Finish(metal);
}

// An empty system used as a flag: its presence in a world records that registration has been done.
struct SmeltObjectsRegistered final : WorldSystem {};

}  // namespace

// The fallback metal is used for names that match no branch; the known shapes choose their own.
// Names are compared exactly, so a new shape needs a branch here, and a place in kSmeltObjectNames
// to become a prefab.
ModelTemplate BuildSmeltObject(std::string_view name, const KitMaterials& materials, AntArtColor fallback) {
    Maker m(name, materials);
    if (name == "YiLaGuan") return PopCan(m);
    if (name == "Globe") return Globe(m);
    if (name == "PingDiGuo") return FryingPan(m);
    if (name == "MieHuoQi") return Extinguisher(m);
    if (name == "FuTou") return Axe(m);
    if (name == "NS") return Controller(m);
    if (name == "DianXian") return CableCoil(m);
    if (name == "JiangBei") return Trophy(m);
    return Scrap(m, fallback);
}

void RegisterSmeltObjects(World& world, std::shared_ptr<const KitMaterials> materials) {
    // A repeated call changes nothing: the prefabs keep the materials given the first time.
    if (world.FindSystem<SmeltObjectsRegistered>()) return;
    world.AddSystem<SmeltObjectsRegistered>();
    AssetRegistry& assets = world.System<AssetRegistry>();
    for (std::string_view name : kSmeltObjectNames) {
        // Built on first use and kept: every copy shares the meshes.
        auto model = std::make_shared<ModelTemplate>();
        assets.RegisterPrefab("Smelt/" + std::string(name),
                              [materials, model, name](World& w, Transform* parent) -> SceneObject& {
                                  if (model->empty()) *model = BuildSmeltObject(name, *materials);
                                  return model->Instantiate(w, parent);
                              });
    }
}

}  // namespace af::models
