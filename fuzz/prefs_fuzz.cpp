// The preference file: any content loads as a store or is moved aside as damaged; a loaded store
// saves and loads back to the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "af-fuzz-prefs-XXXXXX").string();
        AF_FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        af::log::SetLevel(af::log::Level::off);
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/prefs.json";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    // Planted plainly: the flushed writes of the game's own writer would cost most of the run.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    af::PrefStore store(path);
    const bool damaged = af::files::Exists(path + ".damaged");
    AF_FUZZ_CHECK(damaged != af::files::Exists(path));
    if (damaged) return 0;
    store.SetInt("fuzz-written", 1);
    AF_FUZZ_CHECK(store.Save());
    af::PrefStore back(path);
    AF_FUZZ_CHECK(!af::files::Exists(path + ".damaged"));
    AF_FUZZ_CHECK(back.GetInt("fuzz-written") == 1);
    return 0;
}
