/*
 * Turns a markup string into runs of uniformly styled text. ParseRichText scans once from left to
 * right, collecting literal characters in a Parser and offering each bracketed body to
 * Parser::Tag. A recognised tag first flushes the collected text under the style in force so far,
 * and only then changes the style state. StripRichText goes through the same scan and joins the
 * texts, so both agree on what counts as a tag.
 */
#include "platform/ui/rich_text.h"

#include <charconv>
#include <optional>

namespace af {
namespace {

constexpr float kMinSize = 1, kMaxSize = 1000;

// Gives -1 for a character that is not a hex digit; ParseColor checks for that up front, so its
// lambdas use the result unchecked.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 3 && v.size() != 6 && v.size() != 8) return std::nullopt;
        for (char c : v)
            if (HexDigit(c) < 0) return std::nullopt;
        auto byte = [&](size_t i) { return (HexDigit(v[i]) * 16 + HexDigit(v[i + 1])) / 255.0f; };
        if (v.size() == 3) {
            // A single digit stands for itself doubled: d * 17 equals d * 16 + d, so #f80 gives
            // 255, 136 and 0 before the division.
            auto nib = [&](size_t i) { return HexDigit(v[i]) * 17 / 255.0f; };
            return Color{nib(0), nib(1), nib(2), 1};
        }
        return Color{byte(0), byte(2), byte(4), v.size() == 8 ? byte(6) : 1.0f};
    }
    struct Named {
        std::string_view name;
        Color c;
    };
    static const Named kNamed[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},         {"yellow", {1, 1, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"orange", {1, 0.647f, 0, 1}},   {"clear", {0, 0, 0, 0}},
    };
    // The match is exact and case-sensitive: "Red" is no colour, and its tag stays in the text.
    for (auto& n : kNamed)
        if (n.name == v) return n.c;
    return std::nullopt;
}

std::optional<float> ParseSize(std::string_view v) {
    float f = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // The number must use up the whole value, so "12px" is refused. Writing !(f > 0) also refuses
    // NaN, which f <= 0 would let through. What is left is clamped: 0.5 becomes 1 and 5000 becomes
    // 1000.
    if (ec != std::errc() || p != v.data() + v.size() || !(f > 0)) return std::nullopt;
    return f < kMinSize ? kMinSize : (f > kMaxSize ? kMaxSize : f);
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct Parser {
    const TextStyle base;
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0;
    std::vector<TextRun> runs;
    std::string pending;

    TextStyle Current() const {
        TextStyle s = base;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        // Bold and italic are depths added to the base style, so no closing tag can switch off a
        // bold base.
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        return s;
    }
    void Flush() {
        if (pending.empty()) return;
        TextStyle s = Current();
        // Merging here keeps a tag pair with no effect from splitting the text: "a<b></b>b" gives
        // the single run "ab".
        if (!runs.empty() && runs.back().style == s)
            runs.back().text += pending;
        else
            runs.push_back({std::move(pending), s});
        // A moved-from string has unspecified contents, so it is emptied explicitly before it
        // collects again.
        pending.clear();
    }
    // Applies a tag body (between '<' and '>'); false if it is not one of ours.
    bool Tag(std::string_view body) {
        if (body == "b" || body == "i") {
            Flush();
            ++(body == "b" ? bold : italic);
            return true;
        }
        if (body == "/b" || body == "/i") {
            int& depth = body == "/b" ? bold : italic;
            if (depth == 0) return false;
            Flush();
            --depth;
            return true;
        }
        if (body == "/color" || body == "/size") {
            bool color = body == "/color";
            if (color ? colors.empty() : sizes.empty()) return false;
            Flush();
            if (color)
                colors.pop_back();
            else
                sizes.pop_back();
            return true;
        }
        size_t eq = body.find('=');
        if (eq == std::string_view::npos) return false;
        std::string_view name = body.substr(0, eq), value = Unquote(body.substr(eq + 1));
        if (name == "color") {
            auto c = ParseColor(value);
            // Refused before Flush, so a bad value leaves the style and the pending text as they
            // were.
            if (!c) return false;
            Flush();
            colors.push_back(*c);
            return true;
        }
        if (name == "size") {
            auto s = ParseSize(value);
            if (!s) return false;
            Flush();
            sizes.push_back(*s);
            return true;
        }
        return false;
    }
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base) {
    Parser p{base, {}, {}, 0, 0, {}, {}};
    size_t i = 0;
    while (i < markup.size()) {
        char c = markup[i];
        if (c == '<') {
            size_t close = markup.find('>', i + 1);
            size_t nextOpen = markup.find('<', i + 1);
            // Another '<' before the next '>' rules this one out as a tag: in "a < b <i>c</i>" the
            // first bracket is literal and <i> still works.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                p.Tag(markup.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // Only the one character is taken as text; the scan resumes right behind it, inside the
        // refused tag.
        p.pending += c;
        ++i;
    }
    // No tag follows the last stretch of text, so it has to be flushed here.
    p.Flush();
    return std::move(p.runs);
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    for (auto& r : ParseRichText(markup, TextStyle{}))
        out += r.text;
    return out;
}

}  // namespace af
