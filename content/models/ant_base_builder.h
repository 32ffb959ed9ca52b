#pragma once
// The five stands a piece is shown on ("Ants/Ant Base 0" .. "Ants/Ant Base 4"): a plain wooden
// plinth (free), then marble, black lacquer with gold trim, a turned terracotta column and a royal
// gold-and-velvet stand. Child 0 of each is "Socket", an empty object on the stand's top surface
// where the piece's origin sits; the stand's own meshes follow it.
#include "content/models/kit_materials.h"
#include "content/models/model_template.h"

namespace af::models {

inline constexpr int kAntBaseCount = 5;
inline constexpr const char* kSocketName = "Socket";

// index 0 .. 4 (others are clamped).
ModelTemplate BuildAntBase(int index, const KitMaterials& materials);

}  // namespace af::models
