// Voxel values a file can hold, through the reader and on into the mesher: a dug chunk's voxels are
// edited by the input (12-byte records: voxel index, raw value bits, raw property bits), encoded as
// its file, read back by the game's reader and, when accepted, meshed. Any bits, including NaN and
// huge values and nonsense texture and alteration codes, must neither crash nor reach undefined
// behaviour.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "burrow/persistence/voxel_files.h"
#include "burrow_test_scene.h"
#include "fuzz_check.h"
#include "game_dig.h"

namespace {

using namespace burrow;

struct Site {
    Site() {
        af::log::SetLevel(af::log::Level::off);
        system = &scene.AddPreparedTerrain({}, false);
        AF_FUZZ_CHECK(aftest::GameDig(*system, {16, 9.8f, 16}));
        scene.world.Step(0.02f);
        chunk = aftest::ChunkAt(*system, {0, 0, 0});
        AF_FUZZ_CHECK(chunk && chunk->VoxelChunk());
        pristine = chunk->VoxelChunk()->store.voxelArray;
        AF_FUZZ_CHECK(!pristine.empty());
    }
    aftest::BurrowTestScene scene;
    BurrowSystem* system = nullptr;
    Chunk* chunk = nullptr;
    std::vector<Voxel> pristine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Site site;
    std::vector<Voxel> voxels = site.pristine;
    for (size_t at = 0; at + 12 <= size; at += 12) {
        uint32_t index, properties;
        float value;
        std::memcpy(&index, data + at, 4);
        std::memcpy(&value, data + at + 4, 4);
        std::memcpy(&properties, data + at + 8, 4);
        voxels[index % voxels.size()] = Voxel(value, properties);
    }
    std::string file;
    EncodeVoxels(voxels, file);
    VoxelChunk& store = site.chunk->VoxelChunk()->store;
    if (!ReadVoxelFile(store.sizeVox, file, store.voxelArray)) return 0;
    site.chunk->RebuildMeshes();
    return 0;
}
