// The hole map file: any bytes are loaded as this terrain's map (only a file of exactly its size)
// or refused, and the terrain's map stays whole either way.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "burrow_test_scene.h"
#include "fuzz_check.h"

namespace {

using namespace burrow;

struct Site {
    Site() {
        af::log::SetLevel(af::log::Level::off);
        system = &scene.AddPreparedTerrain({}, false);
        scene.world.Step(0.02f);
        AF_FUZZ_CHECK(system->cutter != nullptr);
        path = scene.dataDir() + "/TransparencyMap.asset";
    }
    aftest::BurrowTestScene scene;
    BurrowSystem* system = nullptr;
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Site site;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(site.path, std::ios::binary) << bytes;
    const af::TerrainData& terrain = *site.system->Terrain->terrainData;
    const int n = terrain.holesResolution();
    const bool loaded = site.system->cutter->LoadFrom(site.path);
    AF_FUZZ_CHECK(loaded == (bytes.size() == size_t(n) * size_t(n)));
    const af::Grid2D<bool> map = terrain.GetHoles(0, 0, n, n);
    AF_FUZZ_CHECK(map.rows == n && map.cols == n);
    if (loaded)
        for (int x = 0; x < n; ++x)
            for (int z = 0; z < n; ++z)
                AF_FUZZ_CHECK(map.at(z, x) == (bytes[size_t(x) * size_t(n) + size_t(z)] != 0));
    return 0;
}
