// The five save files change as one set, and whatever a disk hands the loader in their place is
// refused without blocking, following a link or losing a user's file.
#include "data_test_fixture.h"
#include "platform/log/log.h"

#include <sys/stat.h>

#include <array>

namespace {

using af::ModelAllData;

const char* const kFiles[] = {ModelAllData::kMainDataFile, ModelAllData::kShopDataFile,
                              ModelAllData::kExcavateDataFile, ModelAllData::kSmeltDataFile,
                              ModelAllData::kShopUpGradeDataFile};

std::string Leaf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

class SaveSet : public aftest::DataFolderTest {
protected:
    // One value per record that tells which save it came from.
    static void Stamp(ModelAllData& m, int generation) {
        m.MainData().money = generation;
        m.ShopData().roleCount = generation;
        m.ExcavateData().count = generation;
        m.SmeltData().smeltObjects[0].price = generation;
        m.ShopUpGradeData().showMoney = generation;
    }
    static std::array<int, 5> Generations(const ModelAllData& m) {
        return {m.MainData().money, m.ShopData().roleCount, m.ExcavateData().count,
                m.SmeltData().smeltObjects[0].price, m.ShopUpGradeData().showMoney};
    }
    static std::array<int, 5> All(int generation) {
        return {generation, generation, generation, generation, generation};
    }

    // A save of generation 2 over a saved generation 1, stopped after the temporaries are flushed:
    // returns the temporaries' paths, in file order.
    std::vector<std::string> CutOffSecondSave() {
        auto model = LoadModel();
        Stamp(*model, 1);
        EXPECT_TRUE(model->Save());
        Stamp(*model, 2);
        model->ShopData().Save();
        const std::string texts[] = {af::json::ToText(model->MainData()), af::json::ToText(model->ShopData()),
                                     af::json::ToText(model->ExcavateData()),
                                     af::json::ToText(model->SmeltData()),
                                     af::json::ToText(model->ShopUpGradeData())};
        std::vector<std::string> temporaries;
        for (int i = 0; i < 5; ++i)
            temporaries.push_back(af::files::WriteTemporary(Path(kFiles[i]), texts[i]));
        return temporaries;
    }
    void WriteMarker(const std::vector<std::string>& temporaries) {
        af::json::Json marker = af::json::Json::object();
        for (int i = 0; i < 5; ++i)
            marker[Leaf(kFiles[i])] = Leaf(temporaries[i]);
        Plant(Path(ModelAllData::kCommitFile), af::json::Dump(marker));
    }
    size_t FolderEntries() const {
        return static_cast<size_t>(
            std::distance(std::filesystem::directory_iterator(ModelAllData::FolderPath()), {}));
    }
};

// Every point a kill can hit: before the marker the previous set stays (the temporaries are removed);
// after it, however many files were already renamed, the next start completes the new set.
TEST_F(SaveSet, ACutOffSaveLoadsAsOneGeneration) {
    {
        std::vector<std::string> temporaries = CutOffSecondSave();
        auto model = LoadModel();
        EXPECT_EQ(Generations(*model), All(1));
        EXPECT_FALSE(model->loadReport().finishedInterruptedSave);
        EXPECT_EQ(FolderEntries(), 5u) << "temporaries removed";
    }
    for (int renamed = 0; renamed <= 5; ++renamed) {
        std::vector<std::string> temporaries = CutOffSecondSave();
        WriteMarker(temporaries);
        for (int i = 0; i < renamed; ++i)
            ASSERT_TRUE(af::files::CommitTemporary(temporaries[i], Path(kFiles[i])));
        auto model = LoadModel();
        EXPECT_EQ(Generations(*model), All(2)) << renamed << " renamed before the cut";
        EXPECT_TRUE(model->loadReport().finishedInterruptedSave);
        EXPECT_TRUE(model->loadReport().rebuilt.empty());
        EXPECT_EQ(FolderEntries(), 5u) << "marker and temporaries gone";
        EXPECT_EQ(Generations(*LoadModel()), All(2));
    }
}

// The marker is a file on disk too: one that names anything but our five files and their own
// temporaries is refused whole, and the previous set is loaded.
TEST_F(SaveSet, AMarkerNamingOtherFilesIsRefused) {
    const std::string outside = dir() + "/outside.txt";
    const std::string cases[] = {
        R"({"ConfigMainData.txt": "../../outside.txt"})",
        R"({"ConfigMainData.txt": ")" + dir() + R"(/outside.txt"})",
        R"({"../outside.txt": "ConfigMainData.txt.abcdef.tmp"})",
        R"({"ConfigMainData.txt": "ConfigShopData.txt.abcdef.tmp"})",
        R"({"ConfigMainData.txt": 7})",
        R"(["ConfigMainData.txt"])",
        "not json",
    };
    for (const std::string& marker : cases) {
        std::vector<std::string> temporaries = CutOffSecondSave();
        Plant(outside, "user data");
        Plant(Path(ModelAllData::kCommitFile), marker);
        af::log::StartCapture();
        auto model = LoadModel();
        EXPECT_TRUE(af::log::CapturedContains("save commit marker")) << marker;
        af::log::StopCapture();
        EXPECT_EQ(Generations(*model), All(1)) << marker;
        EXPECT_EQ(Read(outside), "user data") << marker;
        EXPECT_FALSE(af::files::Exists(Path(ModelAllData::kCommitFile))) << marker;
        for (const auto& entry : std::filesystem::directory_iterator(ModelAllData::FolderPath()))
            if (entry.path().string().find(".damaged") != std::string::npos)
                std::filesystem::remove(entry.path());
    }
}

// A FIFO would block the start for ever, /dev/zero never ends, and a link to a user's file would let
// the next save replace it: each is kept aside like damage, the record is rebuilt, the user file stays.
TEST_F(SaveSet, WhatIsNotASaveFileIsKeptAsideWithoutBlocking) {
    {
        auto model = LoadModel();
        Stamp(*model, 1);
        ASSERT_TRUE(model->Save());
    }
    const std::string userFile = dir() + "/user.json";
    const std::string good = Read(Path(kFiles[4]));
    struct Case {
        const char* label;
        void (*plant)(const std::string& path, const std::string& userFile);
    };
    const Case cases[] = {
        {"fifo", [](const std::string& path, const std::string&) { mkfifo(path.c_str(), 0644); }},
        {"link to /dev/zero", [](const std::string& path,
                                 const std::string&) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"link to a user file", [](const std::string& path,
                                   const std::string& user) { std::filesystem::create_symlink(user, path); }},
    };
    for (const Case& c : cases) {
        Plant(userFile, good);  // valid JSON: only the link itself gives it away
        const std::string path = Path(kFiles[4]);
        std::filesystem::remove(path);
        c.plant(path, userFile);
        auto model = LoadModel();
        EXPECT_EQ(model->ShopUpGradeData(), af::ConfigShopUpGradeData{}) << c.label;
        EXPECT_EQ(model->MainData().money, 1) << c.label;
        ASSERT_EQ(model->loadReport().kept.size(), 1u) << c.label;
        model->ShopUpGradeData().showMoney = 99;
        ASSERT_TRUE(model->Save()) << c.label;
        EXPECT_EQ(Read(userFile), good) << c.label;
        EXPECT_EQ(LoadModel()->ShopUpGradeData().showMoney, 99) << c.label;
        std::filesystem::remove(model->loadReport().kept[0]);
        Plant(path, good);
    }
}

}  // namespace
