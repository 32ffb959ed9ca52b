#pragma once
// The packaged assets, addressed by their full path ("UI/Panel/MainPanel", "Ants/Ant Art 001",
// "Else/InputPriceObject"). Our asset data is code: content registers a factory for each prefab and a
// value for each plain asset (sprite, audio clip, material...) at start-up.
//
//   auto& assets = world.System<AssetRegistry>();
//   assets.RegisterPrefab("Else/InputPriceObject", [](World& w, Transform* parent) -> SceneObject& {
//       SceneObject& root = w.CreateObject("InputPriceObject", parent);
//       ...
//       return root;
//   });
//   assets.Register<Sprite>("Sprite/Iron Pot", Sprite{"Iron Pot", {256, 256}});
//   SceneObject* keypad = assets.Instantiate("Else/InputPriceObject", counter);
//   std::shared_ptr<const Sprite> pot = assets.Load<Sprite>("Sprite/Iron Pot");
//
// A path that finds nothing logs "assets: asset not found: <path>" and yields null; a path holding
// another type logs the mismatch and yields null. The game's own cache sits above this (every Load
// here counts as a trip to the store: storeLoads()).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/world.h"

namespace af {

// Builds one instance of a prefab under `parent` (null: a root of the scene being built) and returns
// its root object.
using PrefabBuilder = std::function<SceneObject&(World& world, Transform* parent)>;

class Prefab {
public:
    Prefab(std::string path, PrefabBuilder build) : path_(std::move(path)), build_(std::move(build)) {}
    const std::string& path() const { return path_; }
    // A new instance, named after the prefab's root as its builder names it.
    SceneObject& Instantiate(World& world, Transform* parent = nullptr) const {
        return build_(world, parent);
    }

private:
    std::string path_;
    PrefabBuilder build_;
};

class AssetRegistry final : public WorldSystem {
public:
    void RegisterPrefab(std::string path, PrefabBuilder build);
    template <class T>
    void Register(std::string path, T value) {
        Store(std::move(path), std::make_shared<const T>(std::move(value)), typeid(T));
    }
    template <class T>
    void Register(std::string path, std::shared_ptr<const T> value) {
        Store(std::move(path), std::move(value), typeid(T));
    }
    bool Contains(std::string_view path) const;
    void Unregister(std::string_view path);

    // The asset at `path` if it is a T; otherwise null and a log line.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        const Entry* e = Fetch(path, typeid(T));
        return e ? std::static_pointer_cast<const T>(e->value) : nullptr;
    }
    // A new instance of the prefab at `path`, or null (and a log line) if there is none.
    SceneObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    std::vector<std::string> Paths() const;
    // How many Load/Instantiate calls reached the store (found or not).
    int storeLoads() const { return storeLoads_; }

private:
    struct Entry {
        std::shared_ptr<const void> value;
        std::type_index type = typeid(void);
    };
    void Store(std::string path, std::shared_ptr<const void> value, std::type_index type);
    const Entry* Fetch(std::string_view path, std::type_index type);

    std::map<std::string, Entry, std::less<>> entries_;
    int storeLoads_ = 0;
};

}  // namespace af
