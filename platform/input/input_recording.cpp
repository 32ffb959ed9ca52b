/*
 * Writes input recordings as text lines and reads them back. Writing picks one of three line
 * shapes by event type; reading cuts the text into lines, drops comments, splits each line into
 * words and checks them against the same shapes. The first bad line ends the read with no
 * recording at all, so a caller never gets a partial one.
 */
#include "platform/input/input_recording.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace af {
namespace {

using Type = InputEvent::Type;

const char* TypeName(Type t) {
    switch (t) {
        case Type::PointerDown:
            return "down";
        case Type::PointerMove:
            return "move";
        case Type::PointerUp:
            return "up";
        case Type::KeyDown:
            return "key_down";
        case Type::KeyUp:
            return "key_up";
        case Type::FocusLost:
            return "focus_lost";
        case Type::FocusGained:
            return "focus_gained";
    }
    return "?";
}

// Splits on runs of spaces and tabs, and on '\r' so that files with Windows line ends read the
// same. The views point into `line`, so they last only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The number must use up the whole word: "12" reads as 12, while "12x", "+12" and, for an integer,
// "1.5" fail. A value too large for T fails too.
template <class T>
bool Number(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string InputRecording::ToText() const {
    std::ostringstream os;
    // Room for the longest line: 20 characters for the frame, 4 for the type, 11 for the id, 15
    // for each float and 4 spaces make 69, plus the terminator.
    char buf[96];
    for (const auto& e : entries) {
        const auto& ev = e.event;
        switch (ev.type) {
            case Type::PointerDown:
            case Type::PointerMove:
            case Type::PointerUp:
                // %.9g reads back to the same float.
                std::snprintf(buf, sizeof buf, "%lld %s %d %.9g %.9g", static_cast<long long>(e.frame),
                              TypeName(ev.type), ev.pointerId, static_cast<double>(ev.position.x),
                              static_cast<double>(ev.position.y));
                break;
            case Type::KeyDown:
            case Type::KeyUp:
                // A string_view promises no terminator, so the name's length is passed along with
                // its pointer.
                std::snprintf(buf, sizeof buf, "%lld %s %.*s", static_cast<long long>(e.frame),
                              TypeName(ev.type), static_cast<int>(KeyCodeName(ev.key).size()),
                              KeyCodeName(ev.key).data());
                break;
            default:
                std::snprintf(buf, sizeof buf, "%lld %s", static_cast<long long>(e.frame), TypeName(ev.type));
        }
        os << buf << '\n';
    }
    return os.str();
}

std::optional<InputRecording> InputRecording::FromText(std::string_view text, std::string* error) {
    InputRecording rec;
    int lineNo = 0;
    auto fail = [&](const char* why) -> std::optional<InputRecording> {
        if (error) *error = "input recording line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        // Blank and comment lines count too, so the number in an error matches what a text editor
        // shows.
        ++lineNo;
        size_t nl = text.find('\n');
        // Without a newline `nl` is npos and the line is all that remains, so the last line needs
        // no line end.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) continue;
        Entry e;
        if (!Number(w[0], e.frame) || e.frame < 0) return fail("bad frame number");
        // Several events may share a frame: 3, 3, 5 passes and 3, 5, 4 fails. ReplayInput walks
        // the entries with one forward index and stops at the first later frame, so it relies on
        // this order.
        if (!rec.entries.empty() && e.frame < rec.entries.back().frame) return fail("frames go backwards");
        if (w.size() < 2) return fail("missing event type");
        std::string_view type = w[1];
        if (type == "down" || type == "move" || type == "up") {
            e.event.type = type == "down"   ? Type::PointerDown
                           : type == "move" ? Type::PointerMove
                                            : Type::PointerUp;
            // The word count is checked before w[2] to w[4] are read; a short line would otherwise
            // index past the end.
            if (w.size() != 5) return fail("pointer events need: frame type id x y");
            float x = 0, y = 0;
            if (!Number(w[2], e.event.pointerId) || !Number(w[3], x) || !Number(w[4], y))
                return fail("bad pointer id or position");
            e.event.position = {x, y};
        } else if (type == "key_down" || type == "key_up") {
            e.event.type = type == "key_down" ? Type::KeyDown : Type::KeyUp;
            if (w.size() != 3) return fail("key events need: frame type KeyName");
            auto key = ParseKeyCode(w[2]);
            // The name table holds "None" as well, so a name that parses is not yet a usable key.
            if (!key || *key == KeyCode::None) return fail("unknown key name");
            e.event.key = *key;
        } else if (type == "focus_lost" || type == "focus_gained") {
            if (w.size() != 2) return fail("focus events take no arguments");
            e.event.type = type == "focus_lost" ? Type::FocusLost : Type::FocusGained;
        } else {
            return fail("unknown event type");
        }
        rec.entries.push_back(e);
    }
    return rec;
}

}  // namespace af
