// Writes the fuzz targets' seed corpora with the game's own writers: make_fuzz_seeds DIR creates
// DIR/<target>/ with a few files each (saved records, a preference file, voxel and metadata files,
// a hole map, a replay file).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "burrow/core/voxel.h"
#include "burrow/persistence/voxel_files.h"
#include "data/model_all_data.h"
#include "platform/files/files.h"
#include "platform/input/input_recording.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    af::log::SetLevel(af::log::Level::off);

    // A new game and a game in progress, saved by the game itself.
    const fs::path scratch = out / "scratch";
    fs::remove_all(scratch);
    af::files::SetDataDir(scratch.string());
    af::ModelAllData model;
    model.Load();
    std::vector<std::string> records[2];
    for (int stage = 0; stage < 2; ++stage) {
        if (stage == 1) {
            model.MainData().money = 1234;
            model.MainData().timeManager.hour = 7;
            af::ShowAntData piece;
            piece.antColor = {af::AntArtColor::Gold, af::AntArtColor::Copper};
            piece.antHillData.name = "Ant Art 005";
            piece.antHillData.width = 1.25f;
            model.ShopData().AddShowAntDataList(piece);
            model.ExcavateData().count = 3;
            model.SmeltData().smeltObjects[1].isLock = false;
            model.ShopUpGradeData().chair = 2;
            model.Save();
        }
        const char* files[] = {af::ModelAllData::kMainDataFile, af::ModelAllData::kShopDataFile,
                               af::ModelAllData::kExcavateDataFile, af::ModelAllData::kSmeltDataFile,
                               af::ModelAllData::kShopUpGradeDataFile};
        for (int i = 0; i < 5; ++i) {
            std::string text;
            af::files::ReadFile(scratch.string() + files[i], text);
            Put(out / "save_records_fuzz", "record" + std::to_string(i) + "_" + std::to_string(stage),
                std::string(1, char(i)) + text);
            Put(out / "json_fuzz", "record" + std::to_string(i) + "_" + std::to_string(stage), text);
        }
    }

    af::PrefStore prefs((scratch / "prefs.json").string());
    prefs.SetInt("IsAudio", 1);
    prefs.SetFloat("Volume", 0.8f);
    prefs.SetString("Name", "ant");
    prefs.Save();
    std::string prefsText;
    af::files::ReadFile((scratch / "prefs.json").string(), prefsText);
    Put(out / "prefs_fuzz", "prefs", prefsText);

    // Voxel files of each small chunk size the target offers, with a metadata file behind each.
    for (int sizeVox = 1; sizeVox <= 8; sizeVox += 3) {
        std::vector<burrow::Voxel> voxels(size_t(sizeVox) * sizeVox * sizeVox);
        for (size_t i = 0; i < voxels.size(); ++i)
            voxels[i] = burrow::Voxel(float(i % 7) - 3.0f, uint32_t(i * 2654435761u));
        std::string bytes;
        burrow::EncodeVoxels(voxels, bytes);
        burrow::ChunkTriggerBounds box(false, {0, 0, 0}, {8, 4, 8}, {1, 1, 1}, 32);
        Put(out / "voxel_files_fuzz", "chunk" + std::to_string(sizeVox),
            std::string(1, char(sizeVox - 1)) + bytes + burrow::EncodeMetadata(box));
    }
    // Voxel edits: one record turning a voxel solid, one digging it.
    auto edit = [](uint32_t index, float value, uint32_t properties) {
        std::string r(12, '\0');
        std::memcpy(r.data(), &index, 4);
        std::memcpy(r.data() + 4, &value, 4);
        std::memcpy(r.data() + 8, &properties, 4);
        return r;
    };
    Put(out / "voxel_mesh_fuzz", "solid", edit(20000, 1.0f, 0));
    Put(out / "voxel_mesh_fuzz", "dug", edit(20000, -1.0f, 1) + edit(20001, -0.5f, 2));

    // The default test terrain's hole map: 64 x 64 cells, a few of them holes.
    std::string holes(64 * 64, char(1));
    for (int i = 0; i < 64; i += 9)
        holes[size_t(i) * 64 + 5] = 0;
    Put(out / "hole_map_fuzz", "map", holes);

    af::InputRecording recording;
    recording.entries.push_back({0, af::InputEvent::Down({270, 480})});
    recording.entries.push_back({1, af::InputEvent::Move({280, 470})});
    recording.entries.push_back({3, af::InputEvent::Up({280, 470})});
    recording.entries.push_back({4, af::InputEvent::Focus(false)});
    Put(out / "input_recording_fuzz", "taps", "# a tap and a drag\n" + recording.ToText());

    fs::remove_all(scratch);
    return 0;
}
