/*
 * Holds the table of component types a scene file may name, and the non-template half of the field
 * parsers. While the file is read, the detail functions check JSON values and reduce them to
 * object indices or asset names, reporting problems through the ReadContext; the functions
 * returned by the header's parsers turn those into pointers at build time. ComponentRegistry maps
 * type names to ComponentType entries, each of which maps field names to parsers. ClosestName
 * supplies the guess for a misspelt name.
 */
#include "platform/scenefile/component_registry.h"

#include <cxxabi.h>
#include <algorithm>

#include "platform/log/log.h"

namespace af::scenefile {
namespace detail {

const char* ComponentTypeName(const std::type_info& t) {
    return t.name();
}

void LogMissingComponent(const std::string& file, const std::string& path, const std::string& object,
                         const char* type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free below. On
    // failure the raw type name is logged instead.
    char* readable = abi::__cxa_demangle(type, nullptr, nullptr, &status);
    log::Get("scenefile")
        ->error("{}: {}: object \"{}\" has no {}; the field stays empty", file, path, object,
                status == 0 && readable ? readable : type);
    std::free(readable);
}

bool ReadObjectRef(const Json& j, ReadContext& ctx, int& index) {
    if (j.is_null()) {
        // BuildContext::object() turns -1 into a null pointer, so a JSON null clears the field
        // without an error.
        index = -1;
        return true;
    }
    if (!j.is_string()) {
        ctx.Error(std::string("expected the id of an object in this file, found ") + TypeName(j));
        return false;
    }
    const std::string& id = j.get_ref<const std::string&>();
    // Counted before resolving, so a name carried by two objects is an error and not a silent pick
    // of one.
    int count = ctx.CountObject(id);
    if (count == 0) {
        ctx.Error("no object \"" + id + "\" in this file");
        return false;
    }
    if (count > 1) {
        ctx.Error("\"" + id + "\" is ambiguous: " + std::to_string(count) +
                  " objects carry that name; give one an \"id\"");
        return false;
    }
    index = ctx.ResolveObject(id);
    return true;
}

bool ReadObjectRefs(const Json& j, ReadContext& ctx, std::vector<int>& indices) {
    if (!j.is_array()) {
        ctx.Error(std::string("expected a list of object ids, found ") + TypeName(j));
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope scope(ctx, i);
        int index = -1;
        // The call stands left of the && so that entries after a bad one are still read and their
        // errors reported in the same pass.
        ok = ReadObjectRef(j[i], ctx, index) && ok;
        // A bad entry adds -1, which keeps positions in step with the JSON list; the header's
        // parser drops the whole list when the result is false.
        indices.push_back(index);
    }
    return ok;
}

bool ReadAssetName(const Json& j, ReadContext& ctx, const char* what,
                   bool (*exists)(World&, const std::string&), std::string& name) {
    if (!j.is_string()) {
        ctx.Error(std::string("expected the name of ") + (what[0] == 'a' ? "an " : "a ") + what + ", found " +
                  TypeName(j));
        return false;
    }
    name = j.get<std::string>();
    // Without a world there is nothing to look the name up in, so any string is accepted.
    if (ctx.world() && !exists(*ctx.world(), name)) {
        ctx.Error(std::string("no ") + what + " \"" + name + "\" " +
                  (std::string_view(what) == "clip" ? "in the audio system" : "in the assets"));
        return false;
    }
    return true;
}

}  // namespace detail

// The pointer leads into the fields_ vector; adding another field may move the entries and leave
// it dangling.
const FieldParse* ComponentType::FindField(std::string_view field) const {
    for (auto& [n, p] : fields_)
        if (n == field) return &p;
    return nullptr;
}

std::vector<std::string> ComponentType::FieldNames() const {
    std::vector<std::string> out;
    for (auto& [n, p] : fields_)
        out.push_back(n);
    return out;
}

// A repeated name replaces the parser in place, so a field keeps its first position and
// FieldNames() lists it once.
void ComponentType::SetField(std::string field, FieldParse parse) {
    for (auto& [n, p] : fields_)
        if (n == field) {
            p = std::move(parse);
            return;
        }
    fields_.emplace_back(std::move(field), std::move(parse));
}

// Registering a name again destroys the earlier ComponentType, along with what pointers from
// Find() and ComponentFields made for it refer to. Adding other names leaves them valid.
ComponentType& ComponentRegistry::Put(std::string typeName, ComponentAdd add) {
    auto type = std::make_unique<ComponentType>(typeName, std::move(add));
    ComponentType& ref = *type;
    types_[std::move(typeName)] = std::move(type);
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = types_.find(typeName);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : types_)
        out.push_back(n);
    return out;
}

std::string ComponentRegistry::Suggest(std::string_view typeName) const {
    return ClosestName(typeName, Names());
}

std::string ClosestName(std::string_view word, const std::vector<std::string>& names) {
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    // Levenshtein distance with a single row, ignoring ASCII case. row[j] holds the edits between
    // the first i letters of a and the first j of b; "dor" against "Door" gives 1.
    auto distance = [&](std::string_view a, std::string_view b) {
        std::vector<size_t> row(b.size() + 1);
        for (size_t j = 0; j <= b.size(); ++j)
            row[j] = j;
        for (size_t i = 1; i <= a.size(); ++i) {
            // Saves the upper-left cell before the row is overwritten; the substitution cost needs
            // it.
            size_t diag = row[0];
            row[0] = i;
            for (size_t j = 1; j <= b.size(); ++j) {
                size_t up = row[j];
                row[j] = std::min(
                    {row[j] + 1, row[j - 1] + 1, diag + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
                diag = up;
            }
        }
        return row[b.size()];
    };
    std::string best;
    // One more than the edits allowed, since the test below is strict: words of up to 11 letters
    // may differ by 2, one of 12 by 3. On a tie the earlier name wins, which for Suggest() is the
    // first in sorted order.
    size_t bestDistance = std::max<size_t>(2, word.size() / 4) + 1;
    for (auto& n : names) {
        size_t d = distance(word, n);
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return best;
}

}  // namespace af::scenefile
