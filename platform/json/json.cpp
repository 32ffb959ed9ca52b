#include "platform/json/json.h"

#include <charconv>
#include <exception>

namespace af::json {

ParseResult Parse(std::string_view text) {
    ParseResult result;
    // The parser stops at a NUL byte as if the text ended there, which would accept
    // "{\"a\":1}\0garbage". JSON has no place for a raw NUL (not even inside a string).
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        result.value = Json(Json::value_t::discarded);
        result.error = "a NUL byte at offset " + std::to_string(nul);
        return result;
    }
    try {
        result.value = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        result.value = Json(Json::value_t::discarded);
        result.error = e.what();
    } catch (const std::exception& e) {
        result.value = Json(Json::value_t::discarded);
        result.error = std::string("cannot parse: ") + e.what();
    }
    return result;
}

std::string Dump(const Json& value) {
    return value.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string FormatFloat(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

double FloatForJson(float value) {
    if (std::isnan(value)) return 0.0;
    if (std::isinf(value))
        return value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    // The double nearest to the float's shortest text: it dumps as that text. Rounding twice (text
    // to double to float) could in principle land on a neighbour; then the exact value is kept.
    std::string text = FormatFloat(value);
    double candidate = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), candidate);
    if (ec == std::errc() && static_cast<float>(candidate) == value) return candidate;
    return static_cast<double>(value);
}

namespace detail {

const char* TypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
    }
    return "an unknown value";
}

}  // namespace detail
}  // namespace af::json
