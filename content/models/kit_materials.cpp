/*
 * Builds the kit's shared materials once, in the constructor, mostly from the kMetalLooks table,
 * so models that ask for the same surface get the same material object.
 */
#include "content/models/kit_materials.h"

namespace af::models {

std::string MetalMaterialName(AntArtColor metal) {
    const int i = static_cast<int>(metal);
    // A value outside the table falls back to entry 0, as Index does, so name and material agree:
    // 7 gives "Ant Aluminum" and slot 0.
    return std::string("Ant ") + (i >= 0 && i < 4 ? kMetalLooks[i].name : kMetalLooks[0].name);
}

int KitMaterials::Index(AntArtColor c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < 4 ? i : 0;
}

KitMaterials::KitMaterials() {
    for (int i = 0; i < 4; ++i) {
        const MetalLook& look = kMetalLooks[i];
        auto m = std::make_shared<Material>(MetalMaterialName(static_cast<AntArtColor>(i)));
        m->vertexColors = true;
        m->SetColor(Color::FromRGB24(look.rgb));
        m->SetFloat(kMetallic, look.metallic);
        m->SetFloat(kGlossiness, look.glossiness);
        m->SetColor(kSpecColor, Color::FromRGB24(look.specRgb));
        // Metal returns a slot without checking it, so each of the four must be filled here.
        metals_[i] = std::move(m);
    }
    vertexColour_ = std::make_shared<Material>("Kit Vertex Colour");
    vertexColour_->vertexColors = true;
    glossy_ = std::make_shared<Material>("Kit Glossy");
    glossy_->vertexColors = true;
    glossy_->SetFloat(kMetallic, 0.0f);
    glossy_->SetFloat(kGlossiness, 0.6f);
    glossy_->SetColor(kSpecColor, Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace af::models
