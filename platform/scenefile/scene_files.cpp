/*
 * Keeps the text of scene and prefab files and connects them to the world through callbacks. Add
 * finds out what a file declares, stores an Entry and registers it with the scenes or the assets.
 * For a scene, the check callback parses the text and leaves the document in the entry, where the
 * build callback picks it up. A prefab is parsed when first instantiated, and its document is
 * reused from then on. The callbacks hold raw pointers to this object and to the entry, so both
 * have to outlive the registrations.
 */
#include "platform/scenefile/scene_files.h"

#include "platform/assets/asset_registry.h"
#include "platform/log/log.h"
#include "platform/scenefile/scene_build.h"

namespace af::scenefile {
namespace {

std::shared_ptr<log::Logger> Log() {
    return log::Get("scenefile");
}

// Prefabs inside prefabs deeper than this are a loop between files.
constexpr int kMaxPrefabDepth = 16;

// "Ants/Worker" gives "Worker"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SceneFiles::SceneFiles() {
    RegisterEngineComponents(components_);
}

// Calls for one target add up, and a name already listed is skipped, so it is not checked twice.
void SceneFiles::RequireUniqueNames(const std::string& target, std::vector<std::string> names) {
    auto& list = uniqueNames_[target];
    for (auto& n : names)
        if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(std::move(n));
}

// The result points at this object's registries but has its own copy of the names.
ReadRules SceneFiles::RulesFor(const std::string& target) const {
    ReadRules rules;
    rules.components = &components_;
    rules.models = &models_;
    if (auto it = uniqueNames_.find(target); it != uniqueNames_.end()) rules.uniqueNames = it->second;
    return rules;
}

ReadResult SceneFiles::Read(World& world, const Entry& e) const {
    return ReadSceneDocument(&world, e.file, e.text, RulesFor(e.target));
}

std::vector<SceneFileError> SceneFiles::Check(World& world, std::string_view file,
                                              std::string_view text) const {
    bool isPrefab = false;
    std::string target, error;
    // A failed peek is not reported here, because the full read meets the same fault and gives it
    // a place in the file.
    if (!PeekTarget(text, isPrefab, target, error)) target.clear();
    return ReadSceneDocument(&world, file, text, RulesFor(target)).errors;
}

bool SceneFiles::Add(World& world, std::string file, std::string text, std::string* error) {
    auto e = std::make_unique<Entry>();
    std::string why;
    if (!PeekTarget(text, e->isPrefab, e->target, why)) {
        Log()->error("{}: {}", file, why);
        if (error) *error = file + ": " + why;
        return false;
    }
    // The same text under the same name is registered already (a lint re-adding the shipped files).
    for (auto it = allEntries_.rbegin(); it != allEntries_.rend(); ++it)
        if ((*it)->target == e->target && (*it)->isPrefab == e->isPrefab) {
            // Only the newest entry for the target is compared. After adding texts A and B, adding
            // A again differs from B and registers anew.
            if ((*it)->text == text) return true;
            break;
        }
    e->file = file;
    e->text = std::move(text);
    // Stays valid as the vector grows, since only the owning pointers move.
    Entry* entry = e.get();
    allEntries_.push_back(std::move(e));
    entries_[file] = entry;
    if (entry->isPrefab) {
        world.System<AssetRegistry>().RegisterPrefab(
            entry->target, [this, entry](World& w, Transform* parent) -> SceneObject& {
                return InstantiatePrefab(w, *entry, parent);
            });
        return true;
    }
    world.scenes().Register(
        entry->target,
        [this, entry](World& w, Scene& scene) {
            // Taking the document out leaves the entry empty, so one check serves one build and a
            // later load cannot reuse an old result.
            std::shared_ptr<const SceneDocument> doc = std::move(entry->checked);
            if (!doc) {
                ReadResult r = Read(w, *entry);
                if (!r.document) {
                    // Only when loaded without its check (the check already refused a bad file).
                    Log()->error("{}", JoinErrors(r.errors));
                    return;
                }
                doc = std::make_shared<const SceneDocument>(std::move(*r.document));
            }
            BuildDocument(w, *doc, nullptr);
            // Looked up at load time, so a script may be set after the file was added.
            if (auto it = scripts_.find(entry->target); it != scripts_.end()) it->second(w, scene);
        },
        [this, entry](World& w) -> std::string {
            ReadResult r = Read(w, *entry);
            if (!r.document) {
                std::string text = "\n";
                text += JoinErrors(r.errors);
                return text;
            }
            entry->checked = std::make_shared<const SceneDocument>(std::move(*r.document));
            return {};
        });
    return true;
}

SceneObject& SceneFiles::InstantiatePrefab(World& world, Entry& e, Transform* parent) {
    auto empty = [&]() -> SceneObject& { return world.CreateObject(LastSegment(e.target), parent); };
    // If A holds B and B holds A, sixteen nested builds go through and the next one gives an empty
    // object, which ends the recursion.
    if (prefabDepth_ >= kMaxPrefabDepth) {
        Log()->error("{}: prefab \"{}\" is built inside itself (through other prefabs); left empty", e.file,
                     e.target);
        return empty();
    }
    // A failed read is not kept, so the next instantiation tries again and may succeed once a
    // missing asset is registered.
    if (!e.prefab) {
        ReadResult r = Read(world, e);
        if (!r.document) {
            Log()->error("prefab \"{}\" was not built:\n{}", e.target, JoinErrors(r.errors));
            return empty();
        }
        e.prefab = std::make_shared<const SceneDocument>(std::move(*r.document));
    }
    std::shared_ptr<const SceneDocument> doc = e.prefab;
    ++prefabDepth_;
    std::vector<SceneObject*> roots = BuildDocument(world, *doc, parent);
    --prefabDepth_;
    return roots.empty() ? empty() : *roots.front();
}

void SceneFiles::SetSceneScript(const std::string& sceneName, std::function<void(World&, Scene&)> script) {
    scripts_[sceneName] = std::move(script);
}

// Searches from the newest entry back, so a replacement is found before the file it replaced.
std::string SceneFiles::FileOf(std::string_view target) const {
    for (auto it = allEntries_.rbegin(); it != allEntries_.rend(); ++it)
        if ((*it)->target == target) return (*it)->file;
    return {};
}

std::vector<std::string> SceneFiles::Files() const {
    std::vector<std::string> out;
    for (auto& [file, e] : entries_)
        out.push_back(file);
    return out;
}

SceneFiles::Entry* SceneFiles::FindFile(std::string_view file) {
    auto it = entries_.find(file);
    return it == entries_.end() ? nullptr : it->second;
}

// Parses the text afresh on each call, without using or filling the documents kept in the entry,
// and does not run the scene's script.
std::vector<SceneObject*> SceneFiles::Build(World& world, std::string_view file, Transform* parent) {
    Entry* e = FindFile(file);
    if (!e) {
        Log()->error("no scene file \"{}\" is registered", file);
        return {};
    }
    ReadResult r = Read(world, *e);
    if (!r.document) {
        Log()->error("{} was not built:\n{}", e->file, JoinErrors(r.errors));
        return {};
    }
    return BuildDocument(world, *r.document, parent);
}

}  // namespace af::scenefile
