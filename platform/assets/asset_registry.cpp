/*
 * Stores every asset in one map as an untyped pointer with its type beside it. Store is the single
 * way in and Fetch the checked way out: Load casts the pointer back only after Fetch has compared
 * the types. Prefabs are ordinary entries of type Prefab, so Instantiate is a Load followed by a
 * call to the builder.
 */
#include "platform/assets/asset_registry.h"

#include "platform/core/object_copy.h"
#include "platform/log/log.h"

namespace af {
namespace {
std::shared_ptr<af::log::Logger> Log() {
    static auto log = log::Get("assets");
    return log;
}
}  // namespace

void AssetRegistry::RegisterPrefab(std::string path, PrefabBuilder build) {
    if (!build) {
        Log()->error("prefab '{}' registered without a builder; ignored", path);
        return;
    }
    // The path is copied here because the next line moves it into Store.
    auto prefab = std::make_shared<const Prefab>(path, std::move(build));
    Store(std::move(path), std::move(prefab), typeid(Prefab));
}

void AssetRegistry::Store(std::string path, std::shared_ptr<const void> value, std::type_index type) {
    if (path.empty()) {
        Log()->error("an asset cannot have an empty path; ignored");
        return;
    }
    auto [it, inserted] = entries_.insert_or_assign(std::move(path), Entry{std::move(value), type});
    // Reads the key from the map, as path has been moved from by now.
    if (!inserted) Log()->warn("asset '{}' registered again; the new one replaces it", it->first);
}

bool AssetRegistry::Contains(std::string_view path) const {
    return entries_.find(path) != entries_.end();
}

void AssetRegistry::Unregister(std::string_view path) {
    if (auto it = entries_.find(path); it != entries_.end()) entries_.erase(it);
}

const AssetRegistry::Entry* AssetRegistry::Fetch(std::string_view path, std::type_index type) {
    // Counted before the lookup, so misses and type mismatches count too.
    ++storeLoads_;
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        Log()->warn("asset not found: {}", path);
        return nullptr;
    }
    // Types must match exactly; an asset stored as a derived type is not found under its base.
    if (it->second.type != type) {
        Log()->warn("asset '{}' is a {}, not a {}", path, it->second.type.name(), type.name());
        return nullptr;
    }
    return &it->second;
}

SceneObject* AssetRegistry::Instantiate(std::string_view path, Transform* parent) {
    auto prefab = Load<Prefab>(path);
    if (!prefab) return nullptr;
    World& world = parent ? parent->world() : World::Current();
    SceneObject& root = prefab->Instantiate(world, parent);
    // A prefab instance can be copied later the way it was made.
    if (!root.GetComponent<CopyRecipe>())
        root.AddComponent<CopyRecipe>().make = [prefab](World& w, Transform* p) -> SceneObject& {
            // The captured pointer keeps the prefab alive, so copying still works after its path
            // is unregistered or replaced.
            return prefab->Instantiate(w, p);
        };
    return &root;
}

std::vector<std::string> AssetRegistry::Paths() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    // The map is ordered, so the paths come out sorted.
    for (auto& [p, e] : entries_)
        out.push_back(p);
    return out;
}

}  // namespace af
