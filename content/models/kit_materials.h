#pragma once
// The materials the model kit shares between its models: the four casting metals, which the game
// also loads by name ("Ants/Ant " + metal name) to colour a piece, and the vertex-coloured surfaces
// of everything else (stands, earth, customers).
//
// Metals shade through three named properties the window backend reads:
//   "_Metallic"   0..1  how much the highlight takes the metal's own colour and the sky reflects
//   "_Glossiness" 0..1  sharpness of the highlight (0 dull, 1 mirror-like)
//   "_SpecColor"  colour of the highlight
// plus "_Color", the metal's tint, multiplied with the mesh's vertex colours (the casts carry a soft
// near-white occlusion tint in their vertex colours).
#include <memory>
#include <string>

#include "data/enums.h"
#include "platform/render/material.h"

namespace af::models {

inline constexpr const char* kMetallic = "_Metallic";
inline constexpr const char* kGlossiness = "_Glossiness";
inline constexpr const char* kSpecColor = "_SpecColor";

struct MetalLook {
    const char* name;  // the AntArtColor member's name: "Aluminum", "Copper", "Iron", "Gold"
    uint32_t rgb;      // tint
    float metallic;
    float glossiness;
    uint32_t specRgb;  // highlight colour
};

// Indexed by AntArtColor.
// Stylised rather than physical: part of the tint stays in the diffuse term so a piece reads as its
// metal from any side, and the highlight and sky reflection take the metal's own hue.
inline constexpr MetalLook kMetalLooks[4] = {
    {"Aluminum", 0xC9D3DC, 0.55f, 0.75f, 0xEEF3F8},  // pale silver-blue, bright highlight
    {"Copper", 0xC8744A, 0.50f, 0.70f, 0xF2A070},    // orange-red
    {"Iron", 0x5F6368, 0.50f, 0.30f, 0x8A9096},      // dark grey, dull highlight
    {"Gold", 0xE6B422, 0.55f, 0.85f, 0xFFD75A},      // warm yellow, strong highlight
};

// "Ant " + the metal's name, the name the game looks a metal up by.
std::string MetalMaterialName(AntArtColor metal);

class KitMaterials {
public:
    KitMaterials();
    // Shared metal material (never null).
    const std::shared_ptr<Material>& Metal(AntArtColor metal) const { return metals_[Index(metal)]; }
    // A lit material that shows the mesh's vertex colours as they are.
    const std::shared_ptr<Material>& VertexColour() const { return vertexColour_; }
    // Like VertexColour with a soft sheen (lacquer, glass, polished stone).
    const std::shared_ptr<Material>& Glossy() const { return glossy_; }

private:
    static int Index(AntArtColor c);
    std::shared_ptr<Material> metals_[4];
    std::shared_ptr<Material> vertexColour_;
    std::shared_ptr<Material> glossy_;
};

}  // namespace af::models
