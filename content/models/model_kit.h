#pragma once
// The model kit's catalogue: every model and material the game loads by path, registered in the
// world's AssetRegistry, generated on first use and kept for the world's life.
//
//   RegisterModelKit(world);                                   // once per world (again: no-op)
//   SceneObject* piece = assets.Instantiate("Ants/Ant Art 004");
//   SceneObject* stand = assets.Instantiate("Ants/Ant Base 2");
//   SceneObject* customer = assets.Instantiate("Roles/NPC");    // Animator + CustomerRig on its root
//   auto gold = assets.Load<Material>("Ants/Ant Gold");
//
// Paths: "Ants/" + every dig-site name of the built-in tables (the ten workshop sites and the four
// special-order sites), "Ants/Ant Base 0" .. "Ants/Ant Base 4", "Roles/NPC", and the materials
// "Ants/Ant Aluminum", "Ants/Ant Copper", "Ants/Ant Iron", "Ants/Ant Gold". Instances share meshes
// and the metal materials with each other and with what Load<Material> returns; a renderer that
// tints must take its own copy (Renderer::material()) rather than write into a shared one.
// The primitives are also registered as scene-file model generators (scene_generators.h).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/models/ant_art_builder.h"
#include "content/models/kit_materials.h"
#include "content/models/model_template.h"
#include "platform/render/animator_controller.h"

namespace af {
class World;
}

namespace af::models {

class ModelKit {
public:
    ModelKit();

    // The dig sites of the built-in tables with their sizes, rarities and forms, in table order
    // (workshop sites first, then the special-order sites).
    const std::vector<AntArtSite>& sites() const { return sites_; }
    const KitMaterials& materials() const { return materials_; }
    const std::shared_ptr<AnimatorController>& customerController() const { return controller_; }

    // Built on first call; null for a name that is no dig site.
    const ModelTemplate* AntArt(const std::string& siteName);
    const ModelTemplate& AntBase(int index);
    const ModelTemplate& Customer();

    // A customer instance with its animator and rig.
    SceneObject& InstantiateCustomer(World& world, Transform* parent);

private:
    std::vector<AntArtSite> sites_;
    KitMaterials materials_;
    std::shared_ptr<AnimatorController> controller_;
    std::map<std::string, ModelTemplate, std::less<>> antArt_;
    std::map<int, ModelTemplate> bases_;
    ModelTemplate customer_;
};

// Registers every path above in the world's AssetRegistry and returns the kit behind them.
std::shared_ptr<ModelKit> RegisterModelKit(World& world);

}  // namespace af::models
