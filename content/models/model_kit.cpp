/*
 * Registration puts one shared kit in the world and gives the asset registry callbacks that each
 * hold that kit. A prefab request runs its callback, which asks the kit for a template, building
 * and caching it on a miss, then instantiates it under the requested parent. The metal materials
 * skip this path: they are registered as finished objects.
 */
#include "content/models/model_kit.h"

#include "content/models/ant_base_builder.h"
#include "content/models/customer_figure.h"
#include "content/models/customer_rig.h"
#include "content/models/scene_generators.h"
#include "data/config_initial_load_data.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/scenefile/scene_files.h"

namespace af::models {
namespace {

// Keeps the kit alive as long as the world and marks the world as set up.
class ModelKitHolder final : public WorldSystem {
public:
    std::shared_ptr<ModelKit> kit = std::make_shared<ModelKit>();
};

// The tables are local and end with this call, so the fields needed later are stored in AntArtSite
// values.
std::vector<AntArtSite> SitesFromTables() {
    ConfigInitialLoadData tables;
    tables.Init();
    std::vector<AntArtSite> out;
    for (const auto* list : {&tables.antHillDataList, &tables.t_antHillDataList})
        for (const auto& site : *list) {
            AntArtSite s;
            s.name = site->name;
            s.size = static_cast<int>(site->antHillSize);
            s.rarity = static_cast<int>(site->antArtLevel);
            s.form = FormForSite(s.name);
            out.push_back(std::move(s));
        }
    return out;
}

}  // namespace

ModelKit::ModelKit() : sites_(SitesFromTables()), controller_(MakeCustomerController()) {}

const ModelTemplate* ModelKit::AntArt(const std::string& siteName) {
    // Built templates stay in a std::map, whose nodes don't move, so a returned pointer stays
    // valid while other sites are added.
    if (auto it = antArt_.find(siteName); it != antArt_.end()) return &it->second;
    for (const AntArtSite& s : sites_)
        if (s.name == siteName) return &antArt_.emplace(siteName, BuildAntArt(s, materials_)).first->second;
    // A failed lookup stores nothing, so an unknown name searches the site list again next time.
    return nullptr;
}

const ModelTemplate& ModelKit::AntBase(int index) {
    // The index goes to the builder unchecked; registration passes 0 up to kAntBaseCount - 1.
    if (auto it = bases_.find(index); it != bases_.end()) return it->second;
    return bases_.emplace(index, BuildAntBase(index, materials_)).first->second;
}

const ModelTemplate& ModelKit::Customer() {
    // An empty template doubles as the not yet built mark.
    if (customer_.empty()) customer_ = BuildCustomerFigure(materials_);
    return customer_;
}

SceneObject& ModelKit::InstantiateCustomer(World& world, Transform* parent) {
    SceneObject& go = Customer().Instantiate(world, parent);
    go.AddComponent<Animator>().SetController(controller_);
    go.AddComponent<CustomerRig>();
    return go;
}

std::shared_ptr<ModelKit> RegisterModelKit(World& world) {
    if (auto* holder = world.FindSystem<ModelKitHolder>()) return holder->kit;
    std::shared_ptr<ModelKit> kit = world.AddSystem<ModelKitHolder>().kit;
    AssetRegistry& assets = world.System<AssetRegistry>();
    for (const AntArtSite& site : kit->sites()) {
        assets.RegisterPrefab("Ants/" + site.name,
                              [kit, name = site.name](World& w, Transform* parent) -> SceneObject& {
                                  // The name came from sites(), so AntArt finds it and doesn't
                                  // return null here.
                                  return kit->AntArt(name)->Instantiate(w, parent);
                              });
    }
    for (int i = 0; i < kAntBaseCount; ++i)
        assets.RegisterPrefab("Ants/Ant Base " + std::to_string(i),
                              [kit, i](World& w, Transform* parent) -> SceneObject& {
                                  return kit->AntBase(i).Instantiate(w, parent);
                              });
    assets.RegisterPrefab("Roles/NPC", [kit](World& w, Transform* parent) -> SceneObject& {
        return kit->InstantiateCustomer(w, parent);
    });
    // The cast relies on the metals having the values 0 to 3.
    for (int m = 0; m < 4; ++m) {
        const auto metal = static_cast<AntArtColor>(m);
        assets.Register<Material>("Ants/" + MetalMaterialName(metal),
                                  std::shared_ptr<const Material>(kit->materials().Metal(metal)));
    }
    // Scene files build props from the same primitives ("generator": "rounded_box" ...).
    RegisterSceneGenerators(world.System<SceneFiles>().models());
    return kit;
}

}  // namespace af::models
