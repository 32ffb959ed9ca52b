// Scene and prefab files: any text is read into a checked document or a list of errors, never a
// crash, and a file that does not even say what it is is refused by Add with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/scenefile/scene_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static af::World* world = [] {
        af::log::SetLevel(af::log::Level::off);
        return new af::World(1);
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    af::scenefile::SceneFiles& files = world->System<af::scenefile::SceneFiles>();
    for (const auto& error : files.Check(*world, "Fuzz.json", text))
        AF_FUZZ_CHECK(!error.Text().empty());
    std::string why;
    if (!files.Add(*world, "Fuzz.json", text, &why)) AF_FUZZ_CHECK(!why.empty());
    return 0;
}
