#pragma once
// The rich-text markup of our labels, split into runs of one style each for the renderer.
//
// Tags: <b>..</b>, <i>..</i>, <size=N>..</size> (N in points, 1..1000), <color=#RRGGBB>,
// <color=#RRGGBBAA>, <color=#RGB> or a colour name (red, green, blue, white, black, yellow, grey,
// gray, cyan, magenta, orange, clear)..</color>; values may be quoted. Tags of one kind nest; a closing
// tag ends the innermost open tag of its kind. Anything else between '<' and '>' (an unknown tag, a
// malformed value, a closing tag with nothing open) is kept as literal text, as is a lone '<'. Tags
// left open run to the end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"

namespace af {

struct TextStyle {
    Color color = Color::black();
    float size = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle& o) const {
        return color == o.color && size == o.size && bold == o.bold && italic == o.italic;
    }
};

struct TextRun {
    std::string text;  // UTF-8, tags removed
    TextStyle style;
};

// Adjacent text with the same style is one run; empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base);
// The text without its tags.
std::string StripRichText(std::string_view markup);

}  // namespace af
