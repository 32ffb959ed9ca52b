#pragma once
// Shared building blocks of the shop room's models (room_models.cpp registers them): a model is
// built into three meshes by surface (matte, glossy, glass) and becomes a template with one child
// per non-empty mesh. Sizes in metres, y up, a model's origin on the floor (or, for wall pieces, on
// the wall's surface with +z pointing into the room).
#include <cstdint>
#include <memory>
#include <string>

#include "content/models/kit_materials.h"
#include "content/models/mesh_builder.h"
#include "content/models/model_template.h"

namespace af::room {

// The palette of the upgrade tracks: variant 0 wood, 1 blue, 2 red with gold.
namespace palette {
inline constexpr uint32_t kWood = 0xC69C6D;
inline constexpr uint32_t kWoodDark = 0xA47A4E;
inline constexpr uint32_t kWoodDeep = 0x8D6E63;
inline constexpr uint32_t kEarth = 0x6D4C41;
inline constexpr uint32_t kBlue = 0x4FC3F7;
inline constexpr uint32_t kBlueDark = 0x0288D1;
inline constexpr uint32_t kBlueGlass = 0xB3E5FC;
inline constexpr uint32_t kRed = 0xE53935;
inline constexpr uint32_t kRedDark = 0xB71C1C;
inline constexpr uint32_t kGold = 0xFFC107;
inline constexpr uint32_t kGoldDeep = 0xE6B422;
inline constexpr uint32_t kCream = 0xF3E5D0;
inline constexpr uint32_t kWhite = 0xF7F7F7;
inline constexpr uint32_t kLeaf = 0x7CB342;
inline constexpr uint32_t kLeafDark = 0x558B2F;
}  // namespace palette

struct Parts {
    models::MeshBuilder matte, gloss, glass;
    Parts() {
        matte.Reserve(6000, 30000);
        gloss.Reserve(2000, 10000);
    }
};

// A rounded box centred at `c` (optionally turned by `euler` degrees).
inline void Box(models::MeshBuilder& b, Vector3 c, Vector3 size, uint32_t rgb, float radius = 0.015f,
                Vector3 euler = {}) {
    b.SetColor(Color::FromRGB24(rgb));
    b.SetTransform(models::Xform::At(c, euler));
    b.RoundedBox(size, radius, 2);
}

// A cylinder standing on `base` (turned by `euler`: {90, 0, 0} points it along +z).
inline void Cyl(models::MeshBuilder& b, Vector3 base, float height, float r0, float r1, uint32_t rgb,
                Vector3 euler = {}, int segments = 20, float bevel = 0.008f) {
    b.SetColor(Color::FromRGB24(rgb));
    b.SetTransform(models::Xform::At(base, euler));
    b.Cylinder(height, r0, r1, segments, bevel);
}

inline void Ball(models::MeshBuilder& b, Vector3 c, Vector3 radii, uint32_t rgb, int segments = 14) {
    b.SetColor(Color::FromRGB24(rgb));
    b.SetTransform(models::Xform::At(c));
    b.Ellipsoid(radii, segments, segments * 2 / 3);
}

// The template: a root named `name` with "Matte", "Gloss" and "Glass" children for the parts used.
models::ModelTemplate Finish(const std::string& name, const Parts& parts,
                             const models::KitMaterials& materials, const std::shared_ptr<Material>& glass);
// The see-through surface of display cases.
std::shared_ptr<Material> MakeGlass();

// The builders, one per slot; `variant` 0..2 where the slot has variants.
void BuildChair(Parts& p, int variant);
void BuildTable(Parts& p, int variant);
void BuildDisplayCase(Parts& p, int variant);
void BuildOneDisplayCase(Parts& p, int variant);
void BuildHouse(Parts& p, int variant);
void BuildCounter(Parts& p, int variant);
void BuildPlants(Parts& p);
void BuildCamera(Parts& p);
void BuildPainting(Parts& p);
void BuildWallClock(Parts& p);

}  // namespace af::room
