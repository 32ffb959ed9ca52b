#pragma once
// JSON for plain records, on nlohmann::ordered_json.
//
//   struct Score { int32_t best = 0; float ratio = 1.0f; std::vector<bool> flags; };
//   AF_JSON_DEFINE_TYPE_NON_INTRUSIVE(Score, best, ratio, flags)
//
//   std::string text = af::json::ToText(score);           // pretty, members in declaration order
//   Score back;                                           // constructor's defaults ...
//   af::json::ReadError error;
//   if (!af::json::FromText(text, back, &error)) ...      // ... kept for members the text lacks
//
// Rules of the format:
// - members are written in the order the macro lists them (a derived record lists its base first);
// - enumerations are written as their integer values;
// - a float is written as the shortest text that reads back to the same float (0.8f -> 0.8);
// - reading: a missing member keeps the target's current value, an unknown member is ignored, a
//   member of the wrong type (a string where a number belongs, an integer that does not fit, a
//   fraction for an integer) is an error, so a damaged file can be reported instead of half read.
//   null reads as empty for strings and lists and as "keep the default" for nested records, since
//   serializers of the same records write null for unset references.
// - nothing here throws on bad input: Parse and FromText return an error instead.
//
// The macros are templated twins of nlohmann's NLOHMANN_DEFINE_TYPE_* (which hard-code
// nlohmann::json): they also define to_json/from_json for any nlohmann json type, so `Json j = rec;`
// works; from_json follows nlohmann's convention and throws on a bad member.
#include <nlohmann/json.hpp>

#include <stdexcept>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace af::json {

using Json = nlohmann::ordered_json;

// ---- text -------------------------------------------------------------------------------------

struct ParseResult {
    Json value;         // discarded (is_discarded()) when parsing failed
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Parses a whole text as one JSON value. Never throws; trailing content and comments are errors.
ParseResult Parse(std::string_view text);

// Pretty-printed (4-space indent, one member per line) with a final newline. Invalid UTF-8 in
// strings is replaced instead of throwing.
std::string Dump(const Json& value);

// ---- floats -----------------------------------------------------------------------------------

// The shortest decimal text that reads back to exactly `value` ("0.8" for 0.8f).
std::string FormatFloat(float value);

// A double whose shortest double text is FormatFloat(value), so a Json number written from it dumps
// as a person expects, and casting the number read back to float gives `value` again.
// Not-finite values have no JSON form: NaN becomes 0 and infinities the largest finite float.
double FloatForJson(float value);

// ---- reading errors ---------------------------------------------------------------------------

struct ReadError {
    std::string path;     // where in the document: "" for the root, "list[2].name"
    std::string message;  // what was wrong: "expected an integer, found string"
    std::string Text() const { return path.empty() ? message : path + ": " + message; }
};

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A record is a type the macros below have described.
struct ProbeVisitor {
    template <typename M>
    void operator()(const char*, M&) {}
};
template <typename T>
concept Record = requires(ProbeVisitor& v, T& t) {
    AfJsonFields(v, t);
};

const char* TypeName(const Json& j);

class Reader {
public:
    // Reads `j` into `out`. Returns false and fills `error` at the first bad value.
    template <typename T>
    bool Read(const Json& j, T& out) {
        if (failed_) return false;
        // A whole document of null is no record, even though a null member reads as the default.
        if constexpr (Record<T>) {
            if (!j.is_object()) {
                Expected("an object", j);
                return false;
            }
        }
        ReadValue(j, out);
        return !failed_;
    }
    const ReadError& error() const { return error_; }

    // Visitor over a record's members.
    template <typename M>
    void operator()(const char* name, M& member) {
        if (failed_) return;
        auto it = object_->find(name);
        if (it == object_->end()) return;  // missing: keep the default
        size_t mark = path_.size();
        if (!path_.empty()) path_ += '.';
        path_ += name;
        ReadValue(*it, member);
        if (!failed_) path_.resize(mark);
    }

private:
    void Fail(std::string message) {
        failed_ = true;
        error_.path = path_;
        error_.message = std::move(message);
    }
    void Expected(const char* what, const Json& j) {
        Fail(std::string("expected ") + what + ", found " + TypeName(j));
    }

    template <typename I>
    void ReadInteger(const Json& j, I& out) {
        using Lim = std::numeric_limits<I>;
        if (j.is_number_unsigned()) {
            uint64_t v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(Lim::max()))
                return Fail("integer " + std::to_string(v) + " out of range");
            out = static_cast<I>(v);
        } else if (j.is_number_integer()) {
            int64_t v = j.get<int64_t>();
            if (v < static_cast<int64_t>(Lim::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(Lim::max())))
                return Fail("integer " + std::to_string(v) + " out of range");
            out = static_cast<I>(v);
        } else if (j.is_number_float()) {
            // Some writers put integral values as 5.0; a fraction is not an integer.
            double v = j.get<double>();
            if (v != std::floor(v)) return Fail("expected an integer, found the fraction " + j.dump());
            if (v < static_cast<double>(Lim::min()) || v > static_cast<double>(Lim::max()))
                return Fail("integer " + j.dump() + " out of range");
            out = static_cast<I>(v);
        } else {
            Expected("an integer", j);
        }
    }

    template <typename T>
    void ReadValue(const Json& j, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Expected("true or false", j);
            out = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            ReadInteger(j, raw);
            if (!failed_) out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(j, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return Expected("a number", j);
            double v = j.get<double>();
            if (!std::isfinite(static_cast<T>(v))) return Fail("number " + j.dump() + " out of range");
            out = static_cast<T>(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_null()) {
                out.clear();
            } else if (j.is_string()) {
                out = j.get_ref<const std::string&>();
            } else {
                Expected("a string", j);
            }
        } else if constexpr (IsVector<T>::value) {
            ReadVector(j, out);
        } else if constexpr (Record<T>) {
            if (j.is_null()) return;
            if (!j.is_object()) return Expected("an object", j);
            const Json* outer = object_;
            object_ = &j;
            AfJsonFields(*this, out);
            object_ = outer;
        } else {
            static_assert(sizeof(T) == 0, "af::json cannot read this type");
        }
    }

    template <typename T, typename A>
    void ReadVector(const Json& j, std::vector<T, A>& out) {
        if (j.is_null()) return out.clear();
        if (!j.is_array()) return Expected("a list", j);
        std::vector<T, A> items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            size_t mark = path_.size();
            path_ += '[' + std::to_string(i) + ']';
            T item{};
            ReadValue(j[i], item);
            if (failed_) return;
            path_.resize(mark);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    const Json* object_ = nullptr;
    std::string path_;
    bool failed_ = false;
    ReadError error_;
};

class Writer {
public:
    explicit Writer(Json& object) : object_(&object) {}

    template <typename M>
    void operator()(const char* name, const M& member) {
        WriteValue((*object_)[name], member);
    }

    template <typename T>
    static void WriteValue(Json& out, const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            out = v;
        } else if constexpr (std::is_enum_v<T>) {
            out = static_cast<int64_t>(v);
        } else if constexpr (std::is_integral_v<T>) {
            out = v;
        } else if constexpr (std::is_same_v<T, float>) {
            out = FloatForJson(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            out = std::isfinite(v) ? static_cast<double>(v) : 0.0;
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = v;
        } else if constexpr (IsVector<T>::value) {
            out = Json::array();
            for (auto&& item : v) {
                Json element;
                WriteValue(element, static_cast<const typename T::value_type&>(item));
                out.push_back(std::move(element));
            }
        } else if constexpr (Record<const T>) {
            out = Json::object();
            Writer inner(out);
            AfJsonFields(inner, v);
        } else {
            static_assert(sizeof(T) == 0, "af::json cannot write this type");
        }
    }

private:
    Json* object_;
};

}  // namespace detail

// ---- records ----------------------------------------------------------------------------------

template <typename T>
Json ToJson(const T& value) {
    Json j;
    detail::Writer::WriteValue(j, value);
    return j;
}

// Reads `j` over `out` (members `j` lacks keep their values). On an error `out` may be partly
// overwritten: read into a fresh object and keep it only on success.
template <typename T>
bool FromJson(const Json& j, T& out, ReadError* error = nullptr) {
    detail::Reader reader;
    if (reader.Read(j, out)) return true;
    if (error) *error = reader.error();
    return false;
}

template <typename T>
std::string ToText(const T& value) {
    return Dump(ToJson(value));
}

template <typename T>
bool FromText(std::string_view text, T& out, ReadError* error = nullptr) {
    ParseResult parsed = Parse(text);
    if (!parsed.ok()) {
        if (error) *error = ReadError{"", parsed.error};
        return false;
    }
    return FromJson(parsed.value, out, error);
}

}  // namespace af::json

// ---- the macros -------------------------------------------------------------------------------

#define AF_JSON_VISIT_MEMBER(member) af_json_visitor(#member, af_json_self.member);

// The member list, shared by the macros below. `Linkage` is empty or `friend`.
#define AF_JSON_FIELDS_FUNCTION(Linkage, Type, ...)                                              \
    template <typename AfJsonVisitor, typename AfJsonSelf>                                       \
    Linkage void AfJsonFields(                                                                   \
        AfJsonVisitor& af_json_visitor,                                                          \
        AfJsonSelf& af_json_self) requires std::same_as<std::remove_const_t<AfJsonSelf>, Type> { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(AF_JSON_VISIT_MEMBER, __VA_ARGS__))             \
    }

#define AF_JSON_DERIVED_FIELDS_FUNCTION(Linkage, Type, Base, ...)                                \
    template <typename AfJsonVisitor, typename AfJsonSelf>                                       \
    Linkage void AfJsonFields(                                                                   \
        AfJsonVisitor& af_json_visitor,                                                          \
        AfJsonSelf& af_json_self) requires std::same_as<std::remove_const_t<AfJsonSelf>, Type> { \
        using AfJsonBase = std::conditional_t<std::is_const_v<AfJsonSelf>, const Base, Base>;    \
        AfJsonFields(af_json_visitor, static_cast<AfJsonBase&>(af_json_self));                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(AF_JSON_VISIT_MEMBER, __VA_ARGS__))             \
    }

#define AF_JSON_NLOHMANN_GLUE(Linkage, Type)                                                                 \
    template <typename BasicJsonType,                                                                        \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    Linkage void to_json(BasicJsonType& af_json_j, const Type& af_json_t) {                                  \
        af_json_j = BasicJsonType(::af::json::ToJson(af_json_t));                                            \
    }                                                                                                        \
    template <typename BasicJsonType,                                                                        \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    Linkage void from_json(const BasicJsonType& af_json_j, Type& af_json_t) {                                \
        ::af::json::ReadError af_json_error;                                                                 \
        if (!::af::json::FromJson(::af::json::Json(af_json_j), af_json_t, &af_json_error))                   \
            throw std::invalid_argument(af_json_error.Text());                                               \
    }

// At namespace scope, after the type, for public members.
#define AF_JSON_DEFINE_TYPE_NON_INTRUSIVE(Type, ...) \
    AF_JSON_FIELDS_FUNCTION(, Type, __VA_ARGS__)     \
    AF_JSON_NLOHMANN_GLUE(, Type)

// Base members first, then the listed ones; Base must be described by one of these macros too.
#define AF_JSON_DEFINE_DERIVED_TYPE_NON_INTRUSIVE(Type, Base, ...) \
    AF_JSON_DERIVED_FIELDS_FUNCTION(, Type, Base, __VA_ARGS__)     \
    AF_JSON_NLOHMANN_GLUE(, Type)

// Inside the class body, for private members.
#define AF_JSON_DEFINE_TYPE_INTRUSIVE(Type, ...)       \
    AF_JSON_FIELDS_FUNCTION(friend, Type, __VA_ARGS__) \
    AF_JSON_NLOHMANN_GLUE(friend, Type)

#define AF_JSON_DEFINE_DERIVED_TYPE_INTRUSIVE(Type, Base, ...)       \
    AF_JSON_DERIVED_FIELDS_FUNCTION(friend, Type, Base, __VA_ARGS__) \
    AF_JSON_NLOHMANN_GLUE(friend, Type)
