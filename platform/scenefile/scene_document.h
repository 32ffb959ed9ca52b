#pragma once
// A scene or prefab file after checking: plain data ready to build, or the list of what is wrong.
// Reading never builds anything, so a file with errors leaves the world untouched.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scenefile/component_registry.h"
#include "platform/scenefile/scene_file_error.h"

namespace af::scenefile {

class ModelRegistry;

struct ComponentEntry {
    const ComponentType* type = nullptr;
    std::vector<FieldApply> fields;  // in file order
};

struct ObjectEntry {
    std::string name;
    int parent = -1;     // file index of the parent, -1: a root of the file
    std::string prefab;  // asset path when the object is an instance of a prefab
    // Unset transform parts keep the default (or, for a prefab instance, the prefab's own).
    std::optional<Vector3> position, rotation, scale;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::vector<ComponentEntry> components;
    int depth = 0;  // 0 for roots
};

struct SceneDocument {
    std::string file;
    bool isPrefab = false;
    std::string target;  // the scene name, or the prefab's asset path
    std::vector<std::pair<int, std::string>> layerNames;
    std::vector<ObjectEntry> objects;
};

// What the world's scene and prefab readers need besides the file itself.
struct ReadRules {
    const ComponentRegistry* components = nullptr;
    const ModelRegistry* models = nullptr;
    // Names of which the file's scene or prefab needs exactly one object.
    std::vector<std::string> uniqueNames;
};

struct ReadResult {
    std::optional<SceneDocument> document;  // set only when there are no errors
    std::vector<SceneFileError> errors;
};

// Reads and checks a whole file. `world` is used to look up assets a file names (prefabs,
// materials, clips); it may be null, then such names are not checked.
ReadResult ReadSceneDocument(World* world, std::string_view file, std::string_view text,
                             const ReadRules& rules);

// Just what a file declares itself to be ("scene" name or "prefab" path), for registration; false
// with `error` when the text is no JSON object with exactly one of the two.
bool PeekTarget(std::string_view text, bool& isPrefab, std::string& target, std::string& error);

}  // namespace af::scenefile
