#pragma once
// A recorded session: every input event with its frame, and what the game needs to play them again
// to the same end (the version that recorded it, the seed, the advertising stand-in's policy and the
// number of frames the run lasted). The file ends in a checksum line, so a damaged or cut-off file is
// refused whole instead of played in part.
//
//   antfoundry-session 1
//   version 0.1.0
//   seed 7
//   ads fill full
//   frames 5400
//   events 312
//   12 down 0 540 300
//   ...
//   checksum 8c1f0e2a9b3d4c5e
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/input_recording.h"

namespace af {

struct SessionFile {
    std::string version;  // of the program that recorded it
    uint64_t seed = 1;
    std::string adFill = "fill";   // as given to --ads
    std::string adWatch = "full";  // as given to --ad-watch
    int64_t frames = 0;            // frames the recorded run lasted
    InputRecording input;

    std::string ToText() const;
    // Null and a message in `error` for a file that is damaged, cut off or not a session. The version
    // is read, not compared: CheckVersion does that.
    static std::optional<SessionFile> FromText(std::string_view text, std::string* error);
    // "" when `running` may replay it, else a message naming both versions.
    std::string CheckVersion(std::string_view running) const;
    // FromText, then CheckVersion against `running`: a session that version `running` can replay.
    static std::optional<SessionFile> ForReplay(std::string_view text, std::string_view running,
                                                std::string* error);
};

}  // namespace af
