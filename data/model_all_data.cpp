/*
 * Moves the five game records between memory and disk. Load builds the tables, settles a save that
 * was cut off, reads the records through ReadRecord and then tops up lists shorter than their
 * tables. Save goes the other way: records to text, text to temporaries, a marker, then renames.
 * The two meet in the marker, which Save writes and FinishInterruptedSave consumes, and in
 * writeBlocked_, which loading sets and Save obeys.
 */
#include "data/model_all_data.h"

#include "platform/files/files.h"
#include "platform/json/json.h"
#include "platform/log/log.h"

namespace af {
namespace {

auto Log() {
    return log::Get("data");
}

// Indexed by FileIndex, so the order here must match that enum, as must the order of the texts in
// Save.
constexpr const char* kFiles[] = {ModelAllData::kMainDataFile, ModelAllData::kShopDataFile,
                                  ModelAllData::kExcavateDataFile, ModelAllData::kSmeltDataFile,
                                  ModelAllData::kShopUpGradeDataFile};

// "/ConfigFolder/ConfigMainData.txt" gives "ConfigMainData.txt"; a path without a slash comes back
// whole.
std::string LeafName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string ModelAllData::FolderPath() {
    return files::DataDir() + kFolder;
}

std::string ModelAllData::FilePath(FileIndex file) {
    return files::DataDir() + kFiles[file];
}

void ModelAllData::Load() {
    report_ = LoadReport{};
    // Has to come first: a new game and both migrations copy from these tables.
    initialLoadData_.Init();

    if (!files::Exists(FolderPath())) {
        SetUpNewGame();
        return;
    }
    // Must run before any record is read, since it may still rename newer files into place.
    FinishInterruptedSave();
    // A first run cut off before its first save completed leaves the folder without any of the five.
    bool anyFile = false;
    // A symbolic link counts as a file here, so a folder holding only links is not taken for a
    // cut-off first run and set up afresh.
    for (int file = 0; file < kFileCount; ++file)
        anyFile = anyFile || files::Exists(FilePath(static_cast<FileIndex>(file))) ||
                  files::IsSymbolicLink(FilePath(static_cast<FileIndex>(file)));
    if (!anyFile) {
        SetUpNewGame();
        return;
    }

    std::string mainText, shopText, excavateText, smeltText, upGradeText;
    // Only the main record needs more than its defaults after a failed read: a scene, the starting
    // money and day 1.
    if (!ReadRecord(kMain, mainData_, mainText)) SetUpNewMainData();
    bool shopRead = ReadRecord(kShop, shopData_, shopText);
    ReadRecord(kExcavate, excavateData_, excavateText);
    ReadRecord(kSmelt, smeltData_, smeltText);
    ReadRecord(kUpGrade, shopUpGradeData_, upGradeText);

    // Init stands on the left of && so that it runs even when the shop file was not read. The copy
    // is made only after a successful read, because ReadRecord has already dealt with a file it
    // rejected.
    if (!shopData_.Init() && shopRead) KeepCopyOfDamaged(kShop, shopText);
    MigrateSmeltObjects();
    MigrateAntBases();
}

void ModelAllData::SetUpNewMainData() {
    mainData_ = ConfigMainData{};
    mainData_.sceneName = "ShopScene";
    mainData_.money = initialLoadData_.startMoney;
    mainData_.day = 1;
    mainData_.isFirstTime = true;
}

// Fills the records from the built-in tables and saves at once. A failed save is only logged, so
// the game still starts with the data in memory.
void ModelAllData::SetUpNewGame() {
    report_.newGame = true;
    std::string error;
    if (!files::CreateDirectories(FolderPath(), &error)) Log()->error("new game: {}", error);
    SetUpNewMainData();
    smeltData_.smeltObjects = initialLoadData_.smeltObjectList;
    shopData_.antBastDatas = initialLoadData_.antBastDatas;
    Save();
}

// Returns true only when the file was read and parsed. On false the record holds its defaults, and
// the file, unless it was missing, has been moved aside or blocked from being written.
template <typename T>
bool ModelAllData::ReadRecord(FileIndex file, T& record, std::string& text) {
    const std::string path = FilePath(file);
    const std::string name = LeafName(path);
    record = T{};
    if (!files::Exists(path) && !files::IsSymbolicLink(path)) {
        Log()->error("{} is missing; that record starts from its defaults", path);
        report_.rebuilt.push_back(name);
        return false;
    }

    std::string error;
    if (files::ReadFile(path, text, &error, {.maxBytes = files::kSaveFileMaxBytes})) {
        // Parsing goes into a separate object, so a failure halfway cannot leave a partly filled
        // record.
        T loaded;
        json::ReadError readError;
        if (json::FromText(text, loaded, &readError)) {
            record = std::move(loaded);
            return true;
        }
        // Reached only when the file was read but not parsed; otherwise the error from ReadFile
        // stands.
        error = IsBlank(text) ? "the file is empty" : readError.Text();
    }

    Log()->error("{} is damaged ({}); that record starts from its defaults", path, error);
    report_.rebuilt.push_back(name);
    std::string moveError;
    std::string kept = files::KeepDamaged(path, &moveError);
    if (kept.empty()) {
        // The damaged file is still under its own name, so the next Save would destroy the only
        // copy without this flag.
        writeBlocked_[file] = true;
        Log()->error("{} could not be kept aside ({}); it will not be overwritten in this run", path,
                     moveError);
    } else {
        report_.kept.push_back(kept);
        Log()->warn("damaged {} kept as {}", name, kept);
    }
    return false;
}

// Writes a copy from the text already read instead of moving the file, because the record itself
// loaded and stays in use. If no copy can be written, the original is protected by blocking its
// file.
void ModelAllData::KeepCopyOfDamaged(FileIndex file, const std::string& text) {
    const std::string path = FilePath(file);
    std::string target = files::FreeDamagedName(path);
    std::string error;
    if (files::WriteFileAtomic(target, text, &error)) {
        report_.kept.push_back(target);
        Log()->warn("{} had entries that were left out; the file as it was is kept as {}", LeafName(path),
                    target);
    } else {
        writeBlocked_[file] = true;
        Log()->error(
            "{} had entries that were left out and no copy could be kept ({}); it will not be "
            "overwritten in this run",
            path, error);
    }
}

// Acts only when the stored list is shorter than the table. With 3 stored objects and 5 in the
// table, the first 3 keep their stored lock flags and the last 2 take the table's; an empty list
// becomes the whole table.
void ModelAllData::MigrateSmeltObjects() {
    std::vector<SmeltObjectData>& stored = smeltData_.smeltObjects;
    const std::vector<SmeltObjectData>& table = initialLoadData_.smeltObjectList;
    if (stored.size() >= table.size()) return;
    // A newer build added objects: names, prices and colours come from the table, the lock flags the
    // player has earned carry over by position.
    std::vector<bool> locks;
    for (const SmeltObjectData& object : stored)
        locks.push_back(object.isLock);
    stored = table;
    for (size_t i = 0; i < locks.size(); ++i)
        stored[i].isLock = locks[i];
    report_.smeltMigrated = true;
}

// Works like MigrateSmeltObjects, but the flags are the whole entry: stored ones overwrite the
// front of the table's copy and the rest keep the table's values.
void ModelAllData::MigrateAntBases() {
    std::vector<bool>& stored = shopData_.antBastDatas;
    const std::vector<bool>& table = initialLoadData_.antBastDatas;
    if (stored.size() >= table.size()) return;
    std::vector<bool> flags = stored;
    stored = table;
    for (size_t i = 0; i < flags.size(); ++i)
        stored[i] = flags[i];
    report_.antBaseMigrated = true;
}

// Completes the save when the marker is valid, otherwise sets the marker aside, and sweeps up
// temporaries in both cases.
void ModelAllData::FinishInterruptedSave() {
    const std::string folder = FolderPath();
    const std::string marker = files::DataDir() + kCommitFile;
    if (files::Exists(marker) || files::IsSymbolicLink(marker)) {
        std::string text, error;
        std::vector<std::pair<std::string, std::string>> moves;  // temporary -> file, both leaf names
        bool ok = files::ReadFile(marker, text, &error, {.maxBytes = files::kSaveFileMaxBytes});
        if (ok) {
            json::ParseResult parsed = json::Parse(text);
            ok = parsed.ok() && parsed.value.is_object();
            error = parsed.ok() ? "not an object" : parsed.error;
            if (ok) {
                for (const auto& [leaf, temporary] : parsed.value.items()) {
                    // The marker is a file on disk like any other: it may only name our own five files
                    // and their temporaries, never a path elsewhere.
                    bool known = false;
                    for (const char* file : kFiles)
                        known = known || leaf == LeafName(file);
                    // The is_string test comes before the calls to get, which need a string. One
                    // bad entry rejects the whole marker, and since the renames start only after
                    // this loop, nothing has been moved by then.
                    if (!known || !temporary.is_string() ||
                        !files::IsTemporaryOf(temporary.get<std::string>(), leaf) ||
                        temporary.get<std::string>().find('/') != std::string::npos) {
                        ok = false;
                        error = "it names \"" + leaf + "\" wrongly";
                        break;
                    }
                    moves.emplace_back(temporary.get<std::string>(), leaf);
                }
            }
        }
        if (ok) {
            // The marker is written only once all five temporaries are flushed, so each one it names is
            // either still waiting or already in place.
            for (const auto& [temporary, leaf] : moves) {
                const std::string from = folder + "/" + temporary;
                // A missing temporary was already renamed before the cut-off, so skipping it lets
                // this step be repeated.
                if (!files::Exists(from) || files::IsSymbolicLink(from)) continue;
                if (!files::CommitTemporary(from, folder + "/" + leaf, &error))
                    Log()->error("cannot finish the interrupted save: {}", error);
            }
            // The folder is synced before the marker goes, so that the marker's removal does not
            // reach the disk ahead of the renames.
            files::SyncDirectory(folder);
            files::RemoveFile(marker);
            report_.finishedInterruptedSave = true;
            Log()->warn("the last save was cut off while its files were made current; it has been finished");
        } else {
            std::string kept = files::KeepDamaged(marker);
            Log()->error("save commit marker {} is damaged ({}); the previous save set is kept{}", marker,
                         error, kept.empty() ? std::string() : " and the marker moved to " + kept);
            if (kept.empty()) files::RemoveFile(marker);
        }
    }
    // The sweep has to follow the renames above, or it would delete the temporaries the marker
    // still needs.
    int removed = files::RemoveStrayTemporaries(marker);
    for (const char* file : kFiles)
        removed += files::RemoveStrayTemporaries(files::DataDir() + file);
    report_.removedTemporaries = removed;
    if (removed > 0) Log()->info("removed {} temporary file(s) left by a cut-off save", removed);
}

bool ModelAllData::Save() {
    // Comes before the records are turned into text, so the text shows the shop record as this
    // call leaves it.
    shopData_.Save();
    std::string error;
    if (!files::CreateDirectories(FolderPath(), &error)) {
        Log()->error("cannot save: {}", error);
        return false;
    }
    const std::string texts[kFileCount] = {json::ToText(mainData_), json::ToText(shopData_),
                                           json::ToText(excavateData_), json::ToText(smeltData_),
                                           json::ToText(shopUpGradeData_)};
    // 1. All five flushed as temporaries; any failure drops them and leaves the previous set whole.
    std::vector<std::pair<FileIndex, std::string>> written;
    auto dropWritten = [&written] {
        for (const auto& [file, temporary] : written)
            files::RemoveFile(temporary);
    };
    bool complete = true;
    for (int i = 0; i < kFileCount; ++i) {
        const FileIndex file = static_cast<FileIndex>(i);
        // A blocked file is left out of the set while the others are still saved; the result is
        // then false.
        if (writeBlocked_[file]) {
            Log()->error("{} not saved: its damaged version is still in place", FilePath(file));
            complete = false;
            continue;
        }
        std::string temporary = files::WriteTemporary(FilePath(file), texts[file], &error);
        if (temporary.empty()) {
            Log()->error("cannot save: {}; the previous save is kept", error);
            dropWritten();
            return false;
        }
        written.emplace_back(file, std::move(temporary));
    }
    // 2. The commit marker: from here on the new set is the one the next start sees.
    json::Json marker = json::Json::object();
    // Leaf names only, on both sides: FinishInterruptedSave rejects a temporary whose name holds a
    // slash.
    for (const auto& [file, temporary] : written)
        marker[LeafName(FilePath(file))] = LeafName(temporary);
    const std::string markerPath = files::DataDir() + kCommitFile;
    // Until this write succeeds nothing current has been touched, so dropping the temporaries is
    // enough to undo the save.
    if (!files::WriteFileAtomic(markerPath, json::Dump(marker), &error)) {
        Log()->error("cannot save: {}; the previous save is kept", error);
        dropWritten();
        return false;
    }
    // 3. Made current. A rename that fails leaves the marker, so the next start finishes the set.
    bool renamed = true;
    // Goes on after a failed rename, so that only the files that failed are left for the next
    // start.
    for (const auto& [file, temporary] : written) {
        if (!files::CommitTemporary(temporary, FilePath(file), &error)) {
            Log()->error("cannot save: {}; the next start finishes this save", error);
            renamed = false;
        }
    }
    files::SyncDirectory(FolderPath());
    // Returning here keeps the marker on disk, which is what lets the next Load finish the set.
    if (!renamed) return false;
    files::RemoveFile(markerPath);
    return complete;
}

}  // namespace af
