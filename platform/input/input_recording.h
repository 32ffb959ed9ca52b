#pragma once
// A recording of input events with the frame each was applied on (ReplayInput in
// platform/input/scripted_input.h plays it back).
// Replaying into a world stepped with the same frame times gives the same per-frame input state.
//
// Text form, one event per line ("#" starts a comment):
//   <frame> down|move|up <pointerId> <x> <y>
//   <frame> key_down|key_up <KeyName>
//   <frame> focus_lost|focus_gained
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

namespace af {

struct InputRecording {
    struct Entry {
        int64_t frame = 0;  // 0 = the first frame of the recording
        InputEvent event;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;

    std::string ToText() const;
    // Null (and a message naming the bad line in `error`) on malformed text.
    static std::optional<InputRecording> FromText(std::string_view text, std::string* error = nullptr);
};

}  // namespace af
