/*
 * Makes the room's furniture and decorations available as prefabs, building each model's meshes no
 * earlier than its first use. Registration wraps a builder function in a closure; when the prefab
 * is first instantiated in a world, the closure fills a Parts, Finish turns it into a template,
 * and the template is stored in a per-world RoomModelHolder. Later instantiations of that name
 * skip the mesh work and just copy out the stored template.
 */
#include "content/shop/room_models.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "content/models/model_kit.h"
#include "content/shop/room_model_parts.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"

namespace af {
namespace room {

// The material colour stays white with alpha 0.3, because the tint comes from the vertex colours
// the builders paint, such as kBlueGlass.
std::shared_ptr<Material> MakeGlass() {
    auto m = std::make_shared<Material>("Room Glass");
    m->vertexColors = true;
    m->transparent = true;
    m->SetColor(Color{1, 1, 1, 0.3f});
    m->SetFloat(models::kGlossiness, 0.8f);
    m->SetColor(models::kSpecColor, Color(0.6f, 0.6f, 0.6f, 1));
    return m;
}

models::ModelTemplate Finish(const std::string& name, const Parts& parts,
                             const models::KitMaterials& materials, const std::shared_ptr<Material>& glass) {
    models::ModelTemplate t;
    const int root = t.Add(-1, name);
    if (parts.matte.vertexCount() > 0)
        t.Add(root, "Matte", {}, parts.matte.Build(), materials.VertexColour());
    if (parts.gloss.vertexCount() > 0) t.Add(root, "Gloss", {}, parts.gloss.Build(), materials.Glossy());
    if (parts.glass.vertexCount() > 0) t.Add(root, "Glass", {}, parts.glass.Build(), glass);
    return t;
}

}  // namespace room

namespace {

// Built on first use and kept for the world's life.
class RoomModelHolder final : public WorldSystem {
public:
    // Null until the first room model is built; the closure in Add fills it, since making the kit
    // needs the World.
    std::shared_ptr<models::ModelKit> kit;
    std::shared_ptr<Material> glass = room::MakeGlass();
    // Keyed by the name without the "Room/" prefix, for example "table 1".
    std::map<std::string, models::ModelTemplate, std::less<>> built;
};

using Builder = std::function<void(room::Parts&)>;

void Add(World& world, const std::string& name, Builder build) {
    world.System<AssetRegistry>().RegisterPrefab(
        "Room/" + name, [name, build = std::move(build)](World& w, Transform* parent) -> SceneObject& {
            RoomModelHolder& holder = w.System<RoomModelHolder>();
            auto it = holder.built.find(name);
            if (it == holder.built.end()) {
                // Must come before Finish, which takes its materials from the kit. Models built
                // later in this world share the same kit.
                if (!holder.kit) holder.kit = models::RegisterModelKit(w);
                room::Parts parts;
                build(parts);
                it = holder.built
                         .emplace(name, room::Finish(name, parts, holder.kit->materials(), holder.glass))
                         .first;
            }
            return it->second.Instantiate(w, parent);
        });
}

}  // namespace

void RegisterRoomModels(World& world) {
    const std::pair<const char*, void (*)(room::Parts&, int)> variants[] = {
        {"table", room::BuildTable},
        {"chair", room::BuildChair},
        {"house", room::BuildHouse},
        {"counter", room::BuildCounter},
        {"displayCase", room::BuildDisplayCase},
        {"oneDisplayCase", room::BuildOneDisplayCase}};
    // A plain loop variable, not a structured binding: clang before 16 cannot capture those.
    for (const auto& variant : variants)
        for (int v = 0; v < 3; ++v) {
            // The closure runs long after this function has returned, so it must hold the function
            // pointer by value and not a reference into the local array.
            auto* build = variant.second;
            Add(world, std::string(variant.first) + " " + std::to_string(v),
                [build, v](room::Parts& p) { build(p, v); });
        }
    Add(world, "plants", room::BuildPlants);
    Add(world, "camera", room::BuildCamera);
    Add(world, "painting", room::BuildPainting);
    Add(world, "clock", room::BuildWallClock);
}

}  // namespace af
