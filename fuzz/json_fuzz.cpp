// The JSON reader: any text is parsed or refused without throwing, and what it accepts is written
// back as text that reads back to the same value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    af::json::ParseResult parsed = af::json::Parse(text);
    AF_FUZZ_CHECK(parsed.ok() == !parsed.value.is_discarded());
    if (!parsed.ok()) return 0;
    AF_FUZZ_CHECK(text.find('\0') == std::string_view::npos);
    const std::string dumped = af::json::Dump(parsed.value);
    af::json::ParseResult again = af::json::Parse(dumped);
    AF_FUZZ_CHECK(again.ok());
    AF_FUZZ_CHECK(af::json::Dump(again.value) == dumped);
    return 0;
}
