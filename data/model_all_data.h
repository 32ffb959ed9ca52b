#pragma once
// The persisted game data: five records, each one JSON file under "<data folder>/ConfigFolder", plus
// the built-in tables. Load reads them once at start-up (or sets up a new game when none of the five
// files is there); Save writes all five as one set.
//
// The five files change together. Save writes and flushes all five as temporaries, then writes the
// commit marker "SaveCommit.json" (which temporary becomes which file), renames the five into place
// and removes the marker. A save cut off before the marker leaves the previous set; one cut off after
// it is finished by the next Load, which renames the temporaries the marker lists before reading.
// Either way the loader sees one whole generation, never a mix. Load also removes temporaries left by
// a cut-off save. Save files are read only when they are regular files of at most a few MiB.
//
// A damaged save never stops the game. When the folder exists but a file is missing, empty, not
// JSON or holds a member of the wrong type, that record alone is rebuilt (the main record as a new
// game sets it up, the others from their defaults; an empty smelt or ant-base list takes the
// built-in table) and the damaged file is kept as "<name>.damaged" (".damaged.1", ... if that is
// taken). If it cannot be moved aside, that file is not written for the rest of the run, so nothing
// overwrites it. Stored display entries that cannot be placed are left out and the file is copied
// to "<name>.damaged" the same way.
#include "data/config_excavate_data.h"
#include "data/config_initial_load_data.h"
#include "data/config_main_data.h"
#include "data/config_shop_data.h"
#include "data/config_shop_upgrade_data.h"
#include "data/config_smelt_data.h"
#include "data/model_base.h"

#include <array>
#include <string>
#include <vector>

namespace af {

class ModelAllData : public ModelBase {
public:
    // The five files, relative to the data folder, in the order they are read and written.
    static constexpr const char* kMainDataFile = "/ConfigFolder/ConfigMainData.txt";
    static constexpr const char* kShopDataFile = "/ConfigFolder/ConfigShopData.txt";
    static constexpr const char* kExcavateDataFile = "/ConfigFolder/ConfigExcavateData.txt";
    static constexpr const char* kSmeltDataFile = "/ConfigFolder/ConfigSmeltData.txt";
    static constexpr const char* kShopUpGradeDataFile = "/ConfigFolder/ConfigShopUpGradeData.txt";
    static constexpr const char* kFolder = "/ConfigFolder";
    // Present only while a save is being made current (or after one was cut off doing so).
    static constexpr const char* kCommitFile = "/ConfigFolder/SaveCommit.json";

    // What the last Load found.
    struct LoadReport {
        bool newGame = false;
        bool smeltMigrated = false;
        bool antBaseMigrated = false;
        bool finishedInterruptedSave = false;  // a cut-off save was completed from its commit marker
        int removedTemporaries = 0;            // leftovers of a cut-off save that were removed
        std::vector<std::string> rebuilt;      // file names (e.g. "ConfigShopData.txt") rebuilt from defaults
        std::vector<std::string> kept;         // paths of damaged copies kept
    };

    ModelAllData() = default;

    ConfigInitialLoadData& InitialLoadData() { return initialLoadData_; }
    ConfigMainData& MainData() { return mainData_; }
    ConfigShopData& ShopData() { return shopData_; }
    ConfigExcavateData& ExcavateData() { return excavateData_; }
    ConfigSmeltData& SmeltData() { return smeltData_; }
    ConfigShopUpGradeData& ShopUpGradeData() { return shopUpGradeData_; }
    const ConfigInitialLoadData& InitialLoadData() const { return initialLoadData_; }
    const ConfigMainData& MainData() const { return mainData_; }
    const ConfigShopData& ShopData() const { return shopData_; }
    const ConfigExcavateData& ExcavateData() const { return excavateData_; }
    const ConfigSmeltData& SmeltData() const { return smeltData_; }
    const ConfigShopUpGradeData& ShopUpGradeData() const { return shopUpGradeData_; }

    // Builds the tables, then sets up a new game (and saves it) or reads the five files, rebuilds
    // the display and brings the smelt and ant-base lists up to the built-in tables. Migrated data
    // is written at the next save.
    void Load() override;

    // Writes all five files as one set. True when the new set is in place; on failure (logged) the
    // previous set stays whole.
    bool Save();

    const LoadReport& loadReport() const { return report_; }

    // "<data folder>/ConfigFolder".
    static std::string FolderPath();

private:
    enum FileIndex { kMain, kShop, kExcavate, kSmelt, kUpGrade, kFileCount };
    static std::string FilePath(FileIndex file);

    void FinishInterruptedSave();
    void SetUpNewGame();
    void SetUpNewMainData();
    template <typename T>
    bool ReadRecord(FileIndex file, T& record, std::string& text);
    void KeepCopyOfDamaged(FileIndex file, const std::string& text);
    void MigrateSmeltObjects();
    void MigrateAntBases();

    ConfigInitialLoadData initialLoadData_;
    ConfigMainData mainData_;
    ConfigShopData shopData_;
    ConfigExcavateData excavateData_;
    ConfigSmeltData smeltData_;
    ConfigShopUpGradeData shopUpGradeData_;

    LoadReport report_;
    // Files whose damaged version could not be moved aside: not written this run.
    std::array<bool, kFileCount> writeBlocked_{};
};

}  // namespace af
