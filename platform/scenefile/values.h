#pragma once
// Plain values in scene files and how they are written:
//   bool          true / false
//   int, uint32   a whole number (5.0 counts; 5.5 does not)
//   float         a number
//   string        "text"
//   Vector2/3/4   [x, y] / [x, y, z] / [x, y, z, w]
//   Color         [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
//   LayerMask     a list of layer names (["Default", "Ground"]), "Everything", "Nothing" or a number
//   lists         [value, value, ...] of any of the above
// ReadValue returns false and fills `error` ("expected a number, found string") when the value does
// not fit; `out` is then left as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/json/json.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace af::scenefile {

using Json = json::Json;

bool ReadValue(const Json& j, bool& out, std::string& error);
bool ReadValue(const Json& j, int& out, std::string& error);
bool ReadValue(const Json& j, uint32_t& out, std::string& error);
bool ReadValue(const Json& j, float& out, std::string& error);
bool ReadValue(const Json& j, std::string& out, std::string& error);
bool ReadValue(const Json& j, Vector2& out, std::string& error);
bool ReadValue(const Json& j, Vector3& out, std::string& error);
bool ReadValue(const Json& j, Vector4& out, std::string& error);
bool ReadValue(const Json& j, Color& out, std::string& error);
bool ReadValue(const Json& j, LayerMask& out, std::string& error);
// A mask whose names may also be the file's own layers (`fileLayers`: index and name), looked up first.
bool ReadLayerMask(const Json& j, LayerMask& out, const std::vector<std::pair<int, std::string>>& fileLayers,
                   std::string& error);

template <class T>
bool ReadValue(const Json& j, std::vector<T>& out, std::string& error) {
    if (!j.is_array()) {
        error = std::string("expected a list, found ") + json::detail::TypeName(j);
        return false;
    }
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        std::string inner;
        if (!ReadValue(j[i], items[i], inner)) {
            error = "item " + std::to_string(i) + ": " + inner;
            return false;
        }
    }
    out = std::move(items);
    return true;
}

// "a string", "a list" ... for messages.
const char* TypeName(const Json& j);

}  // namespace af::scenefile
