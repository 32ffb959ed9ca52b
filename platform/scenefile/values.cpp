/*
 * Converts single JSON values into the types that scene files use. The ReadValue overloads share
 * one contract: on success they write `out` and return true; on failure they leave `out` alone,
 * describe the problem in `error` and return false. Vectors and colour lists go through
 * ReadFloats, which reads its items with the float overload, and the integer types share
 * ReadInteger. Callers add the place in the file, as the messages here name at most an item of a
 * list.
 */
#include "platform/scenefile/values.h"

#include <cmath>
#include <limits>

namespace af::scenefile {
namespace {

// The result is false in every case, so a caller can report and fail in one return statement.
bool Expected(const char* what, const Json& j, std::string& error) {
    error = std::string("expected ") + what + ", found " + TypeName(j);
    return false;
}

template <class I>
bool ReadInteger(const Json& j, I& out, std::string& error) {
    using Lim = std::numeric_limits<I>;
    if (!j.is_number()) return Expected("a whole number", j, error);
    // A double holds every 32-bit integer exactly, so nothing is lost on the way. The test is on
    // the value and not on its spelling: 3.0 is accepted as 3, while 2.5 is refused.
    double v = j.get<double>();
    if (v != std::floor(v)) {
        error = "expected a whole number, found " + j.dump();
        return false;
    }
    // Has to come before the cast, because converting a double outside the target's range is
    // undefined.
    if (v < static_cast<double>(Lim::min()) || v > static_cast<double>(Lim::max())) {
        error = "number " + j.dump() + " out of range";
        return false;
    }
    out = static_cast<I>(v);
    return true;
}

// A list of exactly `n` (at most 4) numbers into out[0..n).
bool ReadFloats(const Json& j, float (&out)[4], size_t n, const char* what, std::string& error) {
    // The length has to match exactly, which also keeps the loop inside the four floats of `out`.
    // Items before a bad one are already written, so callers pass a local array and copy it only
    // on success.
    if (!j.is_array() || j.size() != n) return Expected(what, j, error);
    for (size_t i = 0; i < n; ++i)
        if (!ReadValue(j[i], out[i], error)) {
            error = "item " + std::to_string(i) + ": " + error;
            return false;
        }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHexColor(const std::string& s, Color& out, std::string& error) {
    // The length test comes first: 7 or 9 characters leave whole pairs after the "#", so s[i + 1]
    // below stays inside the string.
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1; ok && i < s.size(); i += 2) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        // Positions 1, 3, 5 and 7 map to channels 0 to 3. "#ff8000" gives 255, 128 and 0, so about
        // (1, 0.502, 0), and alpha keeps its 1.
        c[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) {
        error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"";
        return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace

const char* TypeName(const Json& j) {
    return json::detail::TypeName(j);
}

bool ReadValue(const Json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) return Expected("true or false", j, error);
    out = j.get<bool>();
    return true;
}

bool ReadValue(const Json& j, int& out, std::string& error) {
    return ReadInteger(j, out, error);
}

bool ReadValue(const Json& j, uint32_t& out, std::string& error) {
    return ReadInteger(j, out, error);
}

bool ReadValue(const Json& j, float& out, std::string& error) {
    if (!j.is_number()) return Expected("a number", j, error);
    double v = j.get<double>();
    // Tested after narrowing, since 1e39 is finite as a double but too large for a float.
    if (!std::isfinite(static_cast<float>(v))) {
        error = "number " + j.dump() + " out of range";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool ReadValue(const Json& j, std::string& out, std::string& error) {
    if (!j.is_string()) return Expected("a string", j, error);
    out = j.get_ref<const std::string&>();
    return true;
}

bool ReadValue(const Json& j, Vector2& out, std::string& error) {
    float v[4] = {};
    if (!ReadFloats(j, v, 2, "a list of 2 numbers", error)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadValue(const Json& j, Vector3& out, std::string& error) {
    float v[4] = {};
    if (!ReadFloats(j, v, 3, "a list of 3 numbers", error)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadValue(const Json& j, Vector4& out, std::string& error) {
    float v[4] = {};
    if (!ReadFloats(j, v, 4, "a list of 4 numbers", error)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadValue(const Json& j, Color& out, std::string& error) {
    if (j.is_string()) return ReadHexColor(j.get_ref<const std::string&>(), out, error);
    // Alpha starts at 1 and keeps that value when the list has three numbers. List values are not
    // clamped, so a channel may exceed 1.
    float c[4] = {1, 1, 1, 1};
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        return Expected("a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"", j, error);
    if (!ReadFloats(j, c, j.size(), "a colour", error)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Has no file layers to consult, so only names known to the engine are found.
bool ReadValue(const Json& j, LayerMask& out, std::string& error) {
    return ReadLayerMask(j, out, {}, error);
}

bool ReadLayerMask(const Json& j, LayerMask& out, const std::vector<std::pair<int, std::string>>& fileLayers,
                   std::string& error) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "Everything") {
            out = LayerMask::Everything();
            return true;
        }
        if (s == "Nothing") {
            out = LayerMask::Nothing();
            return true;
        }
        error = "expected a list of layer names, \"Everything\" or \"Nothing\", found \"" + s + "\"";
        return false;
    }
    // A number is taken as the mask itself and not as a layer index: 5 means layers 0 and 2.
    if (j.is_number()) return ReadInteger(j, out.value, error);
    if (!j.is_array()) return Expected("a list of layer names", j, error);
    // Gathered in a local, so a bad item leaves `out` unchanged. An empty list gives 0, and a
    // repeated name changes nothing.
    uint32_t mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string name;
        if (!ReadValue(j[i], name, error)) {
            error = "item " + std::to_string(i) + ": " + error;
            return false;
        }
        int layer = -1;
        for (const auto& [index, n] : fileLayers)
            if (n == name) layer = index;
        // The engine's names are asked only when the file does not define the name itself.
        if (layer < 0) layer = Layers::NameToLayer(name);
        if (layer < 0) {
            error = "item " + std::to_string(i) + ": unknown layer \"" + name + "\"";
            return false;
        }
        // With "Ground" at 8 and "Water" at 4, the list of both gives 256 + 16 = 272. The unsigned
        // 1 lets layer 31 reach the top bit without signed overflow.
        mask |= 1u << layer;
    }
    out.value = mask;
    return true;
}

}  // namespace af::scenefile
