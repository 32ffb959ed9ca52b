/*
 * Checks and reads JSON objects that have a fixed set of named members. A caller first runs
 * CheckMembers, then reads the members one by one into an object that already holds its defaults.
 * Problems go to the ReadContext under the member's name.
 */
#pragma once
// Small readers shared by hand-written fields: nested objects with a fixed set of members.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scenefile/component_registry.h"
#include "platform/scenefile/read_context.h"
#include "platform/scenefile/values.h"

namespace af::scenefile {

// Reads a JSON object whose members are all in `allowed`; unknown members are reported.
inline bool CheckMembers(const Json& j, const std::vector<std::string>& allowed, const char* what,
                         ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected ") + what + ", found " + TypeName(j));
        return false;
    }
    // The loop runs to the end, so all unknown members are reported together.
    bool ok = true;
    for (auto& [key, value] : j.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            std::string best = ClosestName(key, allowed);
            ctx.ErrorAt(key, "unknown field \"" + key + "\"" +
                                 (best.empty() ? "" : " (did you mean \"" + best + "\"?)"));
            ok = false;
        }
    return ok;
}

// A missing key counts as success and leaves out alone. False means the value was there but
// unreadable.
template <class T>
bool Member(const Json& obj, std::string_view key, T& out, ReadContext& ctx) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    std::string error;
    if (!ReadValue(*it, out, error)) {
        ctx.ErrorAt(key, error);
        return false;
    }
    return true;
}

// Like Member, but matches text exactly against the given names. A value that isn't text gets the
// same error, listing the choices.
template <class E>
bool EnumMember(const Json& obj, std::string_view key, E& out,
                const std::vector<std::pair<std::string, E>>& values, ReadContext& ctx) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (it->is_string())
        for (auto& [n, v] : values)
            if (n == it->template get<std::string>()) {
                out = v;
                return true;
            }
    std::string list;
    for (auto& [n, v] : values)
        list += (list.empty() ? "" : ", ") + n;
    ctx.ErrorAt(key, "expected one of: " + list + ", found " + it->dump());
    return false;
}

}  // namespace af::scenefile
