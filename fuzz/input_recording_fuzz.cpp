// Replay files: any text is read as a recording or refused with the bad line named; an accepted
// recording is written back as text that reads back to the same recording.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/input/input_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<af::InputRecording> recording = af::InputRecording::FromText(text, &error);
    if (!recording) {
        AF_FUZZ_CHECK(!error.empty());
        return 0;
    }
    const std::string written = recording->ToText();
    std::optional<af::InputRecording> back = af::InputRecording::FromText(written, &error);
    AF_FUZZ_CHECK(back.has_value());
    AF_FUZZ_CHECK(back->ToText() == written);
    return 0;
}
