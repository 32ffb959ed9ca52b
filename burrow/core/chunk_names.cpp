/*
 * Writes chunk positions into names and reads them back from chunk names, with or without the
 * ".vox3" suffix. Parsing strips the fixed text, then splits the rest at underscores into three
 * integers.
 */
#include "burrow/core/chunk_names.h"

#include <charconv>

namespace burrow {
namespace {

std::string Format(const char* prefix, Vector3i p) {
    return std::string(prefix) + std::to_string(p.x) + "_" + std::to_string(p.y) + "_" + std::to_string(p.z);
}

void RemoveAll(std::string& s, std::string_view what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at))
        s.erase(at, what.size());
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Decimal integer with optional sign and surrounding white space.
std::optional<int32_t> ParseInt(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    // from_chars accepts a minus sign but not a plus, so the plus is dropped here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Rejects trailing characters such as "3a" as well as values outside int32_t.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::string GetChunkName(Vector3i p) {
    return Format("Chunk_", p);
}
std::string GetChunkLODGroupName(Vector3i p) {
    return Format("ChunkLODGroup_", p);
}
std::string GetChunkObjectName(Vector3i p) {
    return Format("ChunkObject_", p);
}

// "Chunk_1_-2_3.vox3" becomes "1_-2_3" and gives (1, -2, 3). A "ChunkObject_" name fails, because
// its prefix is not stripped and does not parse.
std::optional<Vector3i> GetPositionFromName(std::string_view name) {
    std::string rest(name);
    RemoveAll(rest, "Chunk_");
    RemoveAll(rest, ".vox3");
    int32_t parts[3] = {0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        if (start > rest.size()) return std::nullopt;
        const size_t end = rest.find('_', start);
        const std::string_view piece =
            std::string_view(rest).substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::optional<int32_t> v = ParseInt(piece);
        if (!v) return std::nullopt;
        parts[i] = *v;
        // After the last piece, start goes one past the end, so "1_2" fails the check at the next
        // pass. Text after a third underscore is ignored.
        start = end == std::string::npos ? rest.size() + 1 : end + 1;
    }
    return Vector3i{parts[0], parts[1], parts[2]};
}

}  // namespace burrow
