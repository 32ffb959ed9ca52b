/*
 * Tracks the position in a scene file as a JSON pointer, collects errors against it and looks up
 * objects by id. A Scope lengthens the shared path and its destructor cuts it back, so scopes must
 * end in the reverse order of their creation. Each error copies the path at that moment, so later
 * moves do not change it.
 */
#include "platform/scenefile/read_context.h"

#include <algorithm>

namespace af::scenefile {
namespace {

// A member name as a JSON pointer token ("~" and "/" escaped).
void AppendToken(std::string& path, std::string_view key) {
    path += '/';
    for (char c : key) {
        // Escaping goes character by character, so the "~" that stands for a slash is not escaped
        // again: "a/b~c" becomes "/a~1b~0c".
        if (c == '~')
            path += "~0";
        else if (c == '/')
            path += "~1";
        else
            path += c;
    }
}

}  // namespace

std::string SceneFileError::Text() const {
    std::string out = file;
    if (!path.empty()) out += ": " + path;
    out += ": " + message;
    return out;
}

std::string JoinErrors(const std::vector<SceneFileError>& errors) {
    std::string out;
    for (auto& e : errors) {
        if (!out.empty()) out += '\n';
        out += e.Text();
    }
    return out;
}

ReadContext::ReadContext(World* world, std::string file, const ModelRegistry& models)
    : world_(world), file_(std::move(file)), models_(models) {}

void ReadContext::Error(std::string message) {
    errors_.push_back({file_, path_, std::move(message)});
}

void ReadContext::ErrorAt(std::string_view relative, std::string message) {
    std::string p = path_;
    AppendToken(p, relative);
    errors_.push_back({file_, std::move(p), std::move(message)});
}

// Unlike the name given to ErrorAt, the suffix is appended unescaped and must bring its own
// leading "/".
void ReadContext::ErrorAtPointer(std::string_view suffix, std::string message) {
    errors_.push_back({file_, path_ + std::string(suffix), std::move(message)});
}

ReadContext::Scope::Scope(ReadContext& ctx, std::string_view key) : ctx_(ctx), mark_(ctx.path_.size()) {
    AppendToken(ctx.path_, key);
}

ReadContext::Scope::Scope(ReadContext& ctx, size_t index) : ctx_(ctx), mark_(ctx.path_.size()) {
    ctx.path_ += '/';
    ctx.path_ += std::to_string(index);
}

namespace {
// A binary search, so the ids must already be sorted when SetObjectIds stores them. It gives the
// first entry not less than `id`, hence the equality tests in both callers.
auto FindId(const std::vector<ReadContext::ObjectId>& ids, std::string_view id) {
    return std::lower_bound(ids.begin(), ids.end(), id,
                            [](const ReadContext::ObjectId& o, std::string_view key) { return o.id < key; });
}
}  // namespace

int ReadContext::ResolveObject(std::string_view id) const {
    auto it = FindId(ids_, id);
    return it != ids_.end() && it->id == id && it->count == 1 ? it->index : -1;
}

int ReadContext::CountObject(std::string_view id) const {
    auto it = FindId(ids_, id);
    return it != ids_.end() && it->id == id ? it->count : 0;
}

}  // namespace af::scenefile
