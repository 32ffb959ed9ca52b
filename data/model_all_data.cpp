#include "data/model_all_data.h"

#include "platform/files/files.h"
#include "platform/json/json.h"
#include "platform/log/log.h"

namespace af {
namespace {

auto Log() {
    return log::Get("data");
}

constexpr const char* kFiles[] = {ModelAllData::kMainDataFile, ModelAllData::kShopDataFile,
                                  ModelAllData::kExcavateDataFile, ModelAllData::kSmeltDataFile,
                                  ModelAllData::kShopUpGradeDataFile};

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
    initialLoadData_.Init();

    if (!files::Exists(FolderPath())) {
        SetUpNewGame();
        return;
    }

    std::string mainText, shopText, excavateText, smeltText, upGradeText;
    if (!ReadRecord(kMain, mainData_, mainText)) SetUpNewMainData();
    bool shopRead = ReadRecord(kShop, shopData_, shopText);
    ReadRecord(kExcavate, excavateData_, excavateText);
    ReadRecord(kSmelt, smeltData_, smeltText);
    ReadRecord(kUpGrade, shopUpGradeData_, upGradeText);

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

void ModelAllData::SetUpNewGame() {
    report_.newGame = true;
    std::string error;
    if (!files::CreateDirectories(FolderPath(), &error)) Log()->error("new game: {}", error);
    SetUpNewMainData();
    smeltData_.smeltObjects = initialLoadData_.smeltObjectList;
    shopData_.antBastDatas = initialLoadData_.antBastDatas;
    Save();
}

template <typename T>
bool ModelAllData::ReadRecord(FileIndex file, T& record, std::string& text) {
    const std::string path = FilePath(file);
    const std::string name = LeafName(path);
    record = T{};
    if (!files::Exists(path)) {
        Log()->error("{} is missing; that record starts from its defaults", path);
        report_.rebuilt.push_back(name);
        return false;
    }

    std::string error;
    if (files::ReadFile(path, text, &error)) {
        T loaded;
        json::ReadError readError;
        if (json::FromText(text, loaded, &readError)) {
            record = std::move(loaded);
            return true;
        }
        error = IsBlank(text) ? "the file is empty" : readError.Text();
    }

    Log()->error("{} is damaged ({}); that record starts from its defaults", path, error);
    report_.rebuilt.push_back(name);
    std::string moveError;
    std::string kept = files::KeepDamaged(path, &moveError);
    if (kept.empty()) {
        writeBlocked_[file] = true;
        Log()->error("{} could not be kept aside ({}); it will not be overwritten in this run", path,
                     moveError);
    } else {
        report_.kept.push_back(kept);
        Log()->warn("damaged {} kept as {}", name, kept);
    }
    return false;
}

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

template <typename T>
bool ModelAllData::WriteRecord(FileIndex file, const T& record) {
    const std::string path = FilePath(file);
    if (writeBlocked_[file]) {
        Log()->error("{} not saved: its damaged version is still in place", path);
        return false;
    }
    std::string error;
    if (files::WriteFileAtomic(path, json::ToText(record), &error)) return true;
    Log()->error("cannot save {}", error);
    return false;
}

bool ModelAllData::Save() {
    shopData_.Save();
    std::string error;
    if (!files::CreateDirectories(FolderPath(), &error)) {
        Log()->error("cannot save: {}", error);
        return false;
    }
    bool ok = WriteRecord(kMain, mainData_);
    ok = WriteRecord(kShop, shopData_) && ok;
    ok = WriteRecord(kExcavate, excavateData_) && ok;
    ok = WriteRecord(kSmelt, smeltData_) && ok;
    ok = WriteRecord(kUpGrade, shopUpGradeData_) && ok;
    return ok;
}

}  // namespace af
