#pragma once
// The ant-art pieces: metal casts of ant nests, one per dig site, in the child layout of
// ant_art_layout.h.
//
// A cast is planned first as plain data (shaft, chambers, tunnels, fragile parts, earth clumps) from
// the site's size and rarity and a generator seeded by the site's name, then meshed. A bigger size
// has more levels and wider chambers; a higher rarity more chambers per level, side branches and (at
// Legendary) cross links and a second shaft. The special-order sites have a signature form each.
#include <string>

#include "content/models/kit_materials.h"
#include "content/models/model_template.h"

namespace af::models {

enum class NestForm {
    Classic,  // one meandering shaft, chambers around it at every level
    Spiral,   // the shaft winds upward, chambers on the outside of each turn
    Twin,     // two shafts leaning apart from one mound, bridged by tunnels
    Fan,      // chambers spread in one broad plane, like a tree seen from the front
    Tower,    // tall and slender, many small chambers close to the shaft
};

struct AntArtSite {
    std::string name;  // the dig site's name, also the seed
    int size = 1;      // AntHillSize: S 1 .. XL 4
    int rarity = 1;    // AntArtLevel: Common 1 .. Legendary 3
    NestForm form = NestForm::Classic;
};

// The form a dig site is cast in: signature forms for the special-order sites, Classic otherwise.
NestForm FormForSite(const std::string& name);

// The finished model, earth part and all. Deterministic for a piece.
ModelTemplate BuildAntArt(const AntArtSite& piece, const KitMaterials& materials);

}  // namespace af::models
