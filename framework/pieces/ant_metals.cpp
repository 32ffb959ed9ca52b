/*
 * Colours an ant model from a list of metals. PieceMetals turns the melted objects into that list,
 * and ApplyMetals walks the model's children and gives each part its material through SetMetal.
 * Parts that the model lacks are skipped.
 */
#include "framework/pieces/ant_metals.h"

#include <algorithm>
#include <memory>
#include <string>

#include "framework/ui/resources_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace af {
namespace {

void SetMetal(SceneObject& go, AntArtColor metal) {
    auto* renderer = go.GetComponent<Renderer>();
    if (!renderer) return;
    const std::string name = "Ant " + std::string(MetalName(metal));
    auto material = ResourcesManager::Load<Material>(ResourcesType::Ants, name);
    if (!material) {
        log::Get("pieces")->warn("no material Ants/{}", name);
        return;
    }
    // The renderer gets its own copy, so changing this part's material later does not alter the
    // loaded one that other models use.
    renderer->SetSharedMaterial(std::make_shared<Material>(*material));
}

}  // namespace

std::string_view MetalName(AntArtColor color) {
    switch (color) {
        case AntArtColor::Aluminum:
            return "Aluminum";
        case AntArtColor::Copper:
            return "Copper";
        case AntArtColor::Iron:
            return "Iron";
        case AntArtColor::Gold:
            return "Gold";
    }
    return "";
}

std::vector<AntArtColor> PieceMetals(const std::vector<SmeltObjectData>& smelted) {
    if (smelted.empty()) return {AntArtColor::Aluminum};
    std::vector<AntArtColor> metals;
    metals.reserve(smelted.size());
    for (const SmeltObjectData& object : smelted)
        metals.push_back(object.color);
    return metals;
}

void ApplyMetals(SceneObject& model, const std::vector<AntArtColor>& metals) {
    if (metals.empty() || model.transform().childCount() < 2) return;
    Transform* body = model.transform().GetChild(1);
    SetMetal(body->sceneObject(), metals[0]);
    if (body->childCount() == 0) return;
    Transform* parts = body->GetChild(0);
    for (int i = 0; i < parts->childCount(); ++i) {
        Transform* part = parts->GetChild(i);
        // A part without a child is skipped but still uses up its index, so the parts after it
        // keep their metals.
        if (part->childCount() == 0) continue;
        // Metal 0 is the body's, hence the + 1. With Copper, Iron, Gold, part 0 takes Iron, and
        // parts 1 and 2 both take Gold. The early return on an empty list keeps size() - 1 from
        // wrapping.
        const size_t m = std::min(static_cast<size_t>(i) + 1, metals.size() - 1);
        SetMetal(part->GetChild(0)->sceneObject(), metals[m]);
    }
}

}  // namespace af
