#pragma once
// A cached loader over the packaged assets (platform/assets): each full path is fetched from the
// asset store once per run and kept, including a path that found nothing, which stays missing
// without asking the store again.
//
//   auto prefab = ResourcesManager::Load<Prefab>(ResourcesType::UI, "Panel/MainPanel");
//   SceneObject* keypad = ResourcesManager::Instantiate(ResourcesType::Else, "InputPriceObject", parent);
//   auto clip = ResourcesManager::Load<Sprite>(ResourcesType::Sprite, "Iron Pot");
//
// A path is cached with the type it was first asked for: asking for it later as another type gives
// nothing. The store is the current world's AssetRegistry. Main thread.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"

namespace af {

// Asset folders; the folder name is the member's name.
enum class ResourcesType : int32_t { UI = 0, Sprite = 1, Roles = 2, Ants = 3, Else = 4 };
std::string_view ToString(ResourcesType type);

class ResourcesManager {
public:
    template <class T>
    static std::shared_ptr<const T> Load(ResourcesType type, std::string_view path) {
        return Load<T>(FullPath(type, path));
    }

    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        auto it = modelObjects.find(path);
        if (it == modelObjects.end()) {
            std::shared_ptr<const T> found = World::Current().System<AssetRegistry>().Load<T>(path);
            it = modelObjects.emplace(path, Entry{found, std::type_index(typeid(T))}).first;
        }
        if (!it->second.value || it->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<const T>(it->second.value);
    }

    // A new instance of the prefab at the path (cached like any asset), or null.
    static SceneObject* Instantiate(ResourcesType type, std::string_view path, Transform* parent = nullptr);

    // Forgets every cached asset (a new run; not called by the game during play).
    static void RemoveObject();
    static bool IsCached(const std::string& path) { return modelObjects.count(path) != 0; }

    // Folder name + "/" + path.
    static std::string FullPath(ResourcesType type, std::string_view path);

private:
    struct Entry {
        std::shared_ptr<const void> value;  // null: the path found nothing
        std::type_index type = typeid(void);
    };
    static inline std::map<std::string, Entry, std::less<>> modelObjects;
};

}  // namespace af
