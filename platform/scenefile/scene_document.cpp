/*
 * Turns the JSON text of a scene or prefab into a SceneDocument, or into a list of located errors.
 * A DocumentReader goes on past an error where it can, so one run may report many, and hands out
 * the document only when the list stayed empty. Order matters: target and layer names come first,
 * then the names and ids of the objects, then their contents, which may refer to these, and last
 * the checks over the whole list. Error paths come from nested scopes on the shared ReadContext.
 * PeekTarget stands apart and reads only what the file declares itself to be.
 */
#include "platform/scenefile/scene_document.h"

#include <algorithm>
#include <map>

#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/scenefile/model_registry.h"

namespace af::scenefile {
namespace {

// Keys outside these lists are errors, and Hint draws its suggestions from them, so a new key has
// to be added here as well as read below.
const std::vector<std::string> kTopFields = {"scene", "prefab", "note", "layers", "objects"};
const std::vector<std::string> kObjectFields = {"name",   "id",       "note",     "parent",
                                                "prefab", "position", "rotation", "scale",
                                                "active", "tag",      "layer",    "components"};

// Text to append to an error, with its own leading space; empty when ClosestName offers nothing.
std::string Hint(std::string_view word, const std::vector<std::string>& names) {
    std::string best = ClosestName(word, names);
    return best.empty() ? "" : " (did you mean \"" + best + "\"?)";
}

// "/<index><tail>", a JSON pointer below the object list.
std::string Pointer(size_t index, const char* tail = "") {
    std::string p = "/";
    p += std::to_string(index);
    p += tail;
    return p;
}

bool Known(const std::vector<std::string>& names, const std::string& key) {
    return std::find(names.begin(), names.end(), key) != names.end();
}

// An absent key and a value of the wrong type both give nullopt, but only the second records an
// error. A caller that requires the key has to test for it separately, as ReadObjects does for
// "name".
template <class T>
std::optional<T> Read(const Json& obj, std::string_view key, ReadContext& ctx) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    T value{};
    std::string error;
    if (!ReadValue(*it, value, error)) {
        ctx.ErrorAt(key, error);
        return std::nullopt;
    }
    return value;
}

// Run moves the document and the errors out, so a reader serves a single call. The rules are held
// by reference and their registry pointers are used without a null test: both must be set, and the
// rules must outlive the reader.
class DocumentReader {
public:
    DocumentReader(World* world, std::string_view file, const ReadRules& rules)
        : world_(world), rules_(rules), ctx_(world, std::string(file), *rules.models) {}

    ReadResult Run(std::string_view text) {
        ReadResult result;
        json::ParseResult parsed = json::Parse(text);
        if (!parsed.ok()) {
            ctx_.Error("not valid JSON: " + parsed.error);
        } else if (!parsed.value.is_object()) {
            ctx_.Error(
                std::string("expected an object with \"scene\" or \"prefab\" and \"objects\", found ") +
                TypeName(parsed.value));
        } else {
            ReadTop(parsed.value);
        }
        result.errors = ctx_.TakeErrors();
        // One error withholds the whole document, since its entries may hold defaults in place of
        // bad values, or parent links cut by CheckParents.
        if (result.errors.empty()) result.document = std::move(doc_);
        return result;
    }

private:
    void ReadTop(const Json& root) {
        doc_.file = ctx_.file();
        // A misspelled "objects" is reported twice: here as unknown, and below as missing.
        for (auto& [key, value] : root.items())
            if (!Known(kTopFields, key))
                ctx_.ErrorAt(key, "unknown field \"" + key + "\"" + Hint(key, kTopFields));
        // Comes before the objects, because ReadObject compares prefab paths with the target and
        // the later checks quote it.
        ReadTarget(root);
        if (auto it = root.find("note"); it != root.end() && !it->is_string())
            ctx_.ErrorAt("note", std::string("expected a string, found ") + TypeName(*it));
        if (auto it = root.find("layers"); it != root.end()) ReadLayers(*it);
        auto objects = root.find("objects");
        if (objects == root.end()) {
            ctx_.Error("missing \"objects\": the list of the file's objects");
            return;
        }
        // Errors from here on are located under /objects, which is also the base for what
        // Pointer() returns.
        ReadContext::Scope scope(ctx_, "objects");
        if (!objects->is_array()) {
            ctx_.Error(std::string("expected a list of objects, found ") + TypeName(*objects));
            return;
        }
        ReadObjects(*objects);
    }

    void ReadTarget(const Json& root) {
        auto scene = root.find("scene");
        auto prefab = root.find("prefab");
        // True when both keys are missing as well as when both are present.
        if ((scene == root.end()) == (prefab == root.end())) {
            ctx_.Error(
                "a file declares exactly one of \"scene\" (its scene name) or \"prefab\" (its asset path)");
            return;
        }
        doc_.isPrefab = prefab != root.end();
        const char* key = doc_.isPrefab ? "prefab" : "scene";
        const Json& v = doc_.isPrefab ? *prefab : *scene;
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            ctx_.ErrorAt(key, "expected a non-empty string");
            return;
        }
        doc_.target = v.get<std::string>();
    }

    void ReadLayers(const Json& layers) {
        ReadContext::Scope scope(ctx_, "layers");
        if (!layers.is_object()) {
            ctx_.Error(std::string("expected an object {\"layer name\": index}, found ") + TypeName(layers));
            return;
        }
        for (auto& [name, value] : layers.items()) {
            int index = -1;
            std::string error;
            if (!ReadValue(value, index, error)) {
                ctx_.ErrorAt(name, error);
            } else if (index < 0 || index >= Layers::Count) {
                ctx_.ErrorAt(name, "layer index " + std::to_string(index) + " outside 0 .. 31");
            } else if (name.empty()) {
                ctx_.ErrorAt(name, "a layer needs a name");
            } else {
                doc_.layerNames.emplace_back(index, name);
            }
        }
        // Set before the objects are read, so the context has the file's own names when component
        // fields are parsed with it.
        ctx_.SetLayerNames(doc_.layerNames);
    }

    // The file's own names win over the engine's. The result is negative when neither knows the
    // name.
    int LayerByName(const std::string& name) const {
        for (auto& [index, n] : doc_.layerNames)
            if (n == name) return index;
        return Layers::NameToLayer(name);
    }

    void ReadObjects(const Json& list) {
        // Sized at once, so entry i stays item i of the file: an item that is no object leaves a
        // default entry instead of shifting the indices used by parents and error paths.
        doc_.objects.resize(list.size());
        // Names and ids first: parents and object fields may point forward in the list.
        std::map<std::string, ReadContext::ObjectId> ids;
        // Kept apart from `ids` because names may repeat, while explicit ids may not.
        std::map<std::string, size_t> explicitIds;
        for (size_t i = 0; i < list.size(); ++i) {
            ReadContext::Scope scope(ctx_, i);
            const Json& o = list[i];
            if (!o.is_object()) {
                ctx_.Error(std::string("expected an object, found ") + TypeName(o));
                continue;
            }
            auto name = Read<std::string>(o, "name", ctx_);
            // Read says nothing about an absent key, so that case is reported here; a name of the
            // wrong type has been reported already.
            if (!o.contains("name")) ctx_.Error("an object needs a \"name\"");
            if (name && name->empty()) ctx_.ErrorAt("name", "an object needs a non-empty name");
            if (name && name->find('/') != std::string::npos)
                ctx_.ErrorAt("name", "\"/\" separates names in object paths; an object name cannot hold one");
            if (name) doc_.objects[i].name = *name;
            std::string ident = name ? *name : "";
            if (auto id = Read<std::string>(o, "id", ctx_)) {
                if (auto [it, fresh] = explicitIds.emplace(*id, i); !fresh)
                    ctx_.ErrorAt("id", "duplicate id \"" + *id + "\" (first at /objects/" +
                                           std::to_string(it->second) + ")");
                // An id replaces the name as the key for references. An object named "Door" with
                // the id "d1" enters the table as "d1" only.
                ident = *id;
            }
            if (ident.empty()) continue;
            // An empty id marks an entry the map has just made, as empty keys were skipped above.
            // Two objects named "Door" without ids share one entry with the index of the first and
            // a count of 2, so the table shows that the name is ambiguous.
            auto& entry = ids[ident];
            if (entry.id.empty()) {
                entry.id = ident;
                entry.index = static_cast<int>(i);
                entry.count = 1;
            } else {
                ++entry.count;
            }
        }
        std::vector<ReadContext::ObjectId> table;
        for (auto& [k, v] : ids)
            table.push_back(v);
        // Has to happen before the second pass, where references to objects are resolved through
        // the context.
        ctx_.SetObjectIds(std::move(table));

        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_object()) continue;
            ReadContext::Scope scope(ctx_, i);
            ReadObject(list[i], doc_.objects[i], static_cast<int>(i));
        }
        // Goes first because it cuts cycles; the root check relies on the parent links that
        // remain.
        CheckParents();
        CheckRoots();
        CheckUniqueNames();
    }

    void ReadObject(const Json& o, ObjectEntry& decl, int index) {
        for (auto& [key, value] : o.items())
            if (!Known(kObjectFields, key))
                ctx_.ErrorAt(key, "unknown field \"" + key + "\" of an object" + Hint(key, kObjectFields));
        if (auto it = o.find("note"); it != o.end() && !it->is_string())
            ctx_.ErrorAt("note", std::string("expected a string, found ") + TypeName(*it));
        if (auto it = o.find("parent"); it != o.end()) {
            ReadContext::Scope scope(ctx_, "parent");
            int parent = -1;
            if (detail::ReadObjectRef(*it, ctx_, parent)) {
                // A self-reference is reported here and not stored. The parent stays -1, so
                // CheckParents does not report it again.
                if (parent == index)
                    ctx_.Error("parent cycle: \"" + decl.name + "\" is its own parent");
                else
                    decl.parent = parent;
            }
        }
        if (auto prefab = Read<std::string>(o, "prefab", ctx_)) {
            decl.prefab = *prefab;
            // The path is looked up at this moment, so a prefab has to be registered before a file
            // that uses it is read. Only direct self-containment shows here; a loop through other
            // prefabs is stopped by the depth limit in SceneFiles::InstantiatePrefab.
            if (world_) {
                auto& assets = world_->System<AssetRegistry>();
                if (doc_.isPrefab && *prefab == doc_.target)
                    ctx_.ErrorAt("prefab", "prefab \"" + *prefab + "\" cannot contain itself");
                else if (!assets.Contains(*prefab))
                    ctx_.ErrorAt("prefab", "no prefab \"" + *prefab + "\" in the assets");
            }
        }
        decl.position = Read<Vector3>(o, "position", ctx_);
        decl.rotation = Read<Vector3>(o, "rotation", ctx_);
        // A single number scales evenly: 2 becomes (2, 2, 2). Otherwise the Vector3 overload
        // decides, and its own message is replaced by one that names both forms.
        if (auto it = o.find("scale"); it != o.end()) {
            float uniform = 1;
            Vector3 s;
            std::string error;
            if (it->is_number() && ReadValue(*it, uniform, error))
                decl.scale = Vector3{uniform, uniform, uniform};
            else if (ReadValue(*it, s, error))
                decl.scale = s;
            else
                ctx_.ErrorAt("scale",
                             "expected a number or a list of 3 numbers, found " + std::string(TypeName(*it)));
        }
        decl.active = Read<bool>(o, "active", ctx_);
        decl.tag = Read<std::string>(o, "tag", ctx_);
        if (decl.tag && decl.tag->empty())
            ctx_.ErrorAt("tag", "a tag cannot be empty (leave it out: \"Untagged\")");
        // A string is looked up as a name and anything else has to be a whole number. After an
        // error the layer stays unset.
        if (auto it = o.find("layer"); it != o.end()) {
            if (it->is_string()) {
                int layer = LayerByName(it->get<std::string>());
                if (layer < 0)
                    ctx_.ErrorAt("layer", "unknown layer \"" + it->get<std::string>() + "\"");
                else
                    decl.layer = layer;
            } else if (auto n = Read<int>(o, "layer", ctx_)) {
                if (*n < 0 || *n >= Layers::Count)
                    ctx_.ErrorAt("layer", "layer " + std::to_string(*n) + " outside 0 .. 31");
                else
                    decl.layer = *n;
            }
        }
        // Stays the last step of the method, because a value that is no list returns from here.
        if (auto it = o.find("components"); it != o.end()) {
            ReadContext::Scope scope(ctx_, "components");
            if (!it->is_array()) {
                ctx_.Error(std::string("expected a list of components, found ") + TypeName(*it));
                return;
            }
            for (size_t c = 0; c < it->size(); ++c) {
                ReadContext::Scope item(ctx_, c);
                ReadComponent((*it)[c], decl);
            }
        }
    }

    // Without a known type the fields cannot be judged, so the component is dropped after one
    // error. With a known type, an unknown field is reported by itself and the others are still
    // read.
    void ReadComponent(const Json& c, ObjectEntry& decl) {
        if (!c.is_object()) {
            ctx_.Error(std::string("expected a component {\"type\": ...}, found ") + TypeName(c));
            return;
        }
        auto typeIt = c.find("type");
        if (typeIt == c.end()) {
            ctx_.Error("a component needs a \"type\"");
            return;
        }
        if (!typeIt->is_string()) {
            ctx_.ErrorAt("type", std::string("expected a component type name, found ") + TypeName(*typeIt));
            return;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        // The document keeps this pointer into the registry, so the registry has to outlive the
        // document.
        const ComponentType* type = rules_.components->Find(typeName);
        if (!type) {
            std::string best = rules_.components->Suggest(typeName);
            ctx_.ErrorAt("type", "unknown component \"" + typeName + "\"" +
                                     (best.empty() ? "" : " (did you mean \"" + best + "\"?)"));
            return;
        }
        ComponentEntry comp;
        comp.type = type;
        for (auto& [key, value] : c.items()) {
            if (key == "type") continue;
            const FieldParse* parse = type->FindField(key);
            if (!parse) {
                ctx_.ErrorAt(key,
                             "unknown field \"" + key + "\" of " + typeName + Hint(key, type->FieldNames()));
                continue;
            }
            ReadContext::Scope scope(ctx_, key);
            // Parsing gives a function that sets the field later, on the built component. An empty
            // one has nothing to set and is left out, so what `fields` holds can be called.
            if (FieldApply apply = (*parse)(value, ctx_)) comp.fields.push_back(std::move(apply));
        }
        decl.components.push_back(std::move(comp));
    }

    // Finds parent cycles, cuts them, then sets the depths. A walk climbs from an object through
    // its parents until it passes a root, meets an object done by an earlier walk, or comes back
    // to itself. Take A under C, B under C and C under B, in file order A, B, C: the walk from A
    // goes A, C, B and returns to C.
    void CheckParents() {
        const int n = static_cast<int>(doc_.objects.size());
        std::vector<int> state(n, 0);  // 0 unvisited, 1 on the current walk, 2 done
        for (int i = 0; i < n; ++i) {
            if (state[i]) continue;
            std::vector<int> walk;
            int cur = i;
            while (cur >= 0 && state[cur] == 0) {
                state[cur] = 1;
                walk.push_back(cur);
                cur = doc_.objects[cur].parent;
            }
            // A 1 can only be this walk's own mark, since earlier walks were set to 2. Reaching a
            // 2 is therefore no cycle.
            if (cur >= 0 && state[cur] == 1) {
                // `cur` closes a loop: report it once, at its first member in the file.
                auto start = std::find(walk.begin(), walk.end(), cur);
                // Leaves out the tail that led into the loop: of A, C, B only C, B remain.
                std::vector<int> loop(start, walk.end());
                int first = *std::min_element(loop.begin(), loop.end());
                std::string chain;
                // The chain starts at the member that is first in the file, wherever the walk
                // entered the loop, and the extra round of `k` repeats it at the end. The example
                // gives "B" -> "C" -> "B", located at B's parent.
                size_t at = std::find(loop.begin(), loop.end(), first) - loop.begin();
                for (size_t k = 0; k <= loop.size(); ++k)
                    chain +=
                        (k ? " -> " : "") + ("\"" + doc_.objects[loop[(at + k) % loop.size()]].name + "\"");
                ctx_.ErrorAtPointer(Pointer(first, "/parent"), "parent cycle: " + chain);
                for (int m : loop)
                    doc_.objects[m].parent = -1;  // so depths below stay finite
            }
            for (int m : walk)
                state[m] = 2;
        }
        // In the example B and C are roots of depth 0 after the cut, and A, still under C, has
        // depth 1.
        for (int i = 0; i < n; ++i) {
            int depth = 0;
            for (int p = doc_.objects[i].parent; p >= 0 && depth <= n; p = doc_.objects[p].parent)
                ++depth;
            doc_.objects[i].depth = depth;
        }
    }

    void CheckRoots() {
        if (!doc_.isPrefab) return;
        std::vector<size_t> roots;
        for (size_t i = 0; i < doc_.objects.size(); ++i)
            if (doc_.objects[i].parent < 0) roots.push_back(i);
        // With the cycles cut, a list that holds objects also has a root, so this is the empty
        // list. It is mentioned only when there is no other error.
        if (roots.empty() && ctx_.errorCount() == 0)
            ctx_.Error("a prefab needs one root object (one without \"parent\")");
        // The first root in the file is taken as the intended one, and each later root gets its
        // own error.
        for (size_t k = 1; k < roots.size(); ++k)
            ctx_.ErrorAtPointer(Pointer(roots[k]), "a prefab has one root object; \"" +
                                                       doc_.objects[roots[k]].name +
                                                       "\" needs a \"parent\" (the root is \"" +
                                                       doc_.objects[roots[0]].name + "\")");
    }

    void CheckUniqueNames() {
        // Three objects with a required name give two errors, at the second and the third, both
        // pointing back to the first. No such object gives one error for the list as a whole.
        for (auto& name : rules_.uniqueNames) {
            int first = -1;
            for (size_t i = 0; i < doc_.objects.size(); ++i) {
                if (doc_.objects[i].name != name) continue;
                if (first < 0) {
                    first = static_cast<int>(i);
                    continue;
                }
                ctx_.ErrorAtPointer(Pointer(i, "/name"),
                                    "duplicate object \"" + name + "\" (first at /objects/" +
                                        std::to_string(first) + "); " + TargetText() + " needs exactly one");
            }
            if (first < 0) ctx_.Error("no object \"" + name + "\"; " + TargetText() + " needs exactly one");
        }
    }

    std::string TargetText() const { return (doc_.isPrefab ? "prefab \"" : "scene \"") + doc_.target + "\""; }

    World* world_;
    const ReadRules& rules_;
    ReadContext ctx_;
    SceneDocument doc_;
};

}  // namespace

ReadResult ReadSceneDocument(World* world, std::string_view file, std::string_view text,
                             const ReadRules& rules) {
    return DocumentReader(world, file, rules).Run(text);
}

// Makes the same tests as ReadTarget but looks at no object, so a file that passes may still fail
// in ReadSceneDocument. On failure `target` keeps its old value, while `isPrefab` may already have
// been written.
bool PeekTarget(std::string_view text, bool& isPrefab, std::string& target, std::string& error) {
    json::ParseResult parsed = json::Parse(text);
    if (!parsed.ok()) {
        error = "not valid JSON: " + parsed.error;
        return false;
    }
    const Json& root = parsed.value;
    if (!root.is_object()) {
        error = "expected an object with \"scene\" or \"prefab\"";
        return false;
    }
    auto scene = root.find("scene");
    auto prefab = root.find("prefab");
    if ((scene == root.end()) == (prefab == root.end())) {
        error = "a file declares exactly one of \"scene\" (its scene name) or \"prefab\" (its asset path)";
        return false;
    }
    isPrefab = prefab != root.end();
    const Json& v = isPrefab ? *prefab : *scene;
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        error = std::string("\"") + (isPrefab ? "prefab" : "scene") + "\": expected a non-empty string";
        return false;
    }
    target = v.get<std::string>();
    return true;
}

}  // namespace af::scenefile
