#pragma once
// The scrap objects the player melts, one model per smelt record of the built-in table, registered
// as "Smelt/<smeltObjectName>": a pop can, a globe, a frying pan, a fire extinguisher, an axe, a game
// controller, a coil of cable and a trophy. Each stands on its origin, about 0.3 units tall, so three
// fit in the brazier; the root carries no mesh (its children do), and a box around all of them is
// what the falling copy collides with.
#include <memory>
#include <string_view>

#include "content/models/kit_materials.h"
#include "content/models/model_template.h"

namespace af {
class World;
}

namespace af::models {

// The names the built-in smelt table uses, in its order.
inline constexpr std::string_view kSmeltObjectNames[] = {"YiLaGuan", "Globe", "PingDiGuo", "MieHuoQi",
                                                         "FuTou",    "NS",    "DianXian",  "JiangBei"};

// The model of the named object; an unknown name gets a plain lump of scrap in `fallback`'s metal.
ModelTemplate BuildSmeltObject(std::string_view name, const KitMaterials& materials,
                               AntArtColor fallback = AntArtColor::Iron);

// Registers "Smelt/<name>" for every name above (once per world; again is harmless).
void RegisterSmeltObjects(World& world, std::shared_ptr<const KitMaterials> materials);

}  // namespace af::models
