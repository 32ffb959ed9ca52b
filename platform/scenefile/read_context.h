#pragma once
// What a field reader sees while a file is checked: where it is (the JSON pointer of the value being
// read), where to report problems, the file's objects (for fields that point at another object) and
// the world's assets (for fields that name a material, a clip or a prefab).
//
// Readers report every problem through Error() and go on where they can, so one pass lists all the
// errors of a file.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scenefile/scene_file_error.h"

namespace af {
class World;
}

namespace af::scenefile {

class ModelRegistry;

class ReadContext {
public:
    // `world` may be null (a model checked from code): fields that look up assets then report that.
    ReadContext(World* world, std::string file, const ModelRegistry& models);

    World* world() const { return world_; }
    const ModelRegistry& models() const { return models_; }
    const std::string& file() const { return file_; }

    // The JSON pointer of the value being read.
    const std::string& path() const { return path_; }
    // Reports a problem at the current path (or at the member `relative` below it: "size").
    void Error(std::string message);
    void ErrorAt(std::string_view relative, std::string message);
    // At the current path followed by `suffix`, a JSON pointer of its own ("/3/parent").
    void ErrorAtPointer(std::string_view suffix, std::string message);
    const std::vector<SceneFileError>& errors() const { return errors_; }
    std::vector<SceneFileError> TakeErrors() { return std::move(errors_); }
    size_t errorCount() const { return errors_.size(); }

    // Enters a member or list item for the lifetime of the returned guard.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string_view key);
        Scope(ReadContext& ctx, size_t index);
        ~Scope() { ctx_.path_.resize(mark_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
        size_t mark_;
    };

    // The file's objects by id, set once the object list has been read: the index of the object a
    // reference names, or -1 (nothing reported; the caller says what was wrong).
    int ResolveObject(std::string_view id) const;
    struct ObjectId {
        std::string id;
        int index = -1;
        int count = 1;  // how many objects carry this id (more than one: ambiguous)
    };
    void SetObjectIds(std::vector<ObjectId> ids) { ids_ = std::move(ids); }
    // How many objects answer to `id` (0: none, more than 1: ambiguous).
    int CountObject(std::string_view id) const;

    // The layers the file names in its "layers" table, which its masks may use before the file is
    // built (a check without building, or a mask read before the names are registered).
    using LayerNames = std::vector<std::pair<int, std::string>>;
    void SetLayerNames(LayerNames names) { layerNames_ = std::move(names); }
    const LayerNames& layerNames() const { return layerNames_; }

private:
    World* world_;
    std::string file_;
    const ModelRegistry& models_;
    std::string path_;
    std::vector<SceneFileError> errors_;
    std::vector<ObjectId> ids_;  // sorted by id
    LayerNames layerNames_;
};

}  // namespace af::scenefile
