/*
 * Builds asset paths from a folder name and a relative path, and creates prefab instances through
 * the header's cached Load.
 */
#include "framework/ui/resources_manager.h"

namespace af {

std::string_view ToString(ResourcesType type) {
    switch (type) {
        case ResourcesType::UI:
            return "UI";
        case ResourcesType::Sprite:
            return "Sprite";
        case ResourcesType::Roles:
            return "Roles";
        case ResourcesType::Ants:
            return "Ants";
        case ResourcesType::Else:
            return "Else";
    }
    return "";
}

std::string ResourcesManager::FullPath(ResourcesType type, std::string_view path) {
    std::string full(ToString(type));
    full += '/';
    full += path;
    return full;
}

SceneObject* ResourcesManager::Instantiate(ResourcesType type, std::string_view path, Transform* parent) {
    auto prefab = Load<Prefab>(type, path);
    if (!prefab) return nullptr;
    // The parent's world wins over the current one, so the instance lives in the same world as its
    // parent.
    World& world = parent ? parent->world() : World::Current();
    return &prefab->Instantiate(world, parent);
}

void ResourcesManager::RemoveObject() {
    // Releases just the cache's own references; assets still held by callers survive.
    modelObjects.clear();
}

}  // namespace af
