#pragma once
// Scenes and prefabs laid out in JSON files (the format: docs/SCENE_FILES.md).
//
//   SceneFiles& files = world.System<SceneFiles>();        // engine components and models built in
//   files.components().Add<Door>("Door").Field("openAngle", &Door::openAngle);
//   files.models().Register("rounded_box", {...}, build);
//   files.RequireUniqueNames("ShopScene", {"ShowAntTrans", "ShowAntCamera"});
//   files.Add(world, "ShopScene.json", text);              // "scene": registered with the scenes
//   files.Add(world, "Ant Base 0.json", text2);            // "prefab": registered with the assets
//   files.SetSceneScript("ShopScene", [](World& w, Scene&) { ... objects made in code ... });
//
// A scene file is read and checked when its scene is about to load; a file with errors stops the
// load before anything is torn down (the open scene stays, every error is logged). A prefab file is
// read on its first instantiation and kept; a bad one logs its errors and gives an empty object of
// the prefab's name. Check() reads a file the same way without building or registering anything.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/scenefile/component_registry.h"
#include "platform/scenefile/model_registry.h"
#include "platform/scenefile/scene_document.h"

namespace af::scenefile {

class SceneFiles final : public WorldSystem {
public:
    SceneFiles();

    ComponentRegistry& components() { return components_; }
    ModelRegistry& models() { return models_; }

    // Object names of which the scene (by scene name) or prefab (by asset path) needs exactly one.
    void RequireUniqueNames(const std::string& target, std::vector<std::string> names);

    // Every error of the file, read as loading would read it (empty: clean).
    std::vector<SceneFileError> Check(World& world, std::string_view file, std::string_view text) const;

    // Registers a file under the scene name or prefab path it declares (replacing an earlier one; the
    // same text for the same target again changes nothing).
    // False, with the reason in `error`, when the file does not even say what it is (no JSON, no
    // "scene" or "prefab"); every other error shows when it loads (or through Check).
    bool Add(World& world, std::string file, std::string text, std::string* error = nullptr);
    // Code run after the objects of the scene's file are built and awake.
    void SetSceneScript(const std::string& sceneName, std::function<void(World&, Scene&)> script);

    // The file last registered for a scene name or prefab path ("" when none).
    std::string FileOf(std::string_view target) const;
    std::vector<std::string> Files() const;

    // Builds a registered file now: a scene's objects into the scene being built (or the active
    // scene), a prefab under `parent`. Empty, with every error logged, when the file has errors.
    std::vector<SceneObject*> Build(World& world, std::string_view file, Transform* parent = nullptr);

private:
    struct Entry {
        std::string file;
        std::string text;
        bool isPrefab = false;
        std::string target;
        std::shared_ptr<const SceneDocument> checked;  // a scene's, between its check and its build
        std::shared_ptr<const SceneDocument> prefab;   // a prefab's, read on first use
    };
    ReadRules RulesFor(const std::string& target) const;
    ReadResult Read(World& world, const Entry& e) const;
    Entry* FindFile(std::string_view file);
    SceneObject& InstantiatePrefab(World& world, Entry& e, Transform* parent);

    ComponentRegistry components_;
    ModelRegistry models_;
    std::map<std::string, std::vector<std::string>, std::less<>> uniqueNames_;
    std::map<std::string, std::function<void(World&, Scene&)>, std::less<>> scripts_;
    // Every file ever added (a replaced one stays: its scene or asset registration may point at it),
    // and the latest entry per file name.
    std::vector<std::unique_ptr<Entry>> allEntries_;
    std::map<std::string, Entry*, std::less<>> entries_;
    int prefabDepth_ = 0;  // prefabs being built inside prefabs (a loop is cut off)
};

// Registers the engine's own component types (called by SceneFiles' constructor).
void RegisterEngineComponents(ComponentRegistry& types);

}  // namespace af::scenefile

namespace af {
using scenefile::SceneFiles;
}
