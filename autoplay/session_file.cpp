/*
 * Converts a recorded session to text and back. ToText writes the header lines in a fixed order,
 * then the events, then a checksum over all of it; FromText checks the first line and the checksum
 * before it reads any field, then takes the header in that same order, so the two must change
 * together. ForReplay adds the version comparison on top.
 */
#include "autoplay/session_file.h"

#include <charconv>
#include <cstdio>

namespace af {
namespace {

constexpr std::string_view kMagic = "antfoundry-session 1";

uint64_t Checksum(std::string_view text) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Pads with zeros to 16 lowercase digits, so two checksums can be compared as text.
std::string Hex(uint64_t v) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// The next line of `text` from `pos` (without its newline); false at the end.
bool NextLine(std::string_view text, size_t& pos, std::string_view& line) {
    if (pos >= text.size()) return false;
    const size_t nl = text.find('\n', pos);
    const size_t end = nl == std::string_view::npos ? text.size() : nl;
    line = text.substr(pos, end - pos);
    // Leaves pos just after the newline, so once the header is read it marks where the events
    // begin. A final newline does not produce an extra empty line.
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    return true;
}

template <class T>
bool Field(std::string_view line, std::string_view key, T& out) {
    // The space is part of the comparison, so "seeds 7" is not taken for "seed".
    if (line.substr(0, key.size() + 1) != std::string(key) + " ") return false;
    const std::string_view v = line.substr(key.size() + 1);
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The number must fill the rest of the line: "7x" and "7 " are refused, as is a value too
    // large for T.
    return ec == std::errc() && p == v.data() + v.size();
}

}  // namespace

std::string SessionFile::ToText() const {
    std::string body;
    body += std::string(kMagic) + "\n";
    body += "version " + version + "\n";
    body += "seed " + std::to_string(seed) + "\n";
    // FromText splits this line at its first space, so adFill must not contain one; adWatch may.
    body += "ads " + adFill + " " + adWatch + "\n";
    body += "frames " + std::to_string(frames) + "\n";
    body += "events " + std::to_string(input.entries.size()) + "\n";
    body += input.ToText();
    // The checksum has to start a line for FromText to find it, so the events' text must be empty
    // or end in a newline.
    return body + "checksum " + Hex(Checksum(body)) + "\n";
}

std::optional<SessionFile> SessionFile::FromText(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<SessionFile> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (text.substr(0, kMagic.size()) != kMagic)
        return fail("not a recorded session (no \"" + std::string(kMagic) + "\" line)");
    // The checksum line is the last one and covers everything before it.
    const size_t mark = text.rfind("checksum ");
    if (mark == std::string_view::npos || (mark > 0 && text[mark - 1] != '\n'))
        return fail("the file is cut off: it has no checksum line");
    std::string_view sum = text.substr(mark + 9);
    // Allows for line endings after the checksum, which it does not cover itself.
    while (!sum.empty() && (sum.back() == '\n' || sum.back() == '\r'))
        sum.remove_suffix(1);
    const std::string_view body = text.substr(0, mark);
    if (sum != Hex(Checksum(body)))
        return fail("the file is damaged: its checksum does not match its contents");

    SessionFile s;
    size_t pos = 0;
    std::string_view line;
    NextLine(body, pos, line);  // the magic line
    size_t events = 0;
    if (!NextLine(body, pos, line) || line.substr(0, 8) != "version ") return fail("no version line");
    s.version = std::string(line.substr(8));
    if (!NextLine(body, pos, line) || !Field(line, "seed", s.seed)) return fail("no seed line");
    if (!NextLine(body, pos, line) || line.substr(0, 4) != "ads ") return fail("no ads line");
    {
        const std::string_view v = line.substr(4);
        const size_t space = v.find(' ');
        if (space == std::string_view::npos) return fail("the ads line needs a fill and a watch policy");
        s.adFill = std::string(v.substr(0, space));
        s.adWatch = std::string(v.substr(space + 1));
    }
    if (!NextLine(body, pos, line) || !Field(line, "frames", s.frames) || s.frames < 0)
        return fail("no frames line");
    if (!NextLine(body, pos, line) || !Field(line, "events", events)) return fail("no events line");
    std::string inputError;
    auto input = InputRecording::FromText(body.substr(pos), &inputError);
    if (!input) return fail("bad event: " + inputError);
    // Compares the count in the header with the events actually parsed.
    if (input->entries.size() != events)
        return fail("the file holds " + std::to_string(input->entries.size()) + " events, its header says " +
                    std::to_string(events));
    // Frames count from 0, so with 5400 frames the last valid one is 5399, and a session of 0
    // frames can hold no events.
    for (const auto& e : input->entries)
        if (e.frame < 0 || e.frame >= s.frames) return fail("an event lies outside the recorded frames");
    s.input = std::move(*input);
    return s;
}

std::string SessionFile::CheckVersion(std::string_view running) const {
    // The match is exact text, so "0.1" and "0.1.0" count as different versions.
    if (version == running) return "";
    return "recorded by antfoundry " + version + ", this is antfoundry " + std::string(running) +
           "; a session replays only on the version that recorded it";
}

std::optional<SessionFile> SessionFile::ForReplay(std::string_view text, std::string_view running,
                                                  std::string* error) {
    auto session = FromText(text, error);
    // FromText has already put its message in error, so it is left as it is.
    if (!session) return std::nullopt;
    if (std::string why = session->CheckVersion(running); !why.empty()) {
        if (error) *error = std::move(why);
        return std::nullopt;
    }
    return session;
}

}  // namespace af
